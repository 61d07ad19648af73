// Resolving, de-duplicating and checking the names a batch will write.
#include "cli/file_plan.h"

#include <sys/stat.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/file_names.h"
#include "platform/file_services.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// Names that lead to the same file get the same key: the directory by its
// device and inode (however it was named), the file by its own name.
// Cheaper than resolving every path: one stat per directory of the run.
class NameKeys {
public:
    // The key of a file to be written: a link at that name is replaced,
    // not followed, so only the directory is resolved.
    std::string OfTarget(const std::string& name) {
        return DirectoryKey(DirectoryOf(name)) + std::string(FileNamePart(name));
    }
    // The key of a file to be read: a link is followed to the file it names.
    std::string OfSource(const std::string& name) { return OfTarget(FollowLink(name)); }

private:
    std::string DirectoryKey(const std::string& directory) {
        const auto [at, added] = directories_.try_emplace(directory);
        if (added) {
            struct stat st {};
            at->second = ::stat(directory.c_str(), &st) == 0
                             ? std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/"
                             : directory + "/";
        }
        return at->second;
    }
    std::unordered_map<std::string, std::string> directories_;
};

struct Written {
    std::string kind;  // "Target" or "Backup"
    std::string name;  // as the user would know it
    std::string key;   // its real path
};

// What the file writes, as the mode says: beside the source its target
// (the engine's rule: a name without extension is read as NAME.pas), in
// place its backup; checks and diffs write nothing.
std::vector<Written> WrittenBy(const PlannedFile& file, const Options& options, const Settings& settings,
                               NameKeys& keys) {
    if (options.mode == OutputMode::beside) {
        std::string source = file.path, target;
        MakeTargetName(source, target, std::string(settings.Options.SaveExt.View()));
        return {{"Target", target, keys.OfTarget(target)}};
    }
    if (options.mode == OutputMode::inPlace) {
        const std::string backup = WithExtension(file.path, Trim(settings.Options.BackupExt.View()));
        return {{"Backup", backup, keys.OfTarget(backup)}};
    }
    return {};
}

// The source the job reads.
std::string SourceName(const std::string& name, const Options& options, const Settings& settings) {
    if (options.mode != OutputMode::beside) return name;
    std::string source = name, target;
    MakeTargetName(source, target, std::string(settings.Options.SaveExt.View()));
    return source;
}

}  // namespace

std::optional<std::vector<PlannedFile>> PlanFiles(const Options& options, BatchSettings& settings, std::string& error) {
    std::vector<PlannedFile> plan;
    NameKeys keys;
    std::unordered_set<std::string> sources;
    // Every name an accepted file reads or writes, and the file's label.
    std::unordered_map<std::string, std::string> taken;
    for (const std::string& name : options.files) {
        const std::optional<size_t> index = settings.ForDirectory(DirectoryOf(name), error);
        if (!index) return std::nullopt;
        const Settings& records = settings.At(*index).values.records;
        const std::string key = keys.OfSource(SourceName(name, options, records));
        if (!sources.insert(key).second) continue;  // each file is formatted once
        // In place, a link is followed to the file it names, which is
        // replaced there: the link stays a link.
        PlannedFile file{name, options.mode == OutputMode::inPlace ? FollowLink(name) : name, {}, *index};
        const std::vector<Written> written = WrittenBy(file, options, records, keys);
        for (const Written& w : written) {
            const auto other = taken.find(w.key);
            if (other != taken.end() && file.refusal.empty())
                file.refusal =
                    w.kind + " " + w.name + " is already used by " + other->second + " in this run; not formatted.";
        }
        if (file.refusal.empty()) {
            taken.emplace(key, name);
            for (const Written& w : written) taken.emplace(w.key, name);
        }
        plan.push_back(std::move(file));
    }
    return plan;
}

}  // namespace lorven
