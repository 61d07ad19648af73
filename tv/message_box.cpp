// A minimal modal message box built from a dialog, a static text and buttons.
#include "tv/message_box.h"

#include <array>

#include "tv/application.h"
#include "tv/button.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace lorven::tv {

namespace {

// Assembles a modal dialog from a text and a bit mask, runs it and returns the command that ended
// it. MessageBox goes from a view to its application, while DefaultMessageBox centres a fixed size
// on the desktop and leaves the rest to MessageBoxRect. The two low option bits pick the title, so
// the order of the titles matters.
constexpr std::array<const char*, 4> kTitles = {"Warning", "Error", "Information", "Confirm"};
// In the order of their bits from mfYesButton up.
constexpr std::array<const char*, 5> kButtonTexts = {"~Y~es", "~N~o", "O~K~", "Cancel", "~A~ll"};
// Runs parallel to kButtonTexts: one index gives the label, the command and the option bit, so the
// two arrays must change together.
constexpr std::array<uint16_t, 5> kButtonCommands = {cmYes, cmNo, cmOK, cmCancel, cmAll};

constexpr bool HasButton(uint16_t options, size_t i) { return (options & (unsigned{mfYesButton} << i)) != 0; }

}  // namespace

uint16_t MessageBox(TView& context, const std::string& text, uint16_t options) {
    TApplication* app = context.Application();
    if (app == nullptr) return cmCancel;
    return app->MessageBox(text, options);
}

uint16_t MessageBoxRect(TDeskTop& desk, const TRect& bounds, const std::string& text, uint16_t options) {
    const int width = bounds.b.x - bounds.a.x;
    const int height = bounds.b.y - bounds.a.y;
    auto* dialog = new TDialog(bounds, kTitles[options & 0x3]);
    dialog->Insert(new TStaticText(TRect(3, 2, width - 2, height - 3), text));
    int count = 0;
    for (size_t i = 0; i < kButtonTexts.size(); ++i) count += HasButton(options, i) ? 1 : 0;
    // The last button has no gap after it, hence the - 2. Two buttons in a box 40 wide take 22
    // columns and start at x = 9.
    int x = (width - (12 * count - 2)) / 2;
    for (size_t i = 0; i < kButtonTexts.size(); ++i) {
        if (!HasButton(options, i)) continue;
        dialog->Insert(
            new TButton(TRect(x, height - 3, x + 10, height - 1), kButtonTexts[i], kButtonCommands[i], bfNormal));
        x += 12;
    }
    dialog->SelectNext(false);
    const uint16_t result = desk.ExecView(dialog);
    // ExecView returns just a command, so the dialog allocated above is released here.
    delete dialog;
    return result;
}

uint16_t DefaultMessageBox(TApplication& app, const std::string& text, uint16_t options) {
    TDeskTop* desk = app.DeskTop();
    if (desk == nullptr) return cmCancel;
    constexpr int kWidth = 40;
    constexpr int kHeight = 9;
    TRect r(0, 0, kWidth, kHeight);
    r.Move((desk->size.x - kWidth) / 2, (desk->size.y - kHeight) / 2);
    return MessageBoxRect(*desk, r, text, options);
}

}  // namespace lorven::tv
