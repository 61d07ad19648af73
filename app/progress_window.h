// The "WAIT" window in the middle of the desktop while a long file
// operation runs: the name being processed and, for a format run, the
// number of the source line being worked on.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lorven {
namespace tv {
class TApplication;
class TDialog;
class TStaticText;
}  // namespace tv

class ProgressWindow {
public:
    explicit ProgressWindow(tv::TApplication& app);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows the window at once, without a modal loop; a window still shown
    // is closed first.
    void Open(const std::string& name, bool lineCounter);
    // "Line# N" in the line label, when the window has one.
    void ShowLine(int32_t lineNo);
    void Close();
    bool Shown() const { return window_ != nullptr; }

private:
    void SetLineLabel(std::string text);

    tv::TApplication& app_;
    tv::TDialog* window_ = nullptr;
    tv::TStaticText* lineLabel_ = nullptr;
    std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace lorven
