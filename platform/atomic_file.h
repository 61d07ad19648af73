// Files written whole or not at all: a new file in the target's directory,
// renamed over the target's name once it is complete, and the byte copy
// made the same way.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/text_file.h"

namespace lorven {

// The origin of an existing file; nothing when it cannot be read.
std::optional<FileOrigin> ReadFileOrigin(const std::string& name);

// How hard Commit works to keep the file across a crash of the system:
// synced files (replaced sources, backups, settings, the dictionary) reach
// the disk, data and directory entry, before Commit returns.
enum class Durability : unsigned char { none, synced };

// Written under no name at all where the file system allows it (so a
// killed program leaves nothing behind), else under a hidden temporary
// name that is removed on every error and on SIGINT, SIGTERM and SIGHUP.
// Commit renames it over the target: whatever the name held before (a
// file, a symbolic or a hard link) is replaced, never written through.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the file. It gets Origin's mode, and as root its owner and
    // group too (set-uid and set-gid are dropped when the owner or group
    // cannot be kept); without an origin it gets the mode of the regular
    // file the name holds, or that of any new file. False on error, with
    // errno saying why.
    bool Create(const std::string& target, Durability durability, const FileOrigin* origin = nullptr);
    LineWriter& Writer() { return writer_; }
    // True when the bytes written so far are exactly those of the file Name.
    bool SameBytesAs(const std::string& name);
    // Flushes and renames; false (the target untouched, nothing left
    // behind) on error.
    bool Commit();
    void Abandon();

private:
    bool OpenUnnamed(const std::string& directory);
    bool OpenNamed(const std::string& directory);
    bool ApplyOrigin();
    bool GiveName();

    std::string target_;
    std::string temp_;  // the temporary name, once the file has one
    Durability durability_ = Durability::none;
    FileOrigin origin_;
    bool hasOrigin_ = false;
    LineWriter writer_;
    int fd_ = -1;
    int slot_ = -1;  // where the temporary name is kept for the signal handler
};

// Copies the regular file From to To byte for byte through an AtomicFile
// (synced), To taking Origin's mode and owner (From's when none is given);
// false on error, with To as it was.
bool CopyFileAtomically(const std::string& from, const std::string& to, const FileOrigin* origin = nullptr);

// Flushes a directory's entries to disk; false on error.
bool SyncDirectory(const std::string& directory);

}  // namespace lorven
