// Expanding the names of a call into files: reading --files-from and
// walking directories with their .lorvenignore files.
#include "cli/file_walk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "cli/ignore_rules.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

constexpr std::string_view kIgnoreFileName = ".lorvenignore";

std::string Join(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string CannotRead(const std::string& name, int error) {
    return name + ": cannot read: " + std::generic_category().message(error);
}

struct Entry {
    std::string name;
    unsigned char type;  // DT_DIR, DT_REG, ... as the directory tells, DT_UNKNOWN when it does not
    bool operator<(const Entry& other) const { return name < other.name; }
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The names in Directory but "." and "..", sorted by their bytes; read
// whole before any is entered, so a deep tree holds one descriptor at a
// time. Returns 0 or the error that stopped the reading.
int ReadEntries(const std::string& directory, std::vector<Entry>& entries) {
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) return errno;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
    }
    if (errno != 0) return errno;
    std::sort(entries.begin(), entries.end());
    return 0;
}

enum class EntryKind : unsigned char { directory, source, other };

// What the walk takes the entry at Path for. A link counts as the file it
// names, when it names a regular file with a Pascal name, and is otherwise
// passed over: a link to a directory is never entered, so no loop is.
// Only links and names the directory does not type cost a stat.
EntryKind KindOf(const std::string& path, const Entry& entry) {
    unsigned char type = entry.type;
    struct stat st {};
    if (type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0) type = static_cast<unsigned char>(IFTODT(st.st_mode));
    if (type == DT_DIR) return EntryKind::directory;
    if ((type != DT_REG && type != DT_LNK) || !IsPascalExtension(FileExtension(entry.name))) return EntryKind::other;
    if (type == DT_LNK && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) return EntryKind::other;
    return EntryKind::source;
}

// One directory argument walked depth first, with the ignore rules in force
// at each step.
class TreeWalk {
public:
    TreeWalk(const std::vector<std::string>& excludes, FileList& list) : list_(list) {
        for (const std::string& glob : excludes) excludes_.AddLine(glob);
    }

    void Enter(const std::string& directory) {
        std::vector<Entry> entries;
        if (const int error = ReadEntries(directory, entries))
            return list_.problems.push_back(CannotRead(directory, error));
        const bool hasIgnoreFile =
            std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.name == kIgnoreFileName; });
        // An ignore file that cannot be read leaves its directory out rather
        // than format what it may have been written to keep out.
        if (hasIgnoreFile && !ReadIgnoreFile(Join(directory, kIgnoreFileName))) return;
        for (const Entry& entry : entries) Visit(directory, entry);
        if (hasIgnoreFile) ignoreFiles_.pop_back();
    }

private:
    struct IgnoreFile {
        size_t depth;  // how many names below the walked directory its own directory is
        IgnoreRules rules;
    };

    bool ReadIgnoreFile(const std::string& name) {
        std::string text;
        if (!ReadWholeFile(name, text)) {
            list_.problems.push_back(CannotRead(name, errno));
            return false;
        }
        ignoreFiles_.push_back({below_.size(), {}});
        ignoreFiles_.back().rules.AddText(text);
        return true;
    }

    void Visit(const std::string& directory, const Entry& entry) {
        const std::string path = Join(directory, entry.name);
        const EntryKind kind = KindOf(path, entry);
        if (kind == EntryKind::other || (kind == EntryKind::directory && entry.name.front() == '.')) return;
        below_.push_back(entry.name);
        if (!Ignored(kind == EntryKind::directory)) {
            if (kind == EntryKind::directory) Enter(path);
            else list_.files.push_back(path);
        }
        below_.pop_back();
    }

    // The excludes of the command line decide first, then the ignore files
    // from the deepest up: the last rule that matches wins.
    bool Ignored(bool isDirectory) const {
        IgnoreVerdict verdict = excludes_.Match(below_, isDirectory);
        for (auto file = ignoreFiles_.rbegin(); file != ignoreFiles_.rend() && verdict == IgnoreVerdict::unmatched;
             ++file)
            verdict = file->rules.Match(std::span<const std::string>(below_).subspan(file->depth), isDirectory);
        return verdict == IgnoreVerdict::ignored;
    }

    IgnoreRules excludes_;
    std::vector<IgnoreFile> ignoreFiles_;  // those of the directories being walked, outermost first
    std::vector<std::string> below_;       // the path below the walked directory, by names
    FileList& list_;
};

// Appends the paths of the list file Name to Names: one a line, blank lines
// skipped, nothing else changed (a name may hold blanks or a CR).
void ReadFileNames(const std::string& name, std::vector<std::string>& names, FileList& list) {
    std::string text;
    const bool read = name == "-" ? ReadAll(STDIN_FILENO, text) : ReadWholeFile(name, text);
    if (!read) return list.problems.push_back(CannotRead(name == "-" ? "standard input" : name, errno));
    for (std::string_view line : SplitAt(text, '\n'))
        if (!line.empty()) names.emplace_back(line);
}

}  // namespace

void WalkDirectory(const std::string& directory, const std::vector<std::string>& excludes, FileList& list) {
    TreeWalk(excludes, list).Enter(directory);
}

bool IsDirectory(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The list's paths come after the FILEs, and are taken as FILEs are: a
// directory among them is walked, a file is formatted whatever an ignore
// rule says of it.
FileList ListFiles(const Options& options) {
    FileList list;
    std::vector<std::string> names = options.files;
    if (!options.filesFrom.empty()) ReadFileNames(options.filesFrom, names, list);
    for (const std::string& name : names) {
        if (IsDirectory(name)) WalkDirectory(name, options.excludes, list);
        else list.files.push_back(name);
    }
    return list;
}

}  // namespace lorven
