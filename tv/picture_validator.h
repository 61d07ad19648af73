// A validator by picture: '#' a digit, '?' a letter, '&' a letter turned to
// upper case, '!' any character turned to upper case, '@' any character,
// ';' takes the next picture character literally, others stand for
// themselves. An empty text is accepted.
#pragma once

#include "tv/validator.h"

namespace lorven::tv {

class TPXPictureValidator : public TValidator {
public:
    TPXPictureValidator(std::string aPicture, bool aAutoFill);

    bool IsValidInput(std::string& input, bool suppressFill) const override;
    bool IsValid(const std::string& input) const override;
    std::string ErrorText() const override;

    enum class Result { complete, incomplete, error };
    // Matches `input` against the picture, applying its case changes; with
    // `autoFill`, literal characters that come next are added.
    Result Picture(std::string& input, bool autoFill) const;

private:
    std::string picture_;
    bool autoFill_;
};

}  // namespace lorven::tv
