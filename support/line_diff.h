// Which lines an edit script turning one sequence of lines into another
// deletes and inserts: a linear-space Myers diff, shared by the batch
// formatter's unified diff and the desktop's compare window.
// It lives in support/, under both: pure algorithm over standard types,
// and no part of a format run, which is what engine/ holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lorven {

struct LineChanges {
    std::vector<bool> deleted;   // one flag for each line of the old sequence
    std::vector<bool> inserted;  // one flag for each line of the new sequence
};

// Between two common lines: old lines [a, a + deleted) give way to new lines
// [b, b + inserted).
struct ChangeBlock {
    size_t a, deleted, b, inserted;
    size_t EndA() const { return a + deleted; }
    size_t EndB() const { return b + inserted; }
};

// Each line is given by the number of its class: equal lines, equal numbers.
// The script is a shortest one unless the search grows too costly, where it
// settles for a near-shortest one (as GNU diff does without --minimal).
LineChanges DiffLines(std::span<const uint32_t> oldLines, std::span<const uint32_t> newLines);

// The same over the lines' texts: equal texts are one class.
LineChanges DiffTextLines(std::span<const std::string_view> oldLines, std::span<const std::string_view> newLines);

// The changes as blocks, in file order.
std::vector<ChangeBlock> ChangeBlocks(const LineChanges& lines);

}  // namespace lorven
