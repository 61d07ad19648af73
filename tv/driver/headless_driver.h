// A screen driver without a terminal: a fixed grid of cells in memory and
// a scripted queue of events, for tests that type, click and read rows.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "tv/driver/screen_driver.h"

namespace lorven::tv {

class HeadlessDriver : public ScreenDriver {
public:
    HeadlessDriver(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::vector<TScreenCell>& Cells() override { return cells_; }
    void Flush() override { ++flushes_; }
    void SetCursor(int x, int y, bool visible) override;
    // Takes the next scripted entry. An idle entry, or an empty queue with
    // a zero timeout, gives no event. Waiting on an empty queue throws
    // std::runtime_error, so a script that runs dry fails instead of hanging.
    bool GetEvent(TEvent& event, int timeoutMs) override;
    void Suspend() override {}
    void Resume() override {}

    // Script entries, taken in order.
    void PushEvent(const TEvent& event);
    void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
    void PushText(const std::string& text);  // one key per character
    void PushMouse(uint16_t what, int x, int y, uint8_t buttons = mbLeftButton);
    void PushClick(int x, int y);        // press and release
    void PushDoubleClick(int x, int y);  // a click, then a second press and release
    void PushDrag(int fromX, int fromY, int toX, int toY);
    void PushCommand(uint16_t command);
    void PushIdle();
    // Resizes the grid when reached and delivers cmScreenResized.
    void PushResize(int width, int height);
    // Runs `action` when reached (the screen is drawn by then), for checks
    // in the middle of a modal loop.
    void PushAction(std::function<void()> action);

    // Drops what is left of the script, such as an unused fallback Esc.
    void Discard() { queue_.clear(); }
    // Row y as code page 437 bytes.
    std::string Row(int y) const;
    std::string Text(int x, int y, int length) const;
    const TScreenCell& At(int x, int y) const;
    TPoint CursorPos() const { return cursor_; }
    bool CursorVisible() const { return cursorVisible_; }
    int Flushes() const { return flushes_; }

private:
    struct Idle {};
    struct Resize {
        int width;
        int height;
    };
    using Entry = std::variant<TEvent, Idle, Resize, std::function<void()>>;

    int width_;
    int height_;
    std::vector<TScreenCell> cells_;
    std::deque<Entry> queue_;
    TPoint cursor_;
    bool cursorVisible_ = false;
    int flushes_ = 0;
};

}  // namespace lorven::tv
