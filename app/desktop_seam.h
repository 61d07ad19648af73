// The desktop's side of the seam between a format run and the user: the
// message box, the capitalization input box and the progress window.
#pragma once

#include "support/user_seam.h"

namespace lorven {
namespace tv {
class TApplication;
}
class ProgressWindow;

class DesktopSeam : public UserSeam {
public:
    DesktopSeam(tv::TApplication& app, ProgressWindow& progress) : app_(app), progress_(progress) {}

    uint16_t MessageBox(std::string_view text, uint16_t options) override;
    uint16_t InputBox(const std::string& title, const std::string& labelText, std::string& answer,
                      int limit) override;
    void ShowProgressLine(int32_t lineNo) override;

private:
    tv::TApplication& app_;
    ProgressWindow& progress_;
};

}  // namespace lorven
