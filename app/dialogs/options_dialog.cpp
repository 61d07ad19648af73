// The Options dialog: what a run adjusts, how capitals are set, separator
// lines, the two extensions, the indent step and the separator line.
#include "app/dialogs/options_dialog.h"

#include <memory>
#include <string>

#include "app/dialogs/record_dialog.h"
#include "engine/run_messages.h"
#include "settings/parameter_file.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/picture_validator.h"
#include "tv/radio_buttons.h"
#include "tv/range_validator.h"

namespace lorven {

namespace {
using tv::TRect;

// An extension: a dot and three letters, never empty (an empty save or
// backup extension would name the source's own stem, usually the compiled
// program).
class TExtensionValidator : public tv::TPXPictureValidator {
public:
    explicit TExtensionValidator(RunNotice empty) : TPXPictureValidator(".&&&", false), empty_(empty) {}

    bool IsValid(const std::string& input) const override {
        refusedEmpty_ = input.empty();
        return !refusedEmpty_ && TPXPictureValidator::IsValid(input);
    }
    std::string ErrorText() const override {
        return refusedEmpty_ ? NoticeText({empty_}) : TPXPictureValidator::ErrorText();
    }

private:
    RunNotice empty_;
    // The error box is asked for after IsValid refused the text: it names
    // the reason that check found.
    mutable bool refusedEmpty_ = false;
};

tv::TInputLine* ExtensionLine(const TRect& bounds, RunNotice empty) {
    return new tv::TInputLine(bounds, 4, std::make_unique<TExtensionValidator>(empty));
}

tv::TInputLine* NumberLine(const TRect& bounds, int maxLen, int32_t min, int32_t max) {
    return new tv::TInputLine(bounds, maxLen, std::make_unique<tv::TRangeValidator>(min, max));
}

// The data-carrying controls go in in the order of the record's fields;
// the labels are captions only and link to nothing.
tv::TDialog* MakeOptionsDialog() {
    auto* d = new tv::TDialog(TRect(20, 6, 60, 24), "Options");
    d->options |= tv::ofCentered;
    d->Insert(new tv::TCheckBoxes(TRect(3, 3, 18, 5), {"~S~pacing", "~C~apitals"}));
    d->Insert(new tv::TLabel(TRect(2, 2, 10, 3), "Adjust", nullptr));
    d->Insert(new tv::TRadioButtons(TRect(22, 3, 34, 5), {"~T~able", "~R~ules"}));
    d->Insert(new tv::TLabel(TRect(21, 2, 33, 3), "Capitals", nullptr));
    // One column wider than the classic layout, which cut the last letter
    // of "Break Lines"; the "Length" label still starts right after it.
    d->Insert(new tv::TCheckBoxes(TRect(3, 11, 19, 12), {"~B~reak Lines"}));
    d->Insert(ExtensionLine(TRect(25, 6, 31, 7), RunNotice::SaveExtensionEmpty));
    d->Insert(new tv::TLabel(TRect(2, 6, 24, 7), "Save File Extension", nullptr));
    d->Insert(ExtensionLine(TRect(25, 7, 31, 8), RunNotice::BackupExtensionEmpty));
    d->Insert(new tv::TLabel(TRect(2, 7, 24, 8), "Backup Extension   ", nullptr));
    d->Insert(new tv::TLabel(TRect(2, 9, 16, 10), "Indent Spaces", nullptr));
    d->Insert(NumberLine(TRect(25, 9, 28, 10), 1, 0, 9));
    d->Insert(new tv::TLabel(TRect(19, 11, 26, 12), "Length", nullptr));
    d->Insert(NumberLine(TRect(27, 11, 32, 12), 3, 5, 127));
    d->Insert(new tv::TLabel(TRect(19, 13, 26, 14), "Filler", nullptr));
    d->Insert(new tv::TInputLine(TRect(27, 13, 30, 14), 1));
    d->Insert(new tv::TButton(TRect(15, 15, 25, 17), "~O~k", cmOK, tv::bfDefault));
    d->Insert(new tv::TButton(TRect(28, 15, 38, 17), "Cancel", cmCancel, tv::bfNormal));
    return d;
}
}  // namespace

void OptionsDialog(tv::TDeskTop& desk, Settings& settings, const std::string& iniFileName, UserSeam& user) {
    if (ExecRecordDialog(desk, MakeOptionsDialog(), settings.Options)) SaveParameters(settings, iniFileName, user);
}

}  // namespace lorven
