// The format run: start-up checks and questions, the line loop, the word
// loop and the end of the run.
#include "engine/format_run.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string_view>

#include "caps/case_rules.h"
#include "engine/block_structure.h"
#include "engine/external_names.h"
#include "engine/generic_lists.h"
#include "engine/line_scanner.h"
#include "engine/modern_blocks.h"
#include "engine/punctuation_spacing.h"
#include "engine/separator_lines.h"
#include "platform/atomic_file.h"
#include "platform/byte_search.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// The directive a whole line holds: "+e", "-e", "+s", "-s", "+c", "-c" as
// the sign and the lower-case letter, or 0 when the line is no directive.
struct Directive {
    char sign = 0;
    char letter = 0;
};

// Tabs around the directive are blanks like spaces: indentation, or
// nothing at the end.
Directive DirectiveOf(std::string_view line) {
    const std::string_view t = WithoutTrailingBlanks(line.substr(LeadingBlanks(line)));
    if (t.size() != 4 || t[0] != '{' || t[3] != '}' || (t[1] != '+' && t[1] != '-')) return {};
    const char letter = LowerChar(t[2]);
    if (letter != 'e' && letter != 's' && letter != 'c') return {};
    return {t[1], letter};
}

// Where the line loop's lines go: straight to the target, or through the
// hand-off when there is one. One loop serves both, and the hand-off's
// calls are kept out of it: a larger loop, or a second copy of it, would
// take the stages out of line, which costs the plain run far more than
// the test of a register per line.
[[gnu::noinline, gnu::cold]] bool ReadHandedOff(LineHandOff& handOff, LineLookAhead& source, std::string& line) {
    LineEnd end = LineEnd::none;
    if (!source.Read(line, end)) return false;
    handOff.Read(line, end);
    return true;
}

[[gnu::noinline, gnu::cold]] void HandOffFormatted(LineHandOff& handOff, LineWriter& target, std::string_view text,
                                                   size_t blanks) {
    handOff.Formatted(target, text, blanks);
}

struct LineOut {
    LineHandOff* handOff;
    LineWriter& target;
    bool Read(LineLookAhead& source, std::string& line) {
        return handOff ? ReadHandedOff(*handOff, source, line) : source.Read(line);
    }
    // No line is written with blanks at its end, whatever its kind.
    void Formatted(std::string_view text, size_t blanks = 0) {
        text = WithoutTrailingBlanks(text);
        if (handOff) HandOffFormatted(*handOff, target, text, blanks);
        else target.WriteLine(text, blanks);
    }
    // Separator lines are few: these need no care.
    void Inserted(std::string_view text) {
        if (handOff) handOff->Inserted(target, text);
        else target.WriteLine(text);
    }
    void Dropped() {
        if (handOff) handOff->Dropped(target);
    }
};

// Where a word's flags index the case rules: by their reserved and
// directive bits. A word with both is a directive.
static_assert(kwReserved == 1 << 9 && kwDirective == 1 << 10);
size_t CaseRuleIndex(uint16_t word) { return (word >> 9) & 3; }

// Reads the first line and readies the target for it: the line end to
// write, and a UTF-8 byte-order mark, copied ahead of everything else and
// taken off the line, so the line is scanned, indented and handed off as if
// it had none. False for an empty file, which stays empty.
bool ReadFirstLine(LineOut& out, LineLookAhead& source, const LineReader& reader, std::string& line, LineEndMode mode) {
    LineEnd end = LineEnd::none;
    if (!source.Read(line, end)) return false;
    const bool empty = line.empty() && end == LineEnd::none && source.AtEnd();
    if (!empty) {
        out.target.SetLineEnd(LineEndText(mode == LineEndMode::lf     ? LineEnd::lf
                                          : mode == LineEndMode::keep ? reader.FirstLineEnd()
                                                                      : LineEnd::crlf));
        if (line.starts_with(kUtf8Mark)) {
            out.target.WriteRaw(kUtf8Mark);
            line.erase(0, kUtf8Mark.size());
        }
    }
    if (out.handOff) out.handOff->Read(line, end);
    return !empty;
}
}  // namespace

Formatter::Formatter(const Settings& settings, CapDictionary& dictionary, UserSeam& user)
    : settings_(settings), dictionary_(dictionary), user_(user) {}

void Formatter::InitFormatRun() {
    options_ = MakeRunOptions(settings_);
    spacing_ = PunctuationSpacing(options_);
    // In the order of CaseRuleIndex: none, reserved, directive, both.
    const uint16_t directive = CaseRuleFor(WordKind::directive, options_.Rules);
    caseRules_ = {CaseRuleFor(WordKind::identifier, options_.Rules), CaseRuleFor(WordKind::reserved, options_.Rules),
                  directive, directive};
    separator_ = SeparatorLine(options_.SeparatorLength, options_.FillerChar);
    FormatRun& r = run_;
    r.LineNo = 0;
    r.BlockIndent = r.LineIndent = options_.IndentStep;
    r.RoutineSeen = r.BodyStarted = r.InRecord = false;
    r.InBraceComment = r.InParenComment = r.InAsm = r.OutdentLine = false;
    r.NestedComments = false;
    r.NestedBraces = r.NestedParens = 0;
    r.ExcludeOn = r.AfterProgramEnd = r.StopRun = r.DeepIndentReported = false;
    r.SourceOpen = r.TargetOpen = false;
    r.SpacingOn = true;
    spacingAdjusts_ = options_.SpacingAdjust;
    r.CapsOn = options_.CapsAdjust;
    r.Modern = dialect_ == Dialect::modern;
    modern_.Reset();
    shifts_ = CarriedShifts();
    verdict_ = {r.Modern, {}, 0};
}

bool Formatter::OutOfDiskSpace() const {
    const int64_t size = FileSizeOf(run_.SourceName);
    if (size < 0) return false;  // a missing source is reported later
    const int64_t free = FreeSpaceAt(DirectoryOf(run_.SourceName));
    return (free < 0 ? 0 : free / 2) <= size;
}

bool Formatter::StartRun(const std::string& sourceName) {
    InitFormatRun();
    FormatRun& r = run_;
    if (!options_.CapsAdjust && !options_.SpacingAdjust && user_.Ask({RunQuestion::NothingToAdjust}) != Answer::Yes)
        return false;
    r.SourceName = sourceName;
    if (r.SourceName.empty()) {
        user_.Tell({RunNotice::NoFileSpecified});
        return false;
    }
    if (options_.CapitalsBy == CaseSource::table && !dictionary_.InMemory() && !dictionary_.Load(user_)) {
        r.StopRun = true;
        return EndRun(false);
    }
    return true;
}

bool Formatter::OpenSource(LineReader& source, const std::string& givenName) {
    const std::string& tried = run_.SourceName;
    if (source.Open(tried)) return true;
    const int error = errno;  // the reason, for a program that tells one
    Notice notice = source.Problem() == TextProblem::notRegular
                        ? TextProblemNotice(tried, source.Problem(), 0)
                        : Notice{RunNotice::FileNotFound, tried == givenName ? std::string() : tried};
    notice.systemError = error;
    user_.Tell(notice);
    return false;
}

bool Formatter::ReadThrough(const LineReader& source) {
    if (source.Problem() != TextProblem::none) {
        // Words confirmed on the way stay in memory but are not saved by a
        // run that wrote nothing.
        run_.StopRun = true;
        user_.Tell(TextProblemNotice(run_.SourceName, source.Problem(), source.ProblemLine()));
        return false;
    }
    if (source.Failed()) {
        user_.Tell({RunNotice::ErrorReading, run_.SourceName});
        return false;
    }
    return true;
}

bool Formatter::FormatSource(const std::string& activeFileName) {
    if (!StartRun(activeFileName)) return false;
    FormatRun& r = run_;
    // An empty extension would make the target the source's own stem:
    // usually the compiled program.
    if (Trim(options_.RunSaveExt).empty()) {
        user_.Tell({RunNotice::SaveExtensionEmpty});
        return false;
    }
    if (OutOfDiskSpace()) {
        user_.Tell({RunNotice::OutOfDiskSpace, activeFileName});
        return false;
    }
    MakeTargetName(r.SourceName, r.TargetName, options_.RunSaveExt);
    // Names are compared ignoring case, as the file systems this program
    // came from did; they are never changed before opening.
    if (StrEqual(r.SourceName, r.TargetName)) {
        user_.Tell({RunNotice::SameSourceAndTarget, r.SourceName});
        return false;
    }
    if (!IsPascalExtension(FileExtension(r.SourceName)) &&
        user_.Ask({RunQuestion::NotPascalExtension, r.SourceName}) != Answer::Yes)
        return false;
    if (FileExists(r.TargetName) && user_.Ask({RunQuestion::OverwriteTarget, r.TargetName}) != Answer::Yes)
        return false;
    LineReader source;
    if (!OpenSource(source, activeFileName)) return false;
    r.SourceOpen = true;
    ChooseDialect(source);
    // The target is written whole or not at all: a run that stops, fails
    // or is refused leaves the old target (if any) as it was. It takes the
    // mode and owner the open source has.
    AtomicFile target;
    if (!target.Create(r.TargetName, Durability::none, &source.Origin())) {
        const int error = errno;  // before the name's copy can touch it
        user_.Tell({.kind = RunNotice::CannotOpenOutput, .name = r.TargetName, .systemError = error});
        return false;
    }
    r.TargetOpen = true;
    const bool result = LineLoop(source, target.Writer());
    r.SourceOpen = r.TargetOpen = false;
    if (!ReadThrough(source)) return EndRun(false);
    if (!result || r.StopRun) return EndRun(false);
    // A write that failed (a full disk) must not pass for a formatted file.
    if (!target.Commit()) {
        user_.Tell({RunNotice::ErrorWriting, r.TargetName});
        return EndRun(false);
    }
    return EndRun(true);
}

bool Formatter::FormatSourceTo(const std::string& sourceName, LineWriter& target) {
    if (!StartRun(sourceName)) return false;
    LineReader source;
    if (!OpenSource(source, sourceName)) return false;
    ChooseDialect(source);
    const bool result = LineLoop(source, target);
    if (!ReadThrough(source)) return EndRun(false);
    return EndRun(result && !run_.StopRun);
}

bool Formatter::EndRun(bool result) {
    if (!run_.StopRun && options_.CapitalsBy == CaseSource::table) dictionary_.Save(user_);
    return result;
}

bool Formatter::ApplyDirective() {
    const Directive d = DirectiveOf(run_.CurLine);
    if (!d.sign || (d.letter == 'e' && d.sign == '-')) return false;
    const bool on = d.sign == '+';
    switch (d.letter) {
        case 'e': run_.ExcludeOn = true; break;
        case 's':
            run_.SpacingOn = on;
            spacingAdjusts_ = on && options_.SpacingAdjust;
            break;
        default: run_.CapsOn = on; break;
    }
    return true;
}

bool Formatter::CapitalizeCurrentWord(uint16_t word) {
    FormatRun& r = run_;
    const size_t length = r.WordEnd - r.WordStart + 1;
    if (options_.CapitalsBy == CaseSource::rules) {
        // The rules keep the word's length, so they work on the line itself,
        // which the scanner keeps padded.
        ApplyCaseRulePadded(std::span<char>(r.CurLine.data() + r.WordStart, length), caseRules_[CaseRuleIndex(word)]);
        return true;
    }
    return CapitalizeByTable(length);
}

// Kept out of the line loop: inlined there, the lookup made the loop too
// large for the compiler to inline the spacing pass into it, which cost
// every line of a run more than one call per word costs a run by table.
[[gnu::noinline]] bool Formatter::CapitalizeByTable(size_t length) {
    FormatRun& r = run_;
    std::string_view spelling;
    if (const std::optional<std::string_view> stored =
            dictionary_.Lookup(std::string_view(r.CurLine).substr(r.WordStart, length))) {
        spelling = *stored;
    } else {
        r.WordText.assign(r.CurLine, r.WordStart, length);
        if (!dictionary_.CapitalizeWord(r.WordText, user_)) {
            r.StopRun = true;
            return false;
        }
        spelling = r.WordText;
    }
    // As many characters as the word had go back into the line.
    r.CurLine.replace(r.WordStart, length, spelling.data(), std::min(length, spelling.size()));
    return true;
}

// Off the word loop: only a routine word leads here.
[[gnu::noinline, gnu::cold]] size_t Formatter::ExternalNameAfter(size_t after) {
    return KeptExternalName(run_.CurLine, after, *ahead_).value_or(kNoWord);
}

// Forced inline: the line loop is its only caller, and a call of its own
// costs every word the loop's registers (about one instruction a byte).
[[gnu::always_inline]] inline bool Formatter::FormatWords(size_t first) {
    FormatRun& r = run_;
    ReservePadding(r.CurLine);
    r.WordStart = first;
    if (r.ConstructStack) modern_.BeginLine();
    size_t keptName = kNoWord;  // an external routine's name: its spelling stays
    for (;;) {
        ScanWord(r, user_);
        if (r.WordStart == kNoWord) {
            // A stop asked for in the scan leaves no word either.
            if (r.StopRun) return false;
            if (r.ConstructStack) modern_.EndLine(r, options_);
            return true;
        }
        const uint16_t word = r.ConstructStack ? modern_.TakeWord(r, options_) : TakeClassicWord();
        if (r.CapsOn && !r.InAsm && r.WordStart != keptName) {
            if (!CapitalizeCurrentWord(word)) return false;
            if (word & kwHeading) [[unlikely]]
                keptName = ExternalNameAfter(r.WordEnd + 1);
        }
        r.WordStart = r.WordEnd + 1;
    }
}

uint16_t Formatter::TakeClassicWord() {
    FormatRun& r = run_;
    const uint16_t word = r.WordIsName
                              ? uint16_t{kwNone}
                              : ClassifyPaddedWord(r.CurLine.data() + r.WordStart, r.WordEnd - r.WordStart + 1);
    if (word & kwAsm) r.InAsm = true;
    UpdateBlockIndent(r, options_, word);
    CheckOutdentKeyword(r, word);
    if (word & kwEnd) {
        if (r.InAsm) r.InAsm = false;
        else if (IsProgramEnd(r.CurLine, r.WordEnd)) r.AfterProgramEnd = true;
    }
    return word;
}

bool Formatter::FormatLines(LineReader& source, LineWriter& target) {
    InitFormatRun();
    ChooseDialect(source);
    return LineLoop(source, target);
}

// The dialect is chosen before the first line is written. A source that
// cannot go back is left to Classic: reading it through would lose it.
void Formatter::ChooseDialect(LineReader& source) {
    if (dialect_ == Dialect::automatic && source.CanRewind()) {
        verdict_ = DetectDialect(source);
        source.Rewind();
        run_.Modern = verdict_.modern;
    }
    const bool standard = layout_ == Layout::standard;
    run_.ConstructStack = run_.Modern || standard;
    modern_.Configure(standard, standard && !run_.Modern);
}

// Most indentation is spaces alone, found with one comparison a block; a
// tab where the spaces end sends the search on past every blank. The
// string's terminator stands at its end: no tab.
size_t Formatter::MeasureIndent() {
    const char* const begin = run_.CurLine.data();
    const char* const end = begin + run_.CurLine.size();
    const char* text = SkipSpaceBytes(begin, end);
    if (*text == '\t') [[unlikely]] {
        tabbedIndent_ = true;
        text = SkipBlankBytes(text, end);
    }
    return static_cast<size_t>(text - begin);
}

LineStart Formatter::StandingNow() const {
    // Bitwise on the flags: no branch between them.
    return static_cast<LineStart>((run_.InBraceComment | run_.InParenComment) * kInComment | run_.InAsm * kInAsm |
                                  (modern_.Depth() > 0) * kInParentheses);
}

// Forced inline: the line loop is its only caller. It reads all it needs
// itself, so the loop holds none of its parts; a call of its own cost
// each line of text more than its code in the loop costs the Classic
// layout's lines (measure both when it grows).
[[gnu::always_inline]] inline LineIndentation Formatter::PlanStandardIndentation(size_t first, bool& spaced) {
    FormatRun& r = run_;
    // Read before the spacing pass moves the symbols.
    const LineJoins joins = modern_.Joins(r, first);
    // Indentation of spaces alone ends at its column.
    int32_t column = static_cast<int32_t>(first);
    if (tabbedIndent_) [[unlikely]] {
        column = TextColumn(r.CurLine, first);
        tabbedIndent_ = false;
    }
    // A line begins where the last line of text ended: neither a blank
    // line nor one the loop copies as it stands moves the run.
    const LineStart start = shifts_.Start();
    LineIndentation plan{0, 0};
    int32_t shift = 0;
    bool carriedLine = false;
    // A comment its author put in column 0 (a banner, code taken out)
    // stays there, like a line of directives. Most lines hold program
    // text, which is neither.
    const bool keptColumn =
        !(joins & kText) && ((first == 0 && !(start & kInComment)) || modern_.OnlyDirectives(r, first));
    if (spacingAdjusts_ && !keptColumn) {
        int32_t carried = 0;
        carriedLine = shifts_.CarriedTo(joins, r.InAsm, r.OutdentLine, carried);
        // A line that begins a statement or declaration goes to its
        // block's column. One inside what an earlier line opened keeps the
        // author's alignment, moved with that line; not moved, it stays as
        // it stands, tabs and all, and moves nothing.
        if (!carriedLine || carried != 0) {
            const int32_t step = options_.IndentStep;
            plan = PlanColumn(
                r, user_,
                carriedLine ? std::max(column + carried, 0) : r.LineIndent + step * modern_.LineSteps(r.OutdentLine),
                first);
            // A plan of column 0 for text at column 0 shifts by 0 as well.
            // A run its question stopped ends with this line, with no test
            // here: the loop makes it, and the shift is never read.
            shift = static_cast<int32_t>(plan.blanks) - column;
        }
    }
    const LineStart end = StandingNow();
    shifts_.Moved(end, joins, carriedLine, shift);
    spaced = !(end & (kInComment | kInAsm));
    return plan;
}

bool Formatter::LineLoop(LineReader& reader, LineWriter& target) {
    const bool standard = layout_ == Layout::standard;
    LineLookAhead source(reader);
    ahead_ = &source;
    LineOut out{handOff_, target};
    FormatRun& r = run_;
    if (!ReadFirstLine(out, source, reader, r.CurLine, lineEndMode_)) return true;
    const bool progress = user_.ShowsProgress();
    do {
        ++r.LineNo;
        if (progress) user_.ShowProgressLine(r.LineNo);
        // Text after the program's end is never read by a compiler: it is
        // copied as it stands.
        if (r.AfterProgramEnd) {
            out.Formatted(r.CurLine);
            continue;
        }
        // Separator lines begin with "(" and directives with "{"; most lines
        // need neither test. A blank line's lead is the string's terminator.
        const size_t first = MeasureIndent();
        const bool blank = first == r.CurLine.size();
        const char lead = r.CurLine[first];
        if (lead == '(' && !source.AtEnd() && IsSeparatorLine(r.CurLine, options_.FillerChar)) {
            out.Dropped();
            continue;
        }
        if (r.ExcludeOn) {
            out.Formatted(r.CurLine);
            const Directive d = DirectiveOf(r.CurLine);
            if (d.letter == 'e' && d.sign == '-') r.ExcludeOn = false;
            continue;
        }
        if (lead == '{' && ApplyDirective()) {
            out.Formatted(r.CurLine);
            continue;
        }
        ClearMask(r, r.CurLine.size());
        r.SymbolPositions.clear();
        r.DirectivePositions.clear();
        if (!FormatWords(first)) return false;
        if (r.BodyStarted && r.RoutineSeen && options_.BreakLines) out.Inserted(separator_);
        r.RoutineSeen = false;
        // The re-indentation is written as the line goes out, so the line
        // itself is never shifted. Neither the words nor the spacing touch
        // the leading blanks (no space goes after a blank), so their count
        // is the one found above. A blank line is written empty, with no
        // indentation to plan or ask about. The standard layout plans
        // before the spacing, which asks nothing and moves the symbols it
        // reads.
        LineIndentation indentation{0, 0};
        // The spacing works on a line of text that ends outside comments
        // and assembler text; the standard layout has read where it ends.
        bool spaced = false;
        if (standard && !blank) {
            indentation = PlanStandardIndentation(first, spaced);
            // A stopped run ends with this line; for a line the spacing
            // works on, the test after the spacing (which asks nothing)
            // ends it.
            if (!spaced && r.StopRun) return true;
        } else {
            spaced = !blank && !r.InBraceComment && !r.InParenComment && !r.InAsm;
        }
        if (spaced) {
            if (spacingAdjusts_) {
                if (r.Modern && modern_.LessSeen()) ProtectGenericLists(r);
                spacing_.Insert(r, scratch_);
            }
            // A line of compiler directives alone keeps its column.
            if (!standard && r.SpacingOn && !(r.Modern && modern_.OnlyDirectives(r, first)))
                indentation = PlanIndentation(r, options_, user_,
                                              r.LineIndent - (r.OutdentLine ? options_.IndentStep : 0), first);
            if (r.StopRun) return true;
        }
        r.LineIndent = r.BlockIndent;
        r.OutdentLine = false;
        // Bytes of a UTF-8 mark after a first line's blanks would become
        // the file's mark if the line went to column 0: it keeps them.
        if (r.LineNo == 1 && indentation.blanks == 0 && indentation.textStart != 0 &&
            std::string_view(r.CurLine).substr(indentation.textStart).starts_with(kUtf8Mark)) [[unlikely]]
            indentation = {0, 0};
        // The text start is within the line (the leading blanks' count at
        // most): the view needs no bounds-checked substr.
        out.Formatted(
            std::string_view(r.CurLine.data() + indentation.textStart, r.CurLine.size() - indentation.textStart),
            indentation.blanks);
    } while (out.Read(source, r.CurLine));
    return true;
}

}  // namespace lorven
