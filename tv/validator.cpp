// Whole-text validation with the error box.
#include "tv/validator.h"

#include "tv/message_box.h"

namespace lorven::tv {

// Accepts every text by default; Validate asks only IsValid, so a derived class that overrides
// just IsValidInput never brings up the error box.
bool TValidator::IsValidInput(std::string&, bool) const { return true; }

bool TValidator::IsValid(const std::string&) const { return true; }

bool TValidator::Validate(const std::string& input, TView& context) const {
    if (IsValid(input)) return true;
    MessageBox(context, ErrorText(), mfError | mfOKButton);
    return false;
}

}  // namespace lorven::tv
