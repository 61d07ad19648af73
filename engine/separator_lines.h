// Separator lines: the comment line of filler characters written before
// routine headings, and the test that recognises one written earlier.
#pragma once

#include <string>
#include <string_view>

namespace lorven {

// "(*", SeparatorLength - 4 fillers, "*)".
std::string SeparatorLine(int separatorLength, char fillerChar);
// True for "(*" filler... "*)" of at least 5 characters, blanks around it
// ignored.
bool IsSeparatorLine(std::string_view line, char fillerChar);

}  // namespace lorven
