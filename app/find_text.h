// Finding a text in a viewer's lines (case ignored, from the line after
// the current one, wrapping at the end) and the Find box that asks for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorven {
namespace tv {
class TDeskTop;
}

// Where a text was found: 0-based line and column of its first character.
struct TextMatch {
    size_t line = 0;
    size_t column = 0;
};

// The first line holding Text, ASCII letters compared without case, looked
// for from line From to the last and then from the first line up to From;
// nullopt when no line holds it or Text is empty.
std::optional<TextMatch> FindText(const std::vector<std::string>& lines, std::string_view text, size_t from);

// The text the last confirmed Find box asked for (the newest entry of its
// history), empty when none was.
std::string LastFindText(tv::TDeskTop& desk);
// The Find box, its line holding Text (all of it selected) and a history of
// the texts asked for; true with Text set when it was confirmed with a text.
bool AskFindText(tv::TDeskTop& desk, std::string& text);

}  // namespace lorven
