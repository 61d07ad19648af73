// The in-memory screen and scripted event queue used by tests.
#include "tv/driver/headless_driver.h"

#include <stdexcept>

namespace lorven::tv {

HeadlessDriver::HeadlessDriver(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width * height)) {}

void HeadlessDriver::SetCursor(int x, int y, bool visible) {
    cursor_ = {x, y};
    cursorVisible_ = visible;
}

bool HeadlessDriver::GetEvent(TEvent& event, int timeoutMs) {
    while (!queue_.empty()) {
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        if (auto* e = std::get_if<TEvent>(&entry)) {
            event = *e;
            return true;
        }
        if (std::holds_alternative<Idle>(entry)) return false;
        if (auto* r = std::get_if<Resize>(&entry)) {
            width_ = r->width;
            height_ = r->height;
            cells_.assign(static_cast<size_t>(width_ * height_), TScreenCell{});
            event = TEvent{};
            event.what = evCommand;
            event.message.command = cmScreenResized;
            return true;
        }
        std::get<std::function<void()>>(entry)();
    }
    if (timeoutMs == 0) return false;
    throw std::runtime_error("headless event script ran out while a loop waited for input");
}

void HeadlessDriver::PushEvent(const TEvent& event) { queue_.emplace_back(event); }

void HeadlessDriver::PushKey(uint16_t keyCode, uint8_t shiftState) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = shiftState;
    PushEvent(e);
}

void HeadlessDriver::PushText(const std::string& text) {
    for (char c : text) PushKey(static_cast<uint8_t>(c));
}

void HeadlessDriver::PushMouse(uint16_t what, int x, int y, uint8_t buttons) {
    TEvent e;
    e.what = what;
    e.mouse.where = {x, y};
    e.mouse.buttons = what == evMouseUp ? 0 : buttons;
    PushEvent(e);
}

void HeadlessDriver::PushClick(int x, int y) {
    PushMouse(evMouseDown, x, y);
    PushMouse(evMouseUp, x, y);
}

void HeadlessDriver::PushDoubleClick(int x, int y) {
    PushClick(x, y);
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = {x, y};
    e.mouse.buttons = mbLeftButton;
    e.mouse.doubleClick = true;
    PushEvent(e);
    PushMouse(evMouseUp, x, y);
}

void HeadlessDriver::PushDrag(int fromX, int fromY, int toX, int toY) {
    PushMouse(evMouseDown, fromX, fromY);
    PushMouse(evMouseMove, toX, toY);
    PushMouse(evMouseUp, toX, toY);
}

void HeadlessDriver::PushCommand(uint16_t command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    PushEvent(e);
}

void HeadlessDriver::PushIdle() { queue_.emplace_back(Idle{}); }

void HeadlessDriver::PushResize(int width, int height) { queue_.emplace_back(Resize{width, height}); }

void HeadlessDriver::PushAction(std::function<void()> action) { queue_.emplace_back(std::move(action)); }

std::string HeadlessDriver::Row(int y) const { return Text(0, y, width_); }

std::string HeadlessDriver::Text(int x, int y, int length) const {
    std::string s;
    for (int i = x; i < x + length && i < width_; ++i) s += static_cast<char>(At(i, y).ch);
    return s;
}

const TScreenCell& HeadlessDriver::At(int x, int y) const { return cells_.at(static_cast<size_t>(y * width_ + x)); }

}  // namespace lorven::tv
