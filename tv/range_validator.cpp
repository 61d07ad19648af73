// Typing filter and range check of whole numbers.
#include "tv/range_validator.h"

#include <array>

#include "tv/format_str.h"

namespace lorven::tv {

// Filters typing loosely and checks the finished number strictly. IsValidInput judges each
// character alone, so a half-typed or oddly placed sign passes; IsValid then refuses misplaced
// signs, a lone sign, an empty text and numbers out of bounds.
TRangeValidator::TRangeValidator(int32_t aMin, int32_t aMax) : min_(aMin), max_(aMax) {}

bool TRangeValidator::IsValidInput(std::string& input, bool) const {
    for (char c : input) {
        const bool sign = c == '+' || (c == '-' && min_ < 0);
        if (!sign && (c < '0' || c > '9')) return false;
    }
    return true;
}

bool TRangeValidator::IsValid(const std::string& input) const {
    size_t i = 0;
    bool negative = false;
    if (i < input.size() && (input[i] == '+' || input[i] == '-')) negative = input[i++] == '-';
    if (i == input.size()) return false;
    int64_t n = 0;
    for (; i < input.size(); ++i) {
        if (input[i] < '0' || input[i] > '9') return false;
        n = n * 10 + (input[i] - '0');
        // Ends long digit strings before n can overflow; the limit is far above any int32_t bound,
        // so no number in range is lost.
        if (n > int64_t{1} << 40) return false;
    }
    if (negative) n = -n;
    return n >= min_ && n <= max_;
}

std::string TRangeValidator::ErrorText() const {
    const std::array<FormatArg, 2> args{int64_t{min_}, int64_t{max_}};
    return FormatStr("Value not in the range %d to %d", args);
}

}  // namespace lorven::tv
