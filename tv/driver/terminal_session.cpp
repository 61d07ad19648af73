// The terminal session: termios raw mode, the enter and leave sequences, and
// the signal handlers that restore the terminal before the program stops.
#include "tv/driver/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lorven::tv {
namespace {

// Alternate screen, cursor off, autowrap off, mouse press/release, drag and
// SGR reports; leaving undoes them in the reverse order.
constexpr std::string_view kEnterSequence =
    "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[0m\x1b[2J";
constexpr std::string_view kLeaveSequence = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?7h\x1b[?25h\x1b[0m\x1b[?1049l";

constexpr char kWakeResize = 'w';
constexpr char kWakeContinue = 'c';

// Every signal whose default action ends the program (terminate or core);
// the real-time signals, which all do, are taken as a range besides these.
constexpr int kFatalSignals[] = {
    SIGHUP,
    SIGINT,
    SIGQUIT,
    SIGILL,
    SIGTRAP,
    SIGABRT,
    SIGBUS,
    SIGFPE,
    SIGUSR1,
    SIGSEGV,
    SIGUSR2,
    SIGPIPE,
    SIGALRM,
    SIGTERM,
    SIGXCPU,
    SIGXFSZ,
    SIGVTALRM,
    SIGPROF,
    SIGSYS,
#ifdef __linux__
    // Linux ends the program on these too.
    SIGSTKFLT,
    SIGPOLL,
    SIGPWR,
#endif
};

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

// The steps below are async-signal-safe: write, tcsetattr, sigaction,
// sigprocmask, raise.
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

// The action that runs HANDLER with FLAGS, SIGTTOU blocked meanwhile.
struct sigaction HandlerAction(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTTOU);
    action.sa_flags = flags;
    return action;
}

void SetHandler(int sig, void (*handler)(int), int flags) {
    const struct sigaction action = HandlerAction(handler, flags);
    sigaction(sig, &action, nullptr);
}

// Sends SIG to this thread with its default action and unblocked, so that
// the action (stop, or end with a core where the signal makes one) happens
// before raise returns.
void RaiseWithDefaultAction(int sig) {
    SetHandler(sig, SIG_DFL, 0);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(sig);
}

bool IsFunction(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return action.sa_sigaction != nullptr;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

// Runs the handler SIG had before the session took it, when that was a
// function, so that the program's own clean-up (temporary files) still runs.
void CallPrevious(const SessionSignalState& s, int sig, siginfo_t* info, void* context) {
    for (int i = 0; i < s.previousCount; ++i) {
        const struct sigaction& action = s.previous[i].action;
        if (s.previous[i].signal != sig || !IsFunction(action)) continue;
        if ((action.sa_flags & SA_SIGINFO) != 0) action.sa_sigaction(sig, info, context);
        else action.sa_handler(sig);
    }
}

// Installed with every signal blocked, so nothing else runs meanwhile (a
// SIGPIPE from writing the leave sequence to a closed output stays pending:
// the write just fails), and with SA_RESETHAND, so a fault in here ends the
// program. The
// end is the signal's own, also after a previous handler that returned;
// from a real fault the signal would come again on the faulting instruction
// anyway.
void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    if (activeState != nullptr) {
        LeaveTerminal(*activeState);
        CallPrevious(*activeState, sig, info, context);
    }
    RaiseWithDefaultAction(sig);
}

struct sigaction FatalAction() {
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    return action;
}

void OnContinueSignal(int) {
    if (activeState != nullptr && activeState->wanted) EnterTerminal(*activeState);
    Wake(kWakeContinue);
}

void OnStopSignal(int) {
    const int savedErrno = errno;
    // The shell may take the terminal back before this handler is done (when
    // other processes of the job stop first); SIGTTOU is blocked while it
    // runs so the modes are restored all the same.
    if (activeState != nullptr) LeaveTerminal(*activeState);
    // Stop for real, then come back here on SIGCONT.
    RaiseWithDefaultAction(SIGTSTP);
    SetHandler(SIGTSTP, OnStopSignal, SA_RESTART);
    OnContinueSignal(0);
    errno = savedErrno;
}

void OnResizeSignal(int) { Wake(kWakeResize); }

// std::exit and a return from main run this before the process ends.
void RestoreAtExit() {
    if (activeState != nullptr) LeaveTerminal(*activeState);
}

termios MakeRaw(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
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

TerminalSession::TerminalSession(int wakeReadFd, int wakeWriteFd, const termios& saved) : wakeReadFd_(wakeReadFd) {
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
    // The previous action is saved before ours is in place, so that a fatal
    // signal arriving at once finds it.
    auto install = [this](int sig, const struct sigaction& action, bool keepIgnored) {
        SavedAction& slot = state_.previous[state_.previousCount];
        sigaction(sig, nullptr, &slot.action);
        const bool ignored = (slot.action.sa_flags & SA_SIGINFO) == 0 && slot.action.sa_handler == SIG_IGN;
        if (keepIgnored && ignored) return;
        slot.signal = sig;
        ++state_.previousCount;
        sigaction(sig, &action, nullptr);
    };
    // A signal that would stop or end the program and was ignored when the
    // session opened (SIGHUP under nohup, SIGINT in a background job, SIGPIPE
    // the program itself ignores) stays ignored.
    const struct sigaction fatal = FatalAction();
    for (int sig : kFatalSignals) install(sig, fatal, true);
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, fatal, true);
#endif
    install(SIGTSTP, HandlerAction(OnStopSignal, SA_RESTART), true);
    install(SIGCONT, HandlerAction(OnContinueSignal, SA_RESTART), false);
    install(SIGWINCH, HandlerAction(OnResizeSignal, SA_RESTART), false);
}

void TerminalSession::RestoreHandlers() {
    // Newest first; each stays findable by the fatal handler until it is back.
    while (state_.previousCount > 0) {
        const SavedAction& slot = state_.previous[state_.previousCount - 1];
        sigaction(slot.signal, &slot.action, nullptr);
        --state_.previousCount;
    }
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
    if (ioctl(state_.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return {ws.ws_col, ws.ws_row};
    return {80, 25};
}

void TerminalSession::Write(std::string_view bytes) const { WriteAll(state_.outFd, bytes); }

}  // namespace lorven::tv
