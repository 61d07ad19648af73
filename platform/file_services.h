// Operating-system services for whole files: existence, size, free space,
// erase, the program's own path, the standard descriptors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lorven {

// The real path of the file a symbolic link names, or Name itself when it
// is no link (or the link cannot be resolved): what is replaced "in place".
std::string FollowLink(const std::string& name);
// True when a file of that name can be opened for reading.
bool FileExists(const std::string& name);
// Name as an absolute path, taken from the working directory when it is
// relative, with "." and ".." parts and repeated slashes resolved by name
// (links are not followed); "" is the working directory.
std::string AbsolutePath(std::string_view name);
// Size in bytes, or -1 when the file cannot be opened.
int64_t FileSizeOf(const std::string& name);
// Free bytes on the file system that holds Path (a file or directory);
// -1 when it cannot be determined.
int64_t FreeSpaceAt(const std::string& path);
bool EraseFile(const std::string& name);
// Writes all of Text to the open descriptor Fd; false when a write fails.
bool WriteAll(int fd, std::string_view text);
// Appends what is left to read on the open descriptor Fd to Bytes; false,
// with errno set, when a read fails.
bool ReadAll(int fd, std::string& bytes);
// Reads the whole file Name into Bytes; false, with errno set, when it
// cannot be opened or read.
bool ReadWholeFile(const std::string& name, std::string& bytes);
// The running program's path as the operating system reports it; empty
// when it cannot be told.
std::string ProgramPath();
// Free memory in bytes as the operating system reports it (MemAvailable).
int64_t FreeMemoryBytes();
// What the program could still allocate: the system's free memory and the
// free blocks inside the program's own heap, so the figure moves as the
// program takes and gives back memory.
int64_t FreeHeapBytes();

// Opens /dev/null on any of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens later takes their place (and receives
// its messages).
void EnsureStandardDescriptors();

}  // namespace lorven
