// Block keywords, outdent and routine keywords, and re-indentation.
#include "engine/block_structure.h"

#include "caps/case_rules.h"
#include "platform/byte_search.h"
#include "support/keyword_set.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
struct KeywordFlags {
    const char* word;
    uint16_t flags;
};

constexpr KeywordFlags kBlockKeywords[] = {
    {"begin", kwOpen},
    {"asm", kwAsm | kwOpen},
    {"repeat", kwOpen},
    {"record", kwRecord},
    {"object", kwRecord},
    {"case", kwCase},
    {"end", kwClose | kwEnd | kwOutdent},
    {"until", kwClose | kwOutdent},
    {"function", kwRoutine | kwOutdent | kwHeading},
    {"constructor", kwRoutine | kwOutdent | kwHeading},
    {"destructor", kwRoutine | kwOutdent | kwHeading},
    {"procedure", kwRoutine | kwOutdent | kwHeading},
    {"implementation", kwRoutine | kwBody | kwOutdent},
    {"library", kwBody | kwOutdent},
    {"program", kwBody | kwOutdent},
    {"var", kwOutdent},
    {"const", kwOutdent},
    {"type", kwOutdent},
    {"exports", kwOutdent},
    {"label", kwOutdent},
    {"unit", kwOutdent},
    {"interface", kwOutdent},
    {"operator", kwHeading},
};

// One table for the block keywords and the reserved words, so each word of
// program text costs a single lookup.
KeywordSet<uint16_t> BuildWordTable() {
    KeywordSet<uint16_t> table;
    for (const KeywordFlags& k : kBlockKeywords) table.Insert(k.word, k.flags);
    for (std::string_view w : ReservedWordTable()) {
        const WordKind kind = ReservedWordKind(w);
        table.Insert(w, kind == WordKind::directive ? kwDirective : kwReserved);
    }
    return table;
}

// Built once, then only read: safe for runs in parallel threads.
const KeywordSet<uint16_t>& WordTable() {
    static const KeywordSet<uint16_t> table = BuildWordTable();
    return table;
}
}  // namespace

uint16_t ClassifyWord(std::string_view word) { return WordTable().Find(word); }

uint16_t ClassifyPaddedWord(const char* word, size_t length) { return WordTable().FindPadded(word, length); }

bool IsProgramEnd(std::string_view line, size_t wordEnd) {
    return wordEnd + 1 < line.size() && line[wordEnd + 1] == '.' &&
           (wordEnd + 2 >= line.size() || line[wordEnd + 2] != '.');
}

void UpdateBlockIndent(FormatRun& run, const RunOptions& options, uint16_t word) {
    if (!options.SpacingAdjust || !run.SpacingOn || run.InBraceComment || run.InParenComment) return;
    if (word & (kwOpen | kwRecord) || ((word & kwCase) && !run.InRecord)) run.BlockIndent += options.IndentStep;
    if (word & kwRecord) run.InRecord = true;
    if (word & kwClose) run.BlockIndent -= options.IndentStep;
    if (word & kwEnd) run.InRecord = false;
}

void CheckRoutineKeyword(FormatRun& run, uint16_t word) {
    if (run.InBraceComment || run.InParenComment || run.InRecord) return;
    if (word & kwRoutine) run.RoutineSeen = true;
    if (word & kwBody) run.BodyStarted = true;
}

void CheckOutdentKeyword(FormatRun& run, uint16_t word) {
    if (run.InBraceComment || run.InParenComment || run.InRecord) return;
    CheckRoutineKeyword(run, word);
    if (word & kwOutdent) run.OutdentLine = true;
}

// Every line's indentation is measured here: sixteen bytes a look.
size_t LeadingBlanks(std::string_view line) {
    return static_cast<size_t>(SkipBlankBytes(line.data(), line.data() + line.size()) - line.data());
}

namespace {
constexpr int32_t kDeepestIndent = static_cast<int32_t>(kShortStringLength);
}  // namespace

LineIndentation PlanIndentation(FormatRun& run, const RunOptions& options, UserSeam& user, int32_t indent,
                                size_t textStart) {
    if (!options.SpacingAdjust || run.InBraceComment || run.InParenComment) return {0, 0};
    return PlanColumn(run, user, indent, textStart);
}

namespace {
// A column off the scale: the questions, kept out of the line loop that
// inlines PlanColumn.
[[gnu::noinline, gnu::cold]] LineIndentation PlanOddColumn(FormatRun& run, UserSeam& user, int32_t indent,
                                                           size_t textStart) {
    const LineIndentation kept{0, 0};  // the line as it stands, tabs and all
    if (indent < 0) {
        if (user.Ask({RunQuestion::NegativeIndentation, {}, run.LineNo}) == Answer::No) {
            run.StopRun = true;
            return kept;
        }
        indent = 0;
    }
    // However deep the nesting, no line goes past the widest line the old
    // compilers read: deeper lines stay at that column, said once per run.
    if (indent > kDeepestIndent) {
        if (!run.DeepIndentReported) {
            run.DeepIndentReported = true;
            if (user.Ask({RunQuestion::DeepIndentation, {}, run.LineNo}) == Answer::No) {
                run.StopRun = true;
                return kept;
            }
        }
        indent = kDeepestIndent;
    }
    return {static_cast<size_t>(indent), textStart};
}
}  // namespace

LineIndentation PlanColumn(FormatRun& run, UserSeam& user, int32_t indent, size_t textStart) {
    if (indent < 0 || indent > kDeepestIndent) [[unlikely]]
        return PlanOddColumn(run, user, indent, textStart);
    return {static_cast<size_t>(indent), textStart};
}

void ReindentLine(FormatRun& run, const RunOptions& options, UserSeam& user, int32_t indent, std::string& line) {
    const size_t textStart = LeadingBlanks(line);
    if (textStart == line.size()) {  // a blank line is written empty
        line.clear();
        return;
    }
    const LineIndentation plan = PlanIndentation(run, options, user, indent, textStart);
    line.replace(0, plan.textStart, plan.blanks, ' ');
}

}  // namespace lorven
