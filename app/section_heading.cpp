// Matching a contents line with its section heading.
#include "app/section_heading.h"

#include <algorithm>
#include <string_view>

#include "support/string_utils.h"

namespace lorven {

namespace {

// Code page 437's double horizontal line; the cast gives it the type of the text's characters, so
// the comparison also holds where char is signed.
constexpr char kDoubleRule = static_cast<char>(0xCD);

// Both views own no text, so the parsed line must outlive them.
struct NumberedLine {
    std::string_view number;
    std::string_view title;
};

// "N. Title" after blanks, with at least one blank after the dot.
std::optional<NumberedLine> ParseNumbered(std::string_view line) {
    line = Trim(line);
    const size_t digits = line.find_first_not_of("0123456789");
    // No leading digit, nothing but digits, or an empty line ends here, so the dot's index is
    // valid below.
    if (digits == 0 || digits == std::string_view::npos || line[digits] != '.') return std::nullopt;
    const std::string_view title = Trim(line.substr(digits + 1));
    // A title that is not empty proves that a character follows the dot; "16.Title" is refused.
    if (title.empty() || line[digits + 1] != ' ') return std::nullopt;
    return NumberedLine{line.substr(0, digits), title};
}

bool IsDoubleRule(std::string_view line) {
    // The test for empty is needed because all_of is true of an empty range.
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == kDoubleRule; });
}

bool SameSection(const NumberedLine& a, const NumberedLine& b) {
    // Numbers compare as text: "07" is not "7".
    return a.number == b.number && a.title.size() == b.title.size() && StrEqual(a.title, b.title);
}

}  // namespace

std::optional<size_t> SectionHeadingLine(const std::vector<std::string>& lines, size_t line) {
    if (line >= lines.size()) return std::nullopt;
    const std::optional<NumberedLine> wanted = ParseNumbered(lines[line]);
    if (!wanted) return std::nullopt;
    // Starting at 1 and stopping before the last line gives every candidate both neighbours, and
    // lets JumpToSection subtract one from the result.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (!IsDoubleRule(lines[i - 1]) || !IsDoubleRule(lines[i + 1])) continue;
        const std::optional<NumberedLine> heading = ParseNumbered(lines[i]);
        if (heading && SameSection(*wanted, *heading)) return i;
    }
    return std::nullopt;
}

}  // namespace lorven
