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
    // Blanks are tabs as well as spaces: a line a run writes has its leading
    // blanks re-indented and its trailing ones dropped, and must read the
    // same to the next run.
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] != '(') return false;
    const std::string_view t = WithoutTrailingBlanks(line.substr(first));
    const size_t n = t.size();
    if (n < 5 || t[1] != '*' || t[n - 2] != '*' || t[n - 1] != ')') return false;
    return std::all_of(t.begin() + 2, t.end() - 2, [fillerChar](char c) { return c == fillerChar; });
}

}  // namespace lorven
