// The manual's table of contents: the section heading that a contents line
// such as "  16.  lorvenfmt, the batch formatter" names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lorven {

// The line of the heading that line Line names: a line "N. TITLE" with
// the number and title of Line (case ignored) standing between two rules
// of double lines. nullopt when Line is no numbered line or no heading
// has its number and title.
std::optional<size_t> SectionHeadingLine(const std::vector<std::string>& lines, size_t line);

}  // namespace lorven
