// Dialog keys and the commands that end a modal dialog.
#include "tv/dialog.h"

namespace lorven::tv {

TDialog::TDialog(const TRect& bounds, std::string aTitle) : TWindow(bounds, std::move(aTitle), wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const { return DialogPalette(); }

uint16_t TDialog::Execute() {
    const uint16_t result = TWindow::Execute();
    // Sent once the modal loop has returned, so the controls hold their final contents; a
    // cancelled dialog records nothing.
    if (result != cmCancel) Message(this, evBroadcast, cmRecordHistory, nullptr);
    return result;
}

void TDialog::HandleEvent(TEvent& event) {
    // The controls see the event first. Only a key they leave unused is turned into a command
    // below.
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown) {
        TEvent turned;
        if (event.keyDown.keyCode == kbEsc) {
            turned.what = evCommand;
            turned.message.command = cmCancel;
        } else if (event.keyDown.keyCode == kbEnter) {
            turned.what = evBroadcast;
            turned.message.command = cmDefault;
        } else {
            return;
        }
        // The turned event is queued rather than handled here, so it passes through the normal
        // dispatch: Esc comes back as cmCancel and reaches the switch below.
        PutEvent(turned);
        ClearEvent(event);
    } else if (event.what == evCommand) {
        switch (event.message.command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
            case cmAll:
                // A dialog that is not modal has no loop to end, so the command stays uncleared.
                if (state & sfModal) {
                    EndModal(event.message.command);
                    ClearEvent(event);
                }
                break;
            default: break;
        }
    }
}

// Cancelling skips the controls' own checks, so a dialog can be left while a line holds invalid
// input.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

}  // namespace lorven::tv
