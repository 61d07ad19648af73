// The terminal driver: the screen driver for a real terminal, built from the
// session (modes and signals), the input parser and the output writer.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "tv/driver/screen_driver.h"
#include "tv/driver/terminal_input.h"
#include "tv/driver/terminal_writer.h"

namespace lorven::tv {

class TerminalSession;

class TerminalDriver : public ScreenDriver {
public:
    // Takes over the terminal; null, with ERROR saying why, when there is no
    // usable terminal (the program should print ERROR and exit with 1).
    static std::unique_ptr<TerminalDriver> Open(std::string& error);
    // Gives the terminal back as it was.
    ~TerminalDriver() override;

    int Width() const override { return writer_.Width(); }
    int Height() const override { return writer_.Height(); }
    std::vector<TScreenCell>& Cells() override { return writer_.Cells(); }
    void Flush() override;
    void SetCursor(int x, int y, bool visible) override;
    bool GetEvent(TEvent& event, int timeoutMs) override;
    void Suspend() override;
    void Resume() override;

private:
    using Clock = std::chrono::steady_clock;
    TerminalDriver(std::unique_ptr<TerminalSession> session, ColorMode mode);

    void takeWake();
    void applyResize();
    void advanceClock();
    void readInput();
    void queue(std::vector<TEvent> events);

    std::unique_ptr<TerminalSession> session_;
    TerminalInput input_;
    TerminalWriter writer_;
    std::deque<TEvent> events_;
    Clock::time_point lastTick_;
    bool resizePending_ = false;
    bool redrawPending_ = false;
};

}  // namespace lorven::tv
