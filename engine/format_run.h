// A format run: one pass over one Pascal source, writing the formatted
// copy. Holds the run state and drives the scanner, block structure,
// punctuation spacing and separator lines in their fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "caps/cap_dictionary.h"
#include "platform/text_file.h"
#include "settings/settings.h"
#include "support/user_seam.h"

namespace lorven {

enum class LineEndMode : uint8_t { keep, crlf, lf };

// The run state. Positions are 0-based indexes into CurLine here; the
// scanner's "no further word" is WordStart = kNoWord.
struct FormatRun {
    std::string SourceName;
    std::string TargetName;
    bool SourceOpen = false;
    bool TargetOpen = false;
    std::string CurLine;
    std::string MaskLine;  // kFree or kProtected per character of CurLine
    // Where the scanner met punctuation characters in program text, in
    // ascending order: the only places the spacing pass has to look at.
    std::vector<uint32_t> SymbolPositions;
    std::string WordText;
    size_t WordStart = 0;
    size_t WordEnd = 0;
    int32_t LineNo = 0;
    int32_t IndentStep = 3;
    int32_t BlockIndent = 3;
    int32_t LineIndent = 3;
    bool RoutineSeen = false;
    bool BodyStarted = false;
    bool InRecord = false;
    bool InBraceComment = false;
    bool InParenComment = false;
    bool InAsm = false;
    bool OutdentLine = false;
    bool SpacingOn = true;
    bool SpacingAdjust = true;
    bool CapsOn = true;
    bool ExcludeOn = false;
    bool AfterProgramEnd = false;  // "end." was met: later lines are copied
    bool StopRun = false;
    bool DeepIndentReported = false;  // a line was held at the deepest column
    int32_t SeparatorLength = 72;
    char FillerChar = '*';
    std::string RunSaveExt = ".LVN";
    std::string RunBackupExt = ".$BU";
};

inline constexpr char kFree = 2;
inline constexpr char kProtected = 1;
inline constexpr size_t kNoWord = static_cast<size_t>(-1);

class Formatter {
public:
    Formatter(const Settings& settings, CapDictionary& dictionary, UserSeam& user);

    // The line ends written; the desktop always writes CR LF.
    void SetLineEndMode(LineEndMode mode) { lineEndMode_ = mode; }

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
    // are set by table; nothing is saved.
    bool FormatLines(LineReader& source, LineWriter& target);

    FormatRun& Run() { return run_; }
    const FormatRun& Run() const { return run_; }

private:
    void InitFormatRun();
    // The start every run shares: settings copied, the question when nothing
    // is adjusted, the source named, the dictionary loaded. False when the
    // run ends there.
    bool StartRun(const std::string& sourceName);
    bool LineLoop(LineReader& source, LineWriter& target);
    // Opens the source; reports a missing or non-regular one, naming the
    // name tried when it is not GivenName (".pas" was appended).
    bool OpenSource(LineReader& source, const std::string& givenName);
    // After the line loop: false, reported, when the source was refused as
    // no text or a read failed.
    bool ReadThrough(const LineReader& source);
    bool OutOfDiskSpace() const;
    bool ApplyDirective();
    bool FormatWords();
    void CapitalizeCurrentWord(uint16_t word);
    // Ends the run: closes what is open, saves the dictionary unless stopped.
    bool EndRun(bool result);

    const Settings& settings_;
    CapDictionary& dictionary_;
    UserSeam& user_;
    LineEndMode lineEndMode_ = LineEndMode::crlf;
    FormatRun run_;
    std::string scratch_;
};

}  // namespace lorven
