// The input box in which the user confirms the capitalization of a new
// word: the word as found on the left, an input line holding it beside it.
#pragma once

#include <cstdint>
#include <string>

namespace lorven {
namespace tv {
class TDeskTop;
class TRect;
}  // namespace tv

// A 60 by 8 box centred on the desktop; see InputBoxRect.
uint16_t InputBox(tv::TDeskTop& desk, const std::string& title, const std::string& labelText, std::string& answer,
                  int limit);
// Runs the box over Bounds (desktop coordinates). Returns cmOK or cmCancel;
// Answer takes the line's text unless the result is cmCancel.
uint16_t InputBoxRect(tv::TDeskTop& desk, const tv::TRect& bounds, const std::string& title,
                      const std::string& labelText, std::string& answer, int limit);

}  // namespace lorven
