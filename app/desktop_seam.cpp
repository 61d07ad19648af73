// The desktop's answers to a format run: boxes on the desktop and the
// progress window's line counter.
#include "app/desktop_seam.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/progress_window.h"
#include "support/commands.h"
#include "tv/application.h"

namespace lorven {

uint16_t DesktopSeam::MessageBox(std::string_view text, uint16_t options) {
    return app_.MessageBox(std::string(text), options);
}

uint16_t DesktopSeam::InputBox(const std::string& title, const std::string& labelText, std::string& answer,
                               int limit) {
    if (app_.DeskTop() == nullptr) return cmCancel;
    return lorven::InputBox(*app_.DeskTop(), title, labelText, answer, limit);
}

void DesktopSeam::ShowProgressLine(int32_t lineNo) { progress_.ShowProgressLine(lineNo); }

}  // namespace lorven
