// A validator of whole numbers within bounds: only digits and signs may be
// typed; the complete text must be a decimal number from min to max, with
// an optional leading sign.
#pragma once

#include <cstdint>

#include "tv/validator.h"

namespace lorven::tv {

class TRangeValidator : public TValidator {
public:
    TRangeValidator(int32_t aMin, int32_t aMax);

    bool IsValidInput(std::string& input, bool suppressFill) const override;
    bool IsValid(const std::string& input) const override;
    std::string ErrorText() const override;

private:
    int32_t min_;
    int32_t max_;
};

}  // namespace lorven::tv
