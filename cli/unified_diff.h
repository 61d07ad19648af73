// Unified diff of a source against its formatted text, line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorven {

// The lines of Text, each with its own line end (CR LF, CR or LF) kept, so
// that a change of line ends alone is a change of the line. The views point
// into Text.
std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text);

// "--- NAME", "+++ NAME" and the hunks turning Before into After, with three
// lines of context; empty when the two are equal.
std::string UnifiedDiff(const std::string& name, std::string_view before, std::string_view after);

}  // namespace lorven
