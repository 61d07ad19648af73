// The base of input line validators: a check while typing, a check of the
// whole text, and the error box shown when the whole text is refused.
#pragma once

#include <string>

namespace lorven::tv {

class TView;

class TValidator {
public:
    virtual ~TValidator() = default;

    // Whether `input` may stand as typed so far; may change it (upper case).
    virtual bool IsValidInput(std::string& input, bool suppressFill) const;
    // Whether the complete text is acceptable.
    virtual bool IsValid(const std::string& input) const;
    // The text of the error box.
    virtual std::string ErrorText() const = 0;

    // Checks the complete text; on refusal shows the error box through the
    // application of `context` and returns false.
    bool Validate(const std::string& input, TView& context) const;
};

}  // namespace lorven::tv
