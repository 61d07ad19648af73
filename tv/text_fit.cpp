// Cutting texts to a width with a mark at the cut.
#include "tv/text_fit.h"

namespace lorven::tv {

namespace {
// Cuts a text that is too long to width - 1 characters and adds one mark, so the result is exactly
// width long.
constexpr char kCutAtEnd = static_cast<char>(0xAF);    // '>>'
constexpr char kCutAtStart = static_cast<char>(0xAE);  // '<<'

// A width below 1 counts as fitting, so such a text comes back whole and width - 1 is never
// negative in the callers.
bool Fits(std::string_view text, int width) { return width < 1 || text.size() <= static_cast<size_t>(width); }
}  // namespace

std::string FitHead(std::string_view text, int width) {
    if (Fits(text, width)) return std::string(text);
    return std::string(text.substr(0, static_cast<size_t>(width - 1))) + kCutAtEnd;
}

std::string FitTail(std::string_view text, int width) {
    if (Fits(text, width)) return std::string(text);
    return kCutAtStart + std::string(text.substr(text.size() - static_cast<size_t>(width - 1)));
}

}  // namespace lorven::tv
