// POSIX implementation of the whole-file services.
#include "platform/file_services.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/file_names.h"

namespace lorven {

std::string FollowLink(const std::string& name) {
    struct stat st {};
    // lstat examines the link itself; stat would report the file behind it.
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    // realpath resolves a whole chain of links into malloc'ed memory, hence free as the deleter.
    // For a dangling link it gives null, and Name goes back unchanged.
    const std::unique_ptr<char, decltype(&free)> real(::realpath(name.c_str(), nullptr), &free);
    return real ? std::string(real.get()) : name;
}

bool FileExists(const std::string& name) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Anything that opens and is no directory counts, devices and FIFOs included.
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
    // A file not created yet fails the first call, so its directory is asked instead.
    if (::statvfs(path.c_str(), &vfs) != 0 && ::statvfs(DirectoryOf(path).c_str(), &vfs) != 0) return -1;
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool EraseFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A short write goes round again with the rest; a write of 0 bytes counts as failure, so
        // the loop cannot spin.
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string AbsolutePath(std::string_view name) {
    std::string joined(name);
    if (joined.empty() || joined.front() != '/') {
        std::vector<char> cwd(PATH_MAX + 1);
        joined = std::string(::getcwd(cwd.data(), cwd.size()) ? cwd.data() : "") + "/" + joined;
    }
    // The parts are views into joined, which must stay unchanged until path is built.
    // "/a/./b//../c" pushes a and b, pops b at "..", pushes c and gives "/a/c".
    std::vector<std::string_view> parts;
    for (size_t at = 0; at < joined.size();) {
        // Without a further slash, npos is clamped to the size: the last part runs to the end and
        // the loop then stops.
        const size_t slash = std::min(joined.find('/', at), joined.size());
        const std::string_view part = std::string_view(joined).substr(at, slash - at);
        if (part == "..") {
            // At the root ".." has nothing to drop, so "/../a" gives "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string path;
    for (const std::string_view part : parts) (path += '/') += part;
    return path.empty() ? "/" : path;
}

bool ReadAll(int fd, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of the file, a negative count an error; bytes read before an error stay in
        // Bytes.
        if (got <= 0) return got == 0;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool ReadWholeFile(const std::string& name, std::string& bytes) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = ReadAll(fd, bytes);
    // close may change errno, so the value ReadAll left is kept across it for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return read;
}

std::string ProgramPath() {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), PATH_MAX);
    if (n <= 0) return {};
    // readlink writes no terminating NUL, so the length comes from its result.
    return std::string(buf.data(), static_cast<size_t>(n));
}

int64_t FreeMemoryBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    int64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit)
        if (key == "MemAvailable:") return kib * 1024;
    // Without a MemAvailable figure the memory counts as unlimited.
    return INT64_MAX;
}

int64_t FreeHeapBytes() {
    const int64_t system = FreeMemoryBytes();
    const int64_t heap = static_cast<int64_t>(::mallinfo2().fordblks);
    // Tested before adding, since INT64_MAX from FreeMemoryBytes plus any heap would overflow.
    return system > INT64_MAX - heap ? INT64_MAX : system + heap;
}

void EnsureStandardDescriptors() {
    // The ascending order matters: the lower descriptors have been dealt with before the next is
    // looked at.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor: this one.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

}  // namespace lorven
