// Which lines an edit script turning one sequence of lines into another
// deletes and inserts: a linear-space Myers diff.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lorven {

struct LineChanges {
    std::vector<bool> deleted;   // one flag for each line of the old sequence
    std::vector<bool> inserted;  // one flag for each line of the new sequence
};

// Each line is given by the number of its class: equal lines, equal numbers.
// The script is a shortest one unless the search grows too costly, where it
// settles for a near-shortest one (as GNU diff does without --minimal).
LineChanges DiffLines(std::span<const uint32_t> old_lines, std::span<const uint32_t> new_lines);

}  // namespace lorven
