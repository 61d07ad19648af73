// The output of a run that may change only some lines of its source
// (--lines): the run formats the whole source, so the block nesting at a
// range's first line is the one the whole run computes, and this hand-off
// merges what it writes with the source line by line.
//
// The rule, for source lines and the separator lines the run drops and
// writes:
// - A line outside the ranges comes out byte for byte, its own line end
//   with it (none for a last line without one), an old separator line the
//   run would drop included.
// - A line inside the ranges comes out as the run writes it, with the
//   run's line end; an old separator line inside them is left out.
// - A separator line the run writes before a line is written when that
//   line is inside the ranges, except right after an old separator line
//   kept by the first rule: that one stands for it. It is also written,
//   whatever the line, in place of an old separator line inside the ranges
//   left out just before it, so that a routine never loses its separator
//   because only the separator's line was in a range.
// So no line outside the ranges changes, and a second run with the same
// ranges changes nothing.
#pragma once

#include <string>
#include <vector>

#include "cli/line_ranges.h"
#include "engine/format_run.h"

namespace lorven {

// For one run.
class RangeWriter final : public LineHandOff {
public:
    explicit RangeWriter(std::vector<LineRange> ranges) : ranges_(std::move(ranges)) {}

    void Read(std::string_view text, LineEnd end) override;
    void Formatted(LineWriter& target, std::string_view text, size_t blanks) override;
    void Inserted(LineWriter& target, std::string_view text) override;
    void Dropped(LineWriter& target) override;

private:
    void WriteSourceLine(LineWriter& target) const;

    LineRangeSet ranges_;
    int64_t lineNo_ = 0;
    bool inside_ = false;  // the line last read is inside the ranges
    std::string text_;     // the line last read, as it was read
    LineEnd end_ = LineEnd::none;
    bool separatorLeftOut_ = false;  // an old separator inside the ranges was just left out
    bool separatorKept_ = false;     // the last line written is an old separator kept
};

}  // namespace lorven
