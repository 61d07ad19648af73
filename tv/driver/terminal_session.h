// The terminal session: raw mode and the screen modes the driver needs, and
// their exact reverse on every way out (normal end, std::exit, every signal
// whose default action ends the program, Ctrl-Z), with signals reported
// through a self-pipe.
#pragma once

#include <termios.h>

#include <csignal>
#include <memory>
#include <string>
#include <string_view>

#include "tv/events.h"

namespace lorven::tv {

// A signal the session took over, and its action before.
struct SavedAction {
    int signal = 0;
    struct sigaction action {};
};

// What the signal handlers share with the session; they may touch nothing else.
struct SessionSignalState {
    int inFd = 0;
    int outFd = 1;
    int wakeWriteFd = -1;
    termios saved{};
    termios raw{};
    volatile sig_atomic_t entered = 0;  // the terminal is in our modes
    volatile sig_atomic_t wanted = 0;   // it should be, whenever we are in the foreground
    // The actions before ours, put back when the session closes; a fatal
    // signal calls the previous handler of its signal. Each signal at most once.
    SavedAction previous[NSIG];
    int previousCount = 0;
};

class TerminalSession {
public:
    // Null, with ERROR saying why, when standard input or output is not a
    // terminal, TERM is "dumb", or another session is open.
    static std::unique_ptr<TerminalSession> Open(std::string& error);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Raw mode, alternate screen, cursor and autowrap off, mouse on.
    void Enter();
    // The exact reverse, and the saved terminal modes.
    void Leave();

    // False while suspended, or while continued in the background.
    bool Entered() const { return state_.entered != 0; }
    int InputFd() const { return state_.inFd; }
    // Readable when a signal handler reported something.
    int WakeFd() const { return wakeReadFd_; }

    struct Wake {
        bool resized = false;    // SIGWINCH
        bool continued = false;  // back from a stop: the screen must be redrawn
    };
    // What the handlers reported since the last call.
    Wake TakeWake();

    // The window size; 80 by 25 when the terminal does not say.
    TPoint Size() const;
    // Writes all of BYTES (one write unless the terminal takes less).
    void Write(std::string_view bytes) const;

private:
    TerminalSession(int wakeReadFd, int wakeWriteFd, const termios& saved);
    void InstallHandlers();
    void RestoreHandlers();

    SessionSignalState state_;
    int wakeReadFd_;
};

}  // namespace lorven::tv
