// POSIX implementation of files written whole: O_TMPFILE and linkat where
// the file system has them, a hidden temporary name elsewhere.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include "platform/file_names.h"

namespace lorven {

namespace {

// Read from /proc rather than by setting umask, which would race with
// files created by other threads; the program never changes its umask, so
// it is read once.
mode_t ReadNewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0644;
}

mode_t NewFileMode() {
    static const mode_t mode = ReadNewFileMode();
    return mode;
}

// The temporary names that exist at this moment, for the signal handler:
// fixed storage, since a handler may not allocate. A file that finds no
// free slot is still written; only a signal in its short named life could
// then leave it behind.
struct TempSlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> named{false};
    char path[PATH_MAX];
};
constexpr size_t kTempSlots = 64;
std::array<TempSlot, kTempSlots> tempSlots;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kCleanupSignals)];

void RemoveTemporaries() {
    for (TempSlot& slot : tempSlots)
        if (slot.named.load()) ::unlink(slot.path);
}

// Removes every temporary, then lets the signal do what it did before:
// the handler installed before this one runs, or the default action ends
// the program once this handler returns (the signal is blocked until then).
void OnCleanupSignal(int sig) {
    const int savedErrno = errno;
    RemoveTemporaries();
    for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
        if (kCleanupSignals[i] != sig) continue;
        const struct sigaction& old = previousActions[i];
        ::sigaction(sig, &old, nullptr);
        if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL) ::raise(sig);
        else if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler != SIG_IGN) old.sa_handler(sig);
        else if ((old.sa_flags & SA_SIGINFO) != 0) old.sa_sigaction(sig, nullptr, nullptr);
    }
    errno = savedErrno;
}

// Installed the first time a temporary gets a name; a signal the program
// was started with ignored stays ignored.
void InstallCleanupHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
            struct sigaction& old = previousActions[i];
            if (::sigaction(kCleanupSignals[i], nullptr, &old) != 0) continue;
            if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = OnCleanupSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(kCleanupSignals[i], &action, nullptr);
        }
    });
}

int TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    InstallCleanupHandlers();
    for (size_t i = 0; i < kTempSlots; ++i) {
        bool expected = false;
        if (!tempSlots[i].taken.compare_exchange_strong(expected, true)) continue;
        std::memcpy(tempSlots[i].path, path.c_str(), path.size() + 1);
        tempSlots[i].named.store(true);
        return static_cast<int>(i);
    }
    return -1;
}

void FreeSlot(int& slot) {
    if (slot < 0) return;
    tempSlots[static_cast<size_t>(slot)].named.store(false);
    tempSlots[static_cast<size_t>(slot)].taken.store(false);
    slot = -1;
}

// A fresh hidden name in Directory; taken for real only by the call that
// creates it, so a name that exists already just means another try.
std::string HiddenName(const std::string& directory) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = directory + "/.lorven-";
    for (int i = 0; i < 10; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

bool RunningAsRoot() {
    static const bool root = ::geteuid() == 0;
    return root;
}

// Unnamed files can be linked in through /proc, or by root without it.
bool CanLinkUnnamed() {
    static const bool can = ::access("/proc/self/fd", F_OK) == 0 || RunningAsRoot();
    return can;
}

bool LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return errno != EEXIST && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

bool SameBytes(int a, int b) {
    std::vector<char> left(1 << 16), right(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(a, left.data(), left.size(), at);
        if (got < 0) return false;
        for (ssize_t have = 0; have < got;) {
            const ssize_t n = ::read(b, right.data() + have, static_cast<size_t>(got - have));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            have += n;
        }
        if (got == 0) {
            char extra = 0;
            return ::read(b, &extra, 1) == 0;
        }
        if (std::memcmp(left.data(), right.data(), static_cast<size_t>(got)) != 0) return false;
        at += got;
    }
}

}  // namespace

std::optional<FileOrigin> ReadFileOrigin(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return std::nullopt;
    return FileOrigin{st.st_mode & 07777, st.st_uid, st.st_gid};
}

bool SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::OpenUnnamed(const std::string& directory) {
    if (!CanLinkUnnamed()) return false;
    fd_ = ::open(directory.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    return fd_ >= 0;
}

bool AtomicFile::OpenNamed(const std::string& directory) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = HiddenName(directory);
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temp_ = name;
            slot_ = TakeSlot(temp_);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The owner goes first: changing it clears set-uid and set-gid. Only root
// can give a file away; anyone may keep a group they belong to.
bool AtomicFile::ApplyOrigin() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    mode_t mode = 0;
    if (hasOrigin_) {
        const bool root = RunningAsRoot();
        if ((root && st.st_uid != origin_.uid) || st.st_gid != origin_.gid) {
            // A change that is refused shows in what fstat reads back.
            (void)!::fchown(fd_, root ? origin_.uid : static_cast<uid_t>(-1), origin_.gid);
            if (::fstat(fd_, &st) != 0) return false;
        }
        mode = origin_.mode;
        if (st.st_uid != origin_.uid) mode &= ~static_cast<mode_t>(S_ISUID);
        if (st.st_gid != origin_.gid) mode &= ~static_cast<mode_t>(S_ISGID);
    } else {
        struct stat old {};
        const bool regular = ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
        mode = regular ? (old.st_mode & 0777) : NewFileMode();
    }
    return (st.st_mode & 07777) == mode || ::fchmod(fd_, mode) == 0;
}

bool AtomicFile::Create(const std::string& target, Durability durability, const FileOrigin* origin) {
    Abandon();
    target_ = target;
    durability_ = durability;
    hasOrigin_ = origin != nullptr;
    if (origin) origin_ = *origin;
    // A directory at the name could never be replaced: fail before writing.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    const std::string directory = DirectoryOf(target);
    if (!OpenUnnamed(directory) && !OpenNamed(directory)) return false;
    if (!ApplyOrigin()) {
        Abandon();
        return false;
    }
    writer_.OpenDescriptor(fd_);
    return true;
}

bool AtomicFile::SameBytesAs(const std::string& name) {
    if (fd_ < 0 || !writer_.Flush()) return false;
    const int other = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (other < 0) return false;
    struct stat mine {};
    struct stat theirs {};
    const bool same = ::fstat(fd_, &mine) == 0 && ::fstat(other, &theirs) == 0 && S_ISREG(theirs.st_mode) &&
                      mine.st_size == theirs.st_size && SameBytes(fd_, other);
    ::close(other);
    return same;
}

// An unnamed file is linked in under a hidden name first: linkat cannot
// replace a name, rename can.
bool AtomicFile::GiveName() {
    if (!temp_.empty()) return true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = HiddenName(DirectoryOf(target_));
        slot_ = TakeSlot(name);
        if (LinkUnnamed(fd_, name)) {
            temp_ = std::move(name);
            return true;
        }
        FreeSlot(slot_);
        if (errno != EEXIST) return false;
    }
    return false;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    bool ok = writer_.Close();
    if (durability_ == Durability::synced) ok = ok && ::fsync(fd_) == 0;
    ok = ok && GiveName() && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (ok) {
        FreeSlot(slot_);
        temp_.clear();
    }
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (ok && durability_ == Durability::synced) ok = SyncDirectory(DirectoryOf(target_));
    Abandon();
    return ok;
}

// Keeps errno: a failure that abandons the file reports the call that
// failed, not the clean-up after it.
void AtomicFile::Abandon() {
    const int savedErrno = errno;
    if (fd_ >= 0) {
        writer_.Close();
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    FreeSlot(slot_);
    temp_.clear();
    errno = savedErrno;
}

bool CopyFileAtomically(const std::string& from, const std::string& to, const FileOrigin* origin) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    AtomicFile out;
    struct stat st {};
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    const FileOrigin own{st.st_mode & 07777, st.st_uid, st.st_gid};
    ok = ok && out.Create(to, Durability::synced, origin ? origin : &own);
    std::vector<char> buf(1 << 16);
    while (ok) {
        const ssize_t got = ::read(in, buf.data(), buf.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        out.Writer().WriteRaw(std::string_view(buf.data(), static_cast<size_t>(got)));
    }
    ::close(in);
    return ok && out.Commit();
}

}  // namespace lorven
