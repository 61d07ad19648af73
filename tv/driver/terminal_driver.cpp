// The terminal driver: the event loop's wait (poll on the terminal and the
// signal pipe), resizes, redraws after a stop, and flushes.
#include "tv/driver/terminal_driver.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "tv/driver/terminal_session.h"

namespace lorven::tv {
namespace {

ColorMode ColorModeFromEnvironment() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor != nullptr && *noColor != '\0' ? ColorMode::Monochrome : ColorMode::Color16;
}

int MillisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

}  // namespace

std::unique_ptr<TerminalDriver> TerminalDriver::Open(std::string& error) {
    auto session = TerminalSession::Open(error);
    if (!session) return nullptr;
    auto driver = std::unique_ptr<TerminalDriver>(new TerminalDriver(std::move(session), ColorModeFromEnvironment()));
    driver->session_->Enter();
    return driver;
}

TerminalDriver::TerminalDriver(std::unique_ptr<TerminalSession> session, ColorMode mode)
    : session_(std::move(session)), writer_(session_->Size().x, session_->Size().y, mode), lastTick_(Clock::now()) {}

TerminalDriver::~TerminalDriver() = default;

void TerminalDriver::Flush() {
    takeWake();
    // Drawing waits while the terminal belongs to the shell; the back buffer
    // keeps the frame for the redraw on return.
    if (!session_->Entered()) return;
    if (redrawPending_) {
        writer_.Invalidate();
        redrawPending_ = false;
    }
    session_->Write(writer_.Render());
}

void TerminalDriver::SetCursor(int x, int y, bool visible) { writer_.SetCursor(x, y, visible); }

bool TerminalDriver::GetEvent(TEvent& event, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool polled = false;
    while (true) {
        takeWake();
        if (redrawPending_) Flush();
        if (resizePending_) applyResize();
        advanceClock();
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        int wait = timeoutMs < 0 ? -1 : std::max(MillisecondsBetween(Clock::now(), deadline), 0);
        if (polled && wait == 0) return false;
        const int inputWait = input_.nextTimeoutMs();
        if (inputWait >= 0) wait = wait < 0 ? inputWait : std::min(wait, inputWait);
        pollfd fds[2] = {{session_->InputFd(), POLLIN, 0}, {session_->WakeFd(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, wait);
        polled = true;
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) readInput();
    }
}

void TerminalDriver::Suspend() { session_->Leave(); }

void TerminalDriver::Resume() {
    session_->Enter();
    resizePending_ = true;
    writer_.Invalidate();
    Flush();
}

void TerminalDriver::takeWake() {
    const TerminalSession::Wake wake = session_->TakeWake();
    // The size may also have changed while the program was stopped.
    resizePending_ = resizePending_ || wake.resized || wake.continued;
    redrawPending_ = redrawPending_ || wake.continued;
}

void TerminalDriver::applyResize() {
    resizePending_ = false;
    const TPoint size = session_->Size();
    if (size.x == writer_.Width() && size.y == writer_.Height()) return;
    writer_.Resize(size.x, size.y);
    TEvent ev;
    ev.what = evCommand;
    ev.message.command = cmScreenResized;
    events_.push_back(ev);
}

void TerminalDriver::advanceClock() {
    const auto now = Clock::now();
    const int elapsed = MillisecondsBetween(lastTick_, now);
    if (elapsed <= 0) return;
    lastTick_ += std::chrono::milliseconds(elapsed);
    queue(input_.tick(elapsed));
}

void TerminalDriver::readInput() {
    char buffer[4096];
    const ssize_t n = ::read(session_->InputFd(), buffer, sizeof buffer);
    if (n > 0) {
        advanceClock();  // the Esc delay counts from this read
        queue(input_.feed(std::string_view(buffer, static_cast<size_t>(n))));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone: end as a hangup would; where hangups are
        // ignored, with status 1, as there is nothing left to read.
        raise(SIGHUP);
        std::exit(EXIT_FAILURE);
    }
}

void TerminalDriver::queue(std::vector<TEvent> events) {
    for (TEvent& ev : events) {
        if ((ev.what & evMouse) != 0) {
            ev.mouse.where.x = std::min(ev.mouse.where.x, writer_.Width() - 1);
            ev.mouse.where.y = std::min(ev.mouse.where.y, writer_.Height() - 1);
        }
        events_.push_back(ev);
    }
}

}  // namespace lorven::tv
