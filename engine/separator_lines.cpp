// Building and recognising separator lines.
#include "engine/separator_lines.h"

#include <algorithm>

#include "support/string_utils.h"

namespace lorven {

std::string SeparatorLine(int separatorLength, char fillerChar) {
    return "(*" + CharString(fillerChar, separatorLength - 4) + "*)";
}

bool IsSeparatorLine(std::string_view line, char fillerChar) {
    // Most lines are not comments: look at the first non-blank before trimming.
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || line[first] != '(') return false;
    const std::string_view t = Trim(line);
    const size_t n = t.size();
    if (n < 5 || t[1] != '*' || t[n - 2] != '*' || t[n - 1] != ')') return false;
    return std::all_of(t.begin() + 2, t.end() - 2, [fillerChar](char c) { return c == fillerChar; });
}

}  // namespace lorven
