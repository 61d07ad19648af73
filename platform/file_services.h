// Operating-system services for whole files: existence, size, free space,
// erase, the program's own path, and files replaced atomically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace lorven {

// True when a file of that name can be opened for reading.
bool FileExists(const std::string& name);
// Size in bytes, or -1 when the file cannot be opened.
int64_t FileSizeOf(const std::string& name);
// Free bytes on the file system that holds Path (a file or directory);
// -1 when it cannot be determined.
int64_t FreeSpaceAt(const std::string& path);
bool EraseFile(const std::string& name);
// Writes all of Text to the open descriptor Fd; false when a write fails.
bool WriteAll(int fd, std::string_view text);
// The running program's path as the operating system reports it; empty
// when it cannot be told.
std::string ProgramPath();
// Free memory in bytes as the operating system reports it (MemAvailable).
int64_t FreeMemoryBytes();
// What the program could still allocate: the system's free memory and the
// free blocks inside the program's own heap, so the figure moves as the
// program takes and gives back memory.
int64_t FreeHeapBytes();

// A file written under a temporary name in the target's directory and
// renamed over the target on Commit, so readers never see half a file.
// An existing target keeps its permission bits.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Create(const std::string& target);
    // Gives the file these permission bits instead.
    bool SetMode(unsigned mode);
    LineWriter& Writer() { return writer_; }
    // Flushes, syncs the data to disk and renames; false (and the target
    // untouched) on error.
    bool Commit();
    void Abandon();

private:
    std::string target_;
    std::string temp_;
    LineWriter writer_;
    int fd_ = -1;
};

// Copies From to To byte for byte through an AtomicFile, with From's
// permission bits from the start (a copy of a private file stays private);
// false on error.
bool CopyFileAtomically(const std::string& from, const std::string& to);

}  // namespace lorven
