// Matching of typed text against a picture of character classes.
#include "tv/picture_validator.h"

#include <cctype>
#include <vector>

namespace lorven::tv {

namespace {

// Turns the picture into one slot per expected character and matches the text against the slots
// position by position. IsValidInput serves typing: a matching beginning is enough, and the text
// may come back with changed case and added literals. IsValid serves the finished text and wants
// every slot filled, unless the text is empty. Both rest on Picture.
struct Slot {
    char kind;     // '#', '?', '&', '!', '@' or 'L' for a literal
    char literal;  // for 'L'
};

std::vector<Slot> Slots(const std::string& picture) {
    std::vector<Slot> slots;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        // A ';' at the very end has nothing to quote and becomes a literal itself. The picture
        // "#;#" gives two slots, a digit and a literal '#'.
        if (c == ';' && i + 1 < picture.size()) {
            slots.push_back({'L', picture[++i]});
        } else if (c == '#' || c == '?' || c == '&' || c == '!' || c == '@') {
            slots.push_back({c, 0});
        } else {
            slots.push_back({'L', c});
        }
    }
    return slots;
}

bool Fits(const Slot& slot, char& c) {
    // The cctype functions need a value in the range of unsigned char; a negative char would be
    // undefined behaviour.
    const auto u = static_cast<unsigned char>(c);
    switch (slot.kind) {
        case '#': return std::isdigit(u) != 0;
        case '?': return std::isalpha(u) != 0;
        case '&':
            if (std::isalpha(u) == 0) return false;
            c = static_cast<char>(std::toupper(u));
            return true;
        case '!': c = static_cast<char>(std::toupper(u)); return true;
        case '@': return true;
        default:
            // Literals match in either case, and the text then takes the picture's spelling.
            if (std::toupper(u) != std::toupper(static_cast<unsigned char>(slot.literal))) return false;
            c = slot.literal;
            return true;
    }
}

}  // namespace

TPXPictureValidator::TPXPictureValidator(std::string aPicture, bool aAutoFill)
    : picture_(std::move(aPicture)), autoFill_(aAutoFill) {}

TPXPictureValidator::Result TPXPictureValidator::Picture(std::string& input, bool autoFill) const {
    const std::vector<Slot> slots = Slots(picture_);
    // Also keeps slots[i] in range in the loop below.
    if (input.size() > slots.size()) return Result::error;
    for (size_t i = 0; i < input.size(); ++i) {
        if (!Fits(slots[i], input[i])) return Result::error;
    }
    size_t n = input.size();
    // With picture "##-##" and input "12", the '-' is added and n becomes 3 of 5, so the result is
    // still incomplete.
    if (autoFill) {
        while (n < slots.size() && slots[n].kind == 'L') input += slots[n++].literal;
    }
    return n == slots.size() ? Result::complete : Result::incomplete;
}

bool TPXPictureValidator::IsValidInput(std::string& input, bool suppressFill) const {
    return Picture(input, autoFill_ && !suppressFill) != Result::error;
}

bool TPXPictureValidator::IsValid(const std::string& input) const {
    if (input.empty()) return true;
    // Picture changes its argument, so the check works on a copy.
    std::string copy = input;
    return Picture(copy, false) == Result::complete;
}

std::string TPXPictureValidator::ErrorText() const { return "Input does not conform to picture:\r" + picture_; }

}  // namespace lorven::tv
