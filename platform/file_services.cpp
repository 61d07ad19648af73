// POSIX implementation of the whole-file services.
#include "platform/file_services.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace lorven {

namespace {
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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
}  // namespace

bool FileExists(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return regular;
}

int64_t FileSizeOf(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t FreeSpaceAt(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0 && ::statvfs(DirectoryOf(path).c_str(), &vfs) != 0)
        return -1;
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool EraseFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string ProgramPath() {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), PATH_MAX);
    if (n <= 0) return {};
    return std::string(buf.data(), static_cast<size_t>(n));
}

int64_t FreeMemoryBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    int64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit)
        if (key == "MemAvailable:") return kib * 1024;
    return INT64_MAX;
}

int64_t FreeHeapBytes() {
    const int64_t system = FreeMemoryBytes();
    const int64_t heap = static_cast<int64_t>(::mallinfo2().fordblks);
    return system > INT64_MAX - heap ? INT64_MAX : system + heap;
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Create(const std::string& target) {
    Abandon();
    target_ = target;
    std::string pattern = DirectoryOf(target) + "/.lorven-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    temp_ = pattern;
    // mkostemp makes the file 0600; give it the old file's bits, or the bits
    // a newly created file would get.
    struct stat st {};
    ::fchmod(fd_, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode());
    writer_.OpenDescriptor(fd_);
    return true;
}

bool AtomicFile::SetMode(unsigned mode) { return fd_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0; }

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    bool ok = writer_.Close();
    ok = ok && ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

void AtomicFile::Abandon() {
    if (fd_ >= 0) {
        writer_.Close();
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    AtomicFile out;
    struct stat st {};
    bool ok = ::fstat(in, &st) == 0 && out.Create(to) && out.SetMode(st.st_mode);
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
