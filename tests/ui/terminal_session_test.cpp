// Tests of the terminal session's signal handling, each in a child process on
// a pseudo-terminal of its own: the handlers the program had before still
// run, ignored signals stay ignored, real faults and a closed output end the
// program by their signal with the terminal restored, and closing the
// session puts every action back.
#include "tv/driver/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "tv/driver/terminal_driver.h"

namespace lorven::tv {
namespace {

// Parts of the leave sequence: alternate screen left, cursor shown, mouse off.
constexpr const char* kLeaveParts[] = {"\x1b[?1049l", "\x1b[?25h", "\x1b[?1000l"};

struct ChildRun {
    std::string output;          // all the child wrote on the terminal
    int status = 0;              // as waitpid reports it
    bool modesRestored = false;  // the terminal modes at the end are those at the start
};

void Drain(int fd, std::string& into) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<size_t>(n));
}

// Runs BODY in a child whose standard input and output are a new
// pseudo-terminal it controls, and waits for the child to end. When the
// child has written HANG_UP_AFTER, the terminal goes away (the far end closes).
ChildRun RunOnTerminal(const std::function<void()>& body, const std::string& hangUpAfter = "") {
    ChildRun run;
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return run;
    }
    const std::string slaveName = ptsname(master);
    // The parent's own end, to read the modes after the child is gone.
    const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    termios before{};
    tcgetattr(slave, &before);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int tty = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal now
        dup2(tty, STDIN_FILENO);
        dup2(tty, STDOUT_FILENO);
        for (int fd : {master, slave, tty})
            if (fd > STDOUT_FILENO) ::close(fd);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        setenv("TERM", "xterm", 1);
        // A child that hangs ends by SIGALRM instead of stalling the tests.
        alarm(20);
        body();
        _exit(0);
    }
    while (waitpid(pid, &run.status, WNOHANG) != pid) {
        pollfd ready{master, POLLIN, 0};
        poll(&ready, 1, 20);
        if (master >= 0) Drain(master, run.output);
        if (master >= 0 && !hangUpAfter.empty() && run.output.find(hangUpAfter) != std::string::npos) {
            ::close(master);
            master = -1;
        }
    }
    termios after{};
    tcgetattr(slave, &after);
    run.modesRestored = std::memcmp(&before, &after, sizeof before) == 0;
    ::close(slave);
    if (master >= 0) {
        Drain(master, run.output);
        ::close(master);
    }
    return run;
}

// In the child: async-signal-safe output on the terminal.
void Say(const char* text) { [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, text, std::strlen(text)); }

// In the child: the session open and the terminal in its modes, or the
// child ends with status 90.
std::unique_ptr<TerminalSession> OpenEntered() {
    std::string error;
    std::unique_ptr<TerminalSession> session = TerminalSession::Open(error);
    if (!session) _exit(90);
    session->Enter();
    if (!session->Entered()) _exit(90);
    return session;
}

void SetAction(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return std::string("ended by ") + strsignal(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

std::string Printable(const std::string& bytes) {
    std::string out;
    for (char c : bytes) out += c == '\x1b' ? std::string("ESC") : std::string(1, c);
    return out;
}

void ExpectLeft(const ChildRun& run, const std::string& label) {
    for (const char* part : kLeaveParts)
        EXPECT_NE(run.output.find(part), std::string::npos) << label << ": no leave sequence";
    EXPECT_TRUE(run.modesRestored) << label << ": the terminal modes were not restored";
}

// The previous handlers say that they ran and whether the terminal was back
// in its own (canonical) mode by then.
void SayRan(const char* who) {
    termios now{};
    tcgetattr(STDIN_FILENO, &now);
    Say(who);
    Say((now.c_lflag & ICANON) != 0 ? " ran on the restored terminal\n" : " ran on a raw terminal\n");
}
void PlainHandler(int) { SayRan("plain"); }
void InfoHandler(int sig, siginfo_t* info, void*) {
    SayRan(info != nullptr && info->si_signo == sig ? "siginfo" : "siginfo without its info");
}
// The usual clean-up handler: its work, then the signal's own end.
void ReRaisingHandler(int sig) {
    SayRan("re-raising");
    signal(sig, SIG_DFL);
    raise(sig);
}
void ExitingHandler(int) {
    SayRan("exiting");
    _exit(5);
}

struct ChainCase {
    const char* who;
    int signal;
    void (*install)(int sig);
    int exitStatus;  // -1: ends by the signal
};

const ChainCase kChainCases[] = {
    {"plain", SIGTERM, [](int sig) { SetAction(sig, PlainHandler); }, -1},
    {"siginfo", SIGUSR1,
     [](int sig) {
         struct sigaction action {};
         action.sa_sigaction = InfoHandler;
         sigemptyset(&action.sa_mask);
         action.sa_flags = SA_SIGINFO;
         sigaction(sig, &action, nullptr);
     },
     -1},
    {"re-raising", SIGINT, [](int sig) { SetAction(sig, ReRaisingHandler); }, -1},
    {"exiting", SIGHUP, [](int sig) { SetAction(sig, ExitingHandler); }, 5},
};

TEST(TerminalSessionTest, AHandlerInstalledBeforeTheSessionRunsAfterTheTerminalIsRestored) {
    for (const ChainCase& c : kChainCases) {
        const ChildRun run = RunOnTerminal([&c] {
            c.install(c.signal);
            std::unique_ptr<TerminalSession> session = OpenEntered();
            raise(c.signal);
            _exit(91);  // the signal did not end the child
        });
        const std::string label = std::string(c.who) + " handler of " + strsignal(c.signal);
        ExpectLeft(run, label);
        EXPECT_NE(run.output.find(std::string(c.who) + " ran on the restored terminal"), std::string::npos)
            << label << ": the previous handler did not run after the restore; output:\n"
            << Printable(run.output);
        const bool expected = c.exitStatus < 0 ? WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal
                                               : WIFEXITED(run.status) && WEXITSTATUS(run.status) == c.exitStatus;
        EXPECT_TRUE(expected) << label << ": " << Describe(run.status);
    }
}

TEST(TerminalSessionTest, SignalsIgnoredWhenTheSessionOpensStayIgnored) {
    for (int sig : {SIGHUP, SIGINT, SIGPIPE, SIGUSR1, SIGTSTP}) {
        const ChildRun run = RunOnTerminal([sig] {
            SetAction(sig, SIG_IGN);
            std::unique_ptr<TerminalSession> session = OpenEntered();
            struct sigaction now {};
            sigaction(sig, nullptr, &now);
            if (now.sa_handler != SIG_IGN) _exit(92);
            raise(sig);
            if (!session->Entered()) _exit(93);
        });
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << strsignal(sig) << ": " << Describe(run.status)
            << " (92: a handler was installed, 93: the terminal was left)";
    }
}

struct FaultCase {
    int signal;
    void (*fault)();
};

const FaultCase kFaultCases[] = {
    {SIGSEGV,
     [] {
         void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         [[maybe_unused]] volatile char c = *static_cast<volatile char*>(page);
     }},
    {SIGBUS,
     [] {
         // A page past the end of an empty file.
         FILE* file = std::tmpfile();
         void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fileno(file), 0);
         [[maybe_unused]] volatile char c = *static_cast<volatile char*>(page);
     }},
};

// A fault comes back on the faulting instruction when its handler returns:
// the program must end by it all the same, not loop.
TEST(TerminalSessionTest, ARealFaultRestoresTheTerminalAndEndsTheProgramByItsSignal) {
    for (const FaultCase& c : kFaultCases) {
        const ChildRun run = RunOnTerminal([&c] {
            SetAction(c.signal, SIG_DFL);  // no sanitizer report in between
            std::unique_ptr<TerminalSession> session = OpenEntered();
            c.fault();
            _exit(91);
        });
        ExpectLeft(run, strsignal(c.signal));
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal)
            << strsignal(c.signal) << ": " << Describe(run.status);
    }
}

// Writing to a closed output raises SIGPIPE, and so does writing the leave
// sequence there: the handler must not loop or hang on it.
TEST(TerminalSessionTest, WritingToAClosedOutputEndsTheProgramBySigpipeWithTheModesRestored) {
    const ChildRun run = RunOnTerminal([] {
        std::unique_ptr<TerminalSession> session = OpenEntered();
        int fds[2];
        if (pipe(fds) != 0) _exit(94);
        ::close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        session->Write("x");
        _exit(91);
    });
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE) << Describe(run.status);
    EXPECT_TRUE(run.modesRestored);
}

TEST(TerminalSessionTest, ClosingTheSessionPutsEveryPreviousActionBack) {
    const ChildRun run = RunOnTerminal([] {
        SetAction(SIGTERM, PlainHandler, SA_RESTART);
        SetAction(SIGPIPE, SIG_IGN);
        OpenEntered().reset();
        struct sigaction now {};
        sigaction(SIGTERM, nullptr, &now);
        if (now.sa_handler != PlainHandler || (now.sa_flags & SA_RESTART) == 0) _exit(1);
        sigaction(SIGPIPE, nullptr, &now);
        if (now.sa_handler != SIG_IGN) _exit(2);
        for (int sig : {SIGUSR2, SIGSEGV, SIGTSTP, SIGCONT, SIGWINCH}) {
            sigaction(sig, nullptr, &now);
            // SIGSEGV may carry the sanitizer's handler, never ours.
            if (sig != SIGSEGV && now.sa_handler != SIG_DFL) _exit(3);
            if ((now.sa_flags & SA_RESETHAND) != 0) _exit(4);
        }
    });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << Describe(run.status) << " (1: SIGTERM, 2: SIGPIPE, 3 and 4: one left to default)";
    ExpectLeft(run, "closed session");
}

// With hangups ignored, a terminal that goes away must still end the
// program rather than leave it reading nothing forever.
TEST(TerminalSessionTest, AProgramIgnoringHangupsEndsWhenItsTerminalGoesAway) {
    const ChildRun run = RunOnTerminal(
        [] {
            SetAction(SIGHUP, SIG_IGN);
            std::string error;
            std::unique_ptr<TerminalDriver> driver = TerminalDriver::Open(error);
            if (!driver) _exit(90);
            TEvent ev;
            while (true) driver->GetEvent(ev, -1);
        },
        "\x1b[?1049h");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == EXIT_FAILURE) << Describe(run.status);
}

}  // namespace
}  // namespace lorven::tv
