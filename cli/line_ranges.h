// The line ranges of lorvenfmt's --lines: which source lines a run may
// change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lorven {

// Lines First to Last of a source, 1-based and inclusive.
struct LineRange {
    int64_t first = 1;
    int64_t last = 1;
    bool operator==(const LineRange&) const = default;
};

// "A:B" with 1 <= A <= B; nullopt for anything else.
std::optional<LineRange> ParseLineRange(std::string_view text);

// Tells for ascending line numbers whether a line is in any of the ranges,
// which may overlap or touch, in any order.
class LineRangeSet {
public:
    explicit LineRangeSet(std::vector<LineRange> ranges);
    // Line must not be below the one asked before.
    bool Contains(int64_t line);

private:
    std::vector<LineRange> ranges_;  // sorted, merged where they overlap or touch
    size_t next_ = 0;                // the first range that does not end before the line asked
};

}  // namespace lorven
