// The state of one format run as it goes from line to line: the current
// line and its mask, the word being looked at, the comment, block and
// directive flags. The stages read and change it; what they take from the
// settings is in the run's RunOptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lorven {

// Positions are 0-based indexes into CurLine here; the scanner's "no
// further word" is WordStart = kNoWord.
struct FormatRun {
    std::string SourceName;
    std::string TargetName;
    bool SourceOpen = false;
    bool TargetOpen = false;
    std::string CurLine;
    // kFree or kProtected per character of CurLine; it may run on past
    // the line, free there (see ClearMask).
    std::string MaskLine;
    // A character of MaskLine was protected since ClearMask last cleared it.
    bool MaskProtected = false;
    // Where the scanner met punctuation characters in program text, in
    // ascending order: the only places the spacing pass has to look at.
    std::vector<uint32_t> SymbolPositions;
    // Where compiler directives ("{$" or "(*$") open on the line, in
    // ascending order.
    std::vector<uint32_t> DirectivePositions;
    std::string WordText;
    size_t WordStart = 0;
    size_t WordEnd = 0;
    // The word just scanned is a name, never a keyword: an identifier
    // escaped with '&' or an assembler label after '@'.
    bool WordIsName = false;
    int32_t LineNo = 0;
    int32_t BlockIndent = 3;
    int32_t LineIndent = 3;
    bool RoutineSeen = false;
    bool BodyStarted = false;
    bool InRecord = false;
    bool Modern = false;  // the run reads today's dialect
    // Blocks are read with the construct stack: today's dialect, or any
    // dialect in the standard layout.
    bool ConstructStack = false;
    bool InBraceComment = false;
    bool InParenComment = false;
    // Comments nest (today's dialect, in the modes that allow it);
    // NestedBraces counts the '{' opened inside the open brace comment,
    // NestedParens the "(*" inside the open "(* *)" comment.
    bool NestedComments = false;
    int32_t NestedBraces = 0;
    int32_t NestedParens = 0;
    bool InAsm = false;
    bool OutdentLine = false;
    bool SpacingOn = true;
    bool CapsOn = true;
    bool ExcludeOn = false;
    bool AfterProgramEnd = false;  // "end." was met: later lines are copied
    bool StopRun = false;
    bool DeepIndentReported = false;  // a line was held at the deepest column
};

inline constexpr char kFree = 2;
inline constexpr char kProtected = 1;
inline constexpr size_t kNoWord = static_cast<size_t>(-1);

// Readies MaskLine for a line of Size characters, every one free. Most
// lines protect nothing (no comment, literal or list): after one of them
// the mask is all free still and is only lengthened when the next line is
// longer, not filled again for every line.
inline void ClearMask(FormatRun& run, size_t size) {
    if (run.MaskProtected) {
        run.MaskLine.assign(size, kFree);
        run.MaskProtected = false;
    } else if (run.MaskLine.size() < size) {
        run.MaskLine.resize(size, kFree);
    }
}

// Every change to MaskLine goes through these, so that ClearMask knows.
inline void ProtectAt(FormatRun& run, size_t at) {
    run.MaskLine[at] = kProtected;
    run.MaskProtected = true;
}

}  // namespace lorven
