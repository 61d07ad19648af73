// A format run: one pass over one Pascal source, writing the formatted
// copy. Takes its options from the settings at the start, holds the run
// state and drives the scanner, block structure, punctuation spacing and
// separator lines in their fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "caps/cap_dictionary.h"
#include "engine/block_structure.h"
#include "engine/dialect_detection.h"
#include "engine/line_look_ahead.h"
#include "engine/modern_blocks.h"
#include "engine/punctuation_spacing.h"
#include "engine/run_state.h"
#include "platform/text_file.h"
#include "settings/run_options.h"
#include "settings/settings.h"
#include "support/user_seam.h"

namespace lorven {

// Takes the line loop's output in place of its target, each line together
// with the source line it came from, for a caller that merges the output
// with the source (the batch formatter's line ranges). For every source
// line the loop calls Read first, then Inserted for a separator line it
// writes before it, then Formatted, or Dropped for an old separator line
// it leaves out; an empty file gets Read alone. A UTF-8 byte-order mark
// that begins the source is already in the target when the first Read
// comes, and that line is handed over without it.
class LineHandOff {
public:
    virtual ~LineHandOff() = default;
    // The next source line as read: its text and its own line end.
    virtual void Read(std::string_view text, LineEnd end) = 0;
    // The run's text for the line last read: Blanks blanks, then Text.
    virtual void Formatted(LineWriter& target, std::string_view text, size_t blanks) = 0;
    // A separator line the run writes before the line last read.
    virtual void Inserted(LineWriter& target, std::string_view text) = 0;
    // The line last read is an old separator line, which the run leaves out.
    virtual void Dropped(LineWriter& target) = 0;
};

class Formatter {
public:
    Formatter(const Settings& settings, CapDictionary& dictionary, UserSeam& user);

    // The line ends written; CR LF unless set. Keep writes the source's
    // first line end (CR LF when it has none).
    void SetLineEndMode(LineEndMode mode) { lineEndMode_ = mode; }
    // The dialect runs read; Automatic, the default, chooses per source.
    void SetDialect(Dialect dialect) { dialect_ = dialect; }
    // The layout runs indent by; Classic, the default.
    void SetLayout(Layout layout) { layout_ = layout; }
    // Every run's lines go through HandOff (which must outlive the runs)
    // on their way to the target; null, the default, writes them straight.
    void SetLineHandOff(LineHandOff* handOff) { handOff_ = handOff; }

    // The format command: checks and questions, then the source named
    // ActiveFileName is formatted into the target beside it. True when the
    // run reached the end of the source and the target was written; a run
    // that stops at any question leaves no target of its own.
    bool FormatSource(const std::string& activeFileName);

    // Formats SourceName (no target name is made, no target question is
    // asked) into an open writer; used for standard output and checks.
    bool FormatSourceTo(const std::string& sourceName, LineWriter& target);

    // A run of the line loop alone over an open source and target, with no
    // start-up checks. The caller has loaded the dictionary when capitals
    // are set by table; nothing is saved. Automatic reads the source twice,
    // so it must be able to rewind (bytes in memory, a file); one that
    // cannot is read as Classic.
    bool FormatLines(LineReader& source, LineWriter& target);

    FormatRun& Run() { return run_; }
    const FormatRun& Run() const { return run_; }
    // The dialect the last run read, and why.
    const DialectVerdict& Verdict() const { return verdict_; }
    // The options of the last run (before the first: the defaults).
    const RunOptions& Options() const { return options_; }

private:
    // Takes the options from the settings and resets the run state.
    void InitFormatRun();
    // The start every run shares: options taken, the question when nothing
    // is adjusted, the source named, the dictionary loaded. False when the
    // run ends there.
    bool StartRun(const std::string& sourceName);
    // Automatic reads the open source through for the dialect's markers
    // and rewinds it; a set dialect reads nothing.
    void ChooseDialect(LineReader& source);
    // Where the run stands between two lines (in a comment, in asm, inside
    // parentheses): read at a line's end by the standard layout.
    LineStart StandingNow() const;
    // The blanks the current line starts with; notes whether a tab is
    // among them.
    size_t MeasureIndent();
    // The standard layout's indentation of the current line, its words
    // taken and its text at First; notes the shift it carries on. Called
    // before the spacing moves the line's symbols. Spaced: the line ends
    // outside comments and assembler text.
    LineIndentation PlanStandardIndentation(size_t first, bool& spaced);
    bool LineLoop(LineReader& source, LineWriter& target);
    // Opens the source; reports a missing or non-regular one, naming the
    // name tried when it is not GivenName (".pas" was appended).
    bool OpenSource(LineReader& source, const std::string& givenName);
    // After the line loop: false, reported, when the source was refused as
    // no text or a read failed.
    bool ReadThrough(const LineReader& source);
    bool OutOfDiskSpace() const;
    bool ApplyDirective();
    // The words of the current line, whose text starts at First (its
    // leading blanks hold none).
    bool FormatWords(size_t first);
    // The old dialect's block rules for the current word; its flags.
    uint16_t TakeClassicWord();
    // False when the run is to stop.
    bool CapitalizeCurrentWord(uint16_t word);
    // The current word (Length characters) takes its spelling from the
    // dictionary, asked for when it holds none; false when the run is to
    // stop.
    bool CapitalizeByTable(size_t length);
    // Where the current line holds the name of an external routine whose
    // heading starts after the routine word ending before After; kNoWord
    // when it holds none.
    size_t ExternalNameAfter(size_t after);
    // Ends the run: closes what is open, saves the dictionary (by table)
    // unless stopped.
    bool EndRun(bool result);

    const Settings& settings_;
    CapDictionary& dictionary_;
    UserSeam& user_;
    LineEndMode lineEndMode_ = LineEndMode::crlf;
    Dialect dialect_ = Dialect::automatic;
    Layout layout_ = Layout::classic;
    DialectVerdict verdict_;
    ModernBlocks modern_;
    CarriedShifts shifts_;
    // A tab may stand among the current line's leading blanks: set where
    // one is found, cleared once the standard layout has read the line's
    // column. Left set past a line it never reads, it costs a count only.
    bool tabbedIndent_ = false;
    // The spacing adjusts the lines: it is on in the settings and no
    // directive has turned it off. Kept where either changes, since every
    // line of text asks.
    bool spacingAdjusts_ = false;
    LineHandOff* handOff_ = nullptr;
    LineLookAhead* ahead_ = nullptr;  // the line loop's lines, while it runs
    RunOptions options_;
    // The case rule for a word's flags, indexed by their reserved and
    // directive bits (see CaseRuleIndex), set up once per run.
    std::array<uint16_t, 4> caseRules_{};
    PunctuationSpacing spacing_{options_};  // made from options_
    FormatRun run_;
    std::string scratch_;
    // The run's separator line, built once: one routine in a few dozen
    // lines gets one, and building it each time cost more than writing it.
    std::string separator_;
};

}  // namespace lorven
