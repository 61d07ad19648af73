// Reading directories for the file and directory dialogs: listings, name masks, paths and shown names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorven::tv {

struct DirEntry {
    std::string name;          // the name as the file system has it (raw bytes, any encoding)
    bool isDirectory = false;  // true for directories and links to directories, and for ".."

    bool operator==(const DirEntry&) const = default;
};

// Whether `text` holds a '*' or '?'.
bool HasWildcards(std::string_view text);

// The pattern of `mask` that begins at `start`, without blanks around it
// (patterns are separated by ';'); `start` moves past it and its ';', to
// beyond the end (mask.size() + 1) after the last.
std::string_view NextPattern(std::string_view mask, size_t& start);

// Wildcard match ignoring ASCII case: '*' matches any run of bytes (also
// empty), '?' exactly one byte, anything else itself. A mask may list several
// patterns separated by ';' (e.g. "*.PAS;*.PP", or "*.pas; *.pp"); the name
// matches when any of them does. Empty patterns are skipped, and a mask with
// no pattern at all (empty, or only ';' and blanks) is taken as "*". Runs in
// O(name * pattern) at worst, with no backtracking blow-up.
bool MatchesMask(std::string_view name, std::string_view mask);

struct DirListing {
    std::vector<DirEntry> entries;
    bool readable = true;  // false when the directory could not be opened or read
};

// The entries the file dialog lists for `directory` (an absolute path): first
// ".." (unless directory is "/"), then the subdirectories, then the files
// whose names match `mask`. Names starting with '.' are left out. Each group
// is sorted by name ignoring ASCII case, ties broken by byte order. A link to
// a directory counts as a directory; a link to a file or a broken link counts
// as a file. Entries that vanish during the read are left out. Never throws;
// a directory that cannot be read gives readable=false and only "..".
DirListing ReadDirectory(const std::string& directory, std::string_view mask);

// The names of the subdirectories of `directory` (links to directories
// included, hidden ones left out), sorted as above. Empty when it cannot be
// read.
std::vector<std::string> SubDirectories(const std::string& directory);

struct EntryDetails {
    int64_t size = 0;
    int64_t modified = 0;  // seconds since the epoch (UTC)
    bool isDirectory = false;
};

// stat() of `path` following links; std::nullopt when it fails (broken link,
// vanished file, no permission).
std::optional<EntryDetails> StatEntry(const std::string& path);

// The process's current directory as an absolute path with no trailing '/'
// (except "/" itself); "/" if it cannot be read.
std::string CurrentDirectory();

// `path` made absolute against `base` (an absolute directory) when it is
// relative, with "." and empty components removed and ".." taken lexically,
// as a shell's cd does ("/a/b/../c" -> "/a/c", "/.." -> "/"). A leading "~"
// or "~/" stands for HOME when HOME is set and absolute. No trailing '/'
// except for "/" itself.
std::string NormalizePath(std::string_view path, std::string_view base);

// `directory` + '/' + `name`, with no doubled '/' when directory ends in '/'
// (as "/" does).
std::string JoinPath(std::string_view directory, std::string_view name);

// Whether `path` names a directory (following links).
bool IsDirectory(const std::string& path);

// The code page 437 text shown on screen for a file name. UTF-8 is decoded;
// each code point code page 437 shows becomes its byte, and everything else
// (control characters, malformed UTF-8, code points it lacks) becomes '?', so
// no name can put a control byte or a stray byte on the screen.
std::string DisplayName(std::string_view name);
// The file name a text of the screen stands for: its code page 437 bytes
// as UTF-8. The reverse of DisplayName for every name that it shows
// exactly, and what a name typed into an input line means.
std::string NameFromDisplay(std::string_view text);
// DisplayName of `name` when NameFromDisplay brings it back exactly, else
// an empty text: what may stand in an input line for the name.
std::string ExactDisplayName(std::string_view name);

}  // namespace lorven::tv
