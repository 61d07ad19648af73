// The terminal session: termios raw mode, the enter and leave sequences, and
// the signal handlers that restore the terminal before the program stops.
#include "tv/driver/terminal_session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lorven::tv {
namespace {

// Alternate screen, cursor off, autowrap off, mouse press/release, drag and
// SGR reports; leaving undoes them in the reverse order.
constexpr std::string_view kEnterSequence =
    "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[0m\x1b[2J";
constexpr std::string_view kLeaveSequence =
    "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?7h\x1b[?25h\x1b[0m\x1b[?1049l";

constexpr char kWakeResize = 'w';
constexpr char kWakeContinue = 'c';

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

// Signal handlers and the exit hook can reach only static storage: this
// points at the one open session's shared state, and is null otherwise.
SessionSignalState* activeState = nullptr;

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// The steps below are async-signal-safe: write, tcsetattr, sigaction, raise.
void LeaveTerminal(SessionSignalState& s) {
    if (!s.entered) return;
    WriteAll(s.outFd, kLeaveSequence);
    tcsetattr(s.inFd, TCSADRAIN, &s.saved);
    s.entered = 0;
}

// Only a program in the foreground takes the terminal; one continued in the
// background enters when it is brought to the foreground (SIGCONT again).
void EnterTerminal(SessionSignalState& s) {
    if (s.entered || tcgetpgrp(s.inFd) != getpgrp()) return;
    tcsetattr(s.inFd, TCSADRAIN, &s.raw);
    WriteAll(s.outFd, kEnterSequence);
    s.entered = 1;
}

void Wake(char what) {
    if (activeState != nullptr) {
        const int saved = errno;
        [[maybe_unused]] ssize_t n = ::write(activeState->wakeWriteFd, &what, 1);
        errno = saved;
    }
}

void OnFatalSignal(int sig) {
    // The handler was installed with SA_RESETHAND: re-raising ends the
    // program the way the signal would have.
    if (activeState != nullptr) LeaveTerminal(*activeState);
    raise(sig);
}

void OnContinueSignal(int) {
    if (activeState != nullptr && activeState->wanted) EnterTerminal(*activeState);
    Wake(kWakeContinue);
}

void SetHandler(int sig, void (*handler)(int), int flags, struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTTOU);
    action.sa_flags = flags;
    sigaction(sig, &action, old);
}

void OnStopSignal(int) {
    const int savedErrno = errno;
    // The shell may take the terminal back before this handler is done (when
    // other processes of the job stop first); SIGTTOU is blocked while it
    // runs so the modes are restored all the same.
    if (activeState != nullptr) LeaveTerminal(*activeState);
    // Stop for real, with the default action, then come back here on SIGCONT.
    SetHandler(SIGTSTP, SIG_DFL, 0, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);
    SetHandler(SIGTSTP, OnStopSignal, SA_RESTART, nullptr);
    OnContinueSignal(0);
    errno = savedErrno;
}

void OnResizeSignal(int) { Wake(kWakeResize); }

// std::exit and a return from main run this before the process ends.
void RestoreAtExit() {
    if (activeState != nullptr) LeaveTerminal(*activeState);
}

termios MakeRaw(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // Signals stay on for Ctrl-Z only; Ctrl-C arrives as a key.
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_cc[VINTR] = _POSIX_VDISABLE;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::strcmp(term, "dumb") == 0) {
        error = "the terminal type \"dumb\" cannot show the screen";
        return nullptr;
    }
    if (activeState != nullptr) {
        error = "the terminal is already in use";
        return nullptr;
    }
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    static const bool exitHookInstalled = std::atexit(RestoreAtExit) == 0;
    (void)exitHookInstalled;
    return std::unique_ptr<TerminalSession>(new TerminalSession(fds[0], fds[1], saved));
}

TerminalSession::TerminalSession(int wakeReadFd, int wakeWriteFd, const termios& saved)
    : wakeReadFd_(wakeReadFd) {
    state_.inFd = STDIN_FILENO;
    state_.outFd = STDOUT_FILENO;
    state_.wakeWriteFd = wakeWriteFd;
    state_.saved = saved;
    state_.raw = MakeRaw(saved);
    activeState = &state_;
    InstallHandlers();
}

TerminalSession::~TerminalSession() {
    Leave();
    RestoreHandlers();
    activeState = nullptr;
    ::close(wakeReadFd_);
    ::close(state_.wakeWriteFd);
}

void TerminalSession::Enter() {
    state_.wanted = 1;
    EnterTerminal(state_);
}

void TerminalSession::Leave() {
    state_.wanted = 0;
    LeaveTerminal(state_);
}

void TerminalSession::InstallHandlers() {
    auto install = [this](int sig, void (*handler)(int), int flags) {
        SavedAction& slot = saved_.emplace_back();
        slot.signal = sig;
        SetHandler(sig, handler, flags, &slot.action);
    };
    for (int sig : kFatalSignals) install(sig, OnFatalSignal, SA_RESETHAND);
    install(SIGTSTP, OnStopSignal, SA_RESTART);
    install(SIGCONT, OnContinueSignal, SA_RESTART);
    install(SIGWINCH, OnResizeSignal, SA_RESTART);
}

void TerminalSession::RestoreHandlers() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        sigaction(it->signal, &it->action, nullptr);
    saved_.clear();
}

TerminalSession::Wake TerminalSession::TakeWake() {
    Wake wake;
    char buffer[64];
    ssize_t n;
    while ((n = ::read(wakeReadFd_, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == kWakeResize) wake.resized = true;
            if (buffer[i] == kWakeContinue) wake.continued = true;
        }
    }
    return wake;
}

TPoint TerminalSession::Size() const {
    winsize ws{};
    if (ioctl(state_.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return {ws.ws_col, ws.ws_row};
    return {80, 25};
}

void TerminalSession::Write(std::string_view bytes) const { WriteAll(state_.outFd, bytes); }

}  // namespace lorven::tv
