// Directory listings, name masks, path arithmetic and shown names for the file dialogs.
#include "tv/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tv/driver/cp437_table.h"

namespace lorven::tv {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameByte(char pattern, char name) { return pattern == '?' || Lower(pattern) == Lower(name); }

// Greedy two-pointer match: on a mismatch, go back to the last '*' and let it
// swallow one more byte. Earlier stars never need revisiting, so the work is
// bounded by name.size() * pattern.size().
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0;
    size_t p = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && SameByte(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Case-blind order with byte order breaking ties, so the order is total. One
// pass: the first raw difference is kept in case the lowered names are equal.
bool NameLess(std::string_view a, std::string_view b) {
    int tie = 0;
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(Lower(a[i]));
        const auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y;
        if (tie == 0 && a[i] != b[i])
            tie = static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return tie < 0;
}

enum class Kind { Directory, File, Gone };

// What a directory entry is, following links. The type from the directory read
// is trusted; stat is called only for links and unknown types.
Kind EntryKind(int dirFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) return Kind::Directory;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return Kind::File;
    struct stat st {};
    if (fstatat(dirFd, entry.d_name, &st, 0) == 0) return S_ISDIR(st.st_mode) ? Kind::Directory : Kind::File;
    // A link whose target is missing is still listed; an entry that is itself gone is not.
    if (fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) return Kind::File;
    return Kind::Gone;
}

struct Groups {
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The visible subdirectories and, when `mask` is given, the matching files of
// `directory`, unsorted; std::nullopt when it cannot be opened or read.
std::optional<Groups> ReadGroups(const std::string& directory, const std::string_view* mask) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) return std::nullopt;
    Groups groups;
    const int fd = dirfd(dir.get());
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) break;
        std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.') continue;
        // A plain file that no mask wants needs no further look.
        const bool plainFile = entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN;
        const bool wanted = mask != nullptr && MatchesMask(name, *mask);
        if (plainFile && !wanted) continue;
        switch (EntryKind(fd, *entry)) {
            case Kind::Directory: groups.directories.emplace_back(name); break;
            case Kind::File:
                if (wanted) groups.files.emplace_back(name);
                break;
            case Kind::Gone: break;
        }
    }
    if (errno != 0) return std::nullopt;
    return groups;
}

void SortNames(std::vector<std::string>& names) { std::sort(names.begin(), names.end(), NameLess); }

void AppendEntries(std::vector<DirEntry>& entries, std::vector<std::string>& names, bool isDirectory) {
    SortNames(names);
    for (std::string& name : names) entries.push_back({std::move(name), isDirectory});
}

// Decodes one UTF-8 sequence at `text[i]`, advancing `i`; std::nullopt (and a
// one-byte step) for malformed input: stray continuation bytes, truncated or
// overlong sequences, surrogates and values beyond U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Sequence length, payload bits of the lead byte, and the least code point
    // that needs that length (anything smaller is overlong).
    size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    }
    bool ok = length != 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        ok = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
    }
    ok = ok && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    i += ok ? length : 1;
    if (!ok) return std::nullopt;
    return code;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return home;
}

// `path` with a leading "~" or "~/" replaced by HOME, when HOME is usable.
std::string ExpandHome(std::string_view path) {
    if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return std::string(path);
    const std::string home = HomeDirectory();
    if (home.empty()) return std::string(path);
    return home + std::string(path.substr(1));
}

}  // namespace

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string_view NextPattern(std::string_view mask, size_t& start) {
    const size_t end = std::min(mask.find(';', start), mask.size());
    std::string_view pattern = mask.substr(start, end - start);
    start = end + 1;
    pattern.remove_prefix(std::min(pattern.find_first_not_of(' '), pattern.size()));
    return pattern.substr(0, pattern.find_last_not_of(' ') + 1);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    bool anyPattern = false;
    for (size_t start = 0; start <= mask.size();) {
        const std::string_view pattern = NextPattern(mask, start);
        if (!pattern.empty()) {
            if (MatchesPattern(name, pattern)) return true;
            anyPattern = true;
        }
    }
    return !anyPattern;  // a mask without patterns means "*"
}

DirListing ReadDirectory(const std::string& directory, std::string_view mask) {
    DirListing listing;
    if (directory != "/") listing.entries.push_back({"..", true});
    std::optional<Groups> groups = ReadGroups(directory, &mask);
    if (!groups) {
        listing.readable = false;
        return listing;
    }
    listing.entries.reserve(listing.entries.size() + groups->directories.size() + groups->files.size());
    AppendEntries(listing.entries, groups->directories, true);
    AppendEntries(listing.entries, groups->files, false);
    return listing;
}

std::vector<std::string> SubDirectories(const std::string& directory) {
    std::optional<Groups> groups = ReadGroups(directory, nullptr);
    if (!groups) return {};
    SortNames(groups->directories);
    return std::move(groups->directories);
}

std::optional<EntryDetails> StatEntry(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return EntryDetails{static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtime), S_ISDIR(st.st_mode)};
}

std::string CurrentDirectory() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec || !cwd.is_absolute()) return "/";
    return NormalizePath(cwd.native(), "/");
}

std::string NormalizePath(std::string_view path, std::string_view base) {
    std::string full = ExpandHome(path);
    if (full.empty() || full[0] != '/') full = std::string(base) + "/" + full;
    std::vector<std::string_view> parts;
    const std::string_view text = full;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return "/";
    std::string out;
    for (std::string_view part : parts) (out += '/') += part;
    return out;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string out(directory);
    if (out.empty() || out.back() != '/') out += '/';
    return out += name;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DisplayName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const std::optional<char32_t> code = DecodeUtf8(name, i);
        const std::optional<uint8_t> glyph = code ? UnicodeToCp437(*code) : std::nullopt;
        out += glyph ? static_cast<char>(*glyph) : '?';
    }
    return out;
}

std::string NameFromDisplay(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += Cp437ToUtf8(b);
        }
    }
    return out;
}

std::string ExactDisplayName(std::string_view name) {
    std::string shown = DisplayName(name);
    return NameFromDisplay(shown) == name ? shown : std::string();
}

}  // namespace lorven::tv
