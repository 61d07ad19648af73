// Resolving, de-duplicating and checking the names a batch will write.
#include "cli/file_plan.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "cli/file_job.h"
#include "engine/format_run.h"
#include "platform/file_services.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// The real path of an existing file, or the name itself when it cannot be
// resolved (a missing file is reported by its job).
std::string RealPath(const std::string& name) {
    const std::unique_ptr<char, decltype(&free)> real(::realpath(name.c_str(), nullptr), &free);
    return real ? std::string(real.get()) : name;
}

// The real path a file to be written will have: its directory resolved,
// its own name kept, since the file may not exist yet and a link at that
// name is replaced, not followed.
std::string RealTargetPath(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return RealPath(DirectoryOf(name)) + "/" + file;
}

bool IsSymbolicLink(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct Written {
    std::string kind;  // "Target" or "Backup"
    std::string name;  // as the user would know it
    std::string key;   // its real path
};

// What the file writes, as the mode says: beside the source its target
// (the engine's rule: a name without extension is read as NAME.pas), in
// place its backup; checks and diffs write nothing.
std::vector<Written> WrittenBy(const PlannedFile& file, const Options& options, const Settings& settings) {
    if (options.mode == OutputMode::beside) {
        std::string source = file.path, target;
        MakeTargetName(source, target, std::string(settings.Options.SaveExt.View()));
        return {{"Target", target, RealTargetPath(target)}};
    }
    if (options.mode == OutputMode::inPlace) {
        const std::string backup = BackupName(file.path, Trim(settings.Options.BackupExt.View()));
        return {{"Backup", backup, RealTargetPath(backup)}};
    }
    return {};
}

// The real path of the source the job reads.
std::string SourceKey(const std::string& name, const Options& options, const Settings& settings) {
    if (options.mode != OutputMode::beside) return RealPath(name);
    std::string source = name, target;
    MakeTargetName(source, target, std::string(settings.Options.SaveExt.View()));
    return RealPath(source);
}

}  // namespace

std::vector<PlannedFile> PlanFiles(const Options& options, const Settings& settings) {
    std::vector<PlannedFile> plan;
    std::unordered_set<std::string> sources;
    // Every name an accepted file reads or writes, and the file's label.
    std::unordered_map<std::string, std::string> taken;
    for (const std::string& name : options.files) {
        const std::string key = SourceKey(name, options, settings);
        if (!sources.insert(key).second) continue;  // each file is formatted once
        // In place, a link is followed to the file it names, which is
        // replaced there: the link stays a link.
        PlannedFile file{name, options.mode == OutputMode::inPlace && IsSymbolicLink(name) ? key : name, {}};
        const std::vector<Written> written = WrittenBy(file, options, settings);
        for (const Written& w : written) {
            const auto other = taken.find(w.key);
            if (other != taken.end() && file.refusal.empty())
                file.refusal = w.kind + " " + w.name + " is already used by " + other->second + " in this run; not formatted.";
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
