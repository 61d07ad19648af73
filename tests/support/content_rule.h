// The content rule a format run must keep: a target may differ from its
// source only in leading blanks (replaced by spaces), inserted spaces,
// trailing blanks (dropped: no target line ends in one), letter case and
// separator lines; a UTF-8 byte-order mark stays at the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lorven {

enum class LetterCase : uint8_t {
    mayChange,  // capitalization was on: ASCII letters may change case
    kept        // capitalization was off: every letter stays as it was
};

// The first place where a target breaks the rule.
struct ContentBreach {
    int64_t sourceLineNo = 0;  // 1-based, counting every line of the source
    int64_t targetLineNo = 0;  // 1-based, counting every line of the target
    std::string sourceLine;    // empty when the source had no line left
    std::string targetLine;    // empty when the target had no line left
    size_t sourceColumn = 0;   // 1-based place where the lines part; 0: none
    size_t targetColumn = 0;
    std::string what;
};

// Splits both texts into lines as a run reads them, drops separator lines
// of FillerChar from both and compares the rest line by line. Returns the
// first breach, or nothing when the target keeps the rule.
std::optional<ContentBreach> CheckContentRule(std::string_view source, std::string_view target, char fillerChar,
                                              LetterCase letterCase);

// A readable report: both line numbers, what broke, and both lines with
// control and high bytes escaped (long lines cut around the first
// difference).
std::string DescribeBreach(const ContentBreach& breach);

}  // namespace lorven
