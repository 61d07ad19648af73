// The layers of settings of a lorvenfmt call and the dictionaries they name.
#include "cli/batch_setup.h"

#include <sys/stat.h>

#include "cli/batch_seam.h"
#include "platform/file_services.h"
#include "settings/run_options.h"
#include "settings/user_settings_file.h"

namespace lorven {

void ApplyRunSettings(const FileSettings& settings, Formatter& formatter) {
    formatter.SetLineEndMode(settings.values.eol);
    formatter.SetDialect(settings.dialect);
    formatter.SetLayout(settings.values.layout);
}

BatchSettings::BatchSettings(const Options& options, const ProgramFiles& files) : options_(options) {
    base_.dictionary = files.CapFileName();
    TakeProgramParameters(files.IniFileName(), base_);
}

bool BatchSettings::Load(std::string& error) {
    SettingsInForce checked = base_;
    return TakeCommandLine(checked, error);
}

// --eol, --layout and --dictionary rank with -C, below it: "-C eol=lf"
// wins over "--eol crlf" wherever each stands.
bool BatchSettings::TakeCommandLine(SettingsInForce& values, std::string& error) const {
    const std::string& given = options_.settingsFile;
    if (!given.empty() && !ReadSettingsFile(given, "--settings " + given, values, error)) return false;
    if (options_.eol) {
        values.eol = *options_.eol;
        values.origins["eol"] = "--eol";
    }
    if (options_.layout) {
        values.layout = *options_.layout;
        values.origins["layout"] = "--layout";
    }
    if (!options_.dictionaryFile.empty()) {
        values.dictionary = options_.dictionaryFile;
        values.origins["dictionary"] = "--dictionary";
    }
    const std::string workingDirectory = AbsolutePath("");
    for (size_t i = 0; i < options_.settingAssignments.size(); ++i)
        if (!ApplySettingAssignment(options_.settingAssignments[i], static_cast<int>(i + 1), workingDirectory, values,
                                    error))
            return false;
    return true;
}

// Many files of a call share a directory as they name it: those cost one
// lookup here, without even making the name absolute.
// The lorven.toml found up the tree from Directory; when there is none, the
// user's own, if it exists (found once a run).
std::string BatchSettings::ProjectOrUserSettingsFile(const std::string& directory) {
    const std::string found = search_.FindSettingsFile(directory);
    if (!found.empty()) return found;
    if (!userFile_) {
        const std::string user = UserSettingsFile();
        struct stat st {};
        userFile_ = !user.empty() && ::stat(user.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? user : std::string();
    }
    return *userFile_;
}

std::optional<size_t> BatchSettings::ForDirectory(const std::string& directory, std::string& error) {
    if (const auto known = byDirectory_.find(directory); known != byDirectory_.end()) return known->second;
    const std::string found = options_.noConfig ? std::string() : ProjectOrUserSettingsFile(directory);
    auto known = byFile_.find(found);
    if (known == byFile_.end()) {
        auto settings = std::make_unique<FileSettings>();
        settings->values = base_;
        settings->dialect = options_.dialect;
        if (!found.empty() && !ReadSettingsFile(found, found, settings->values, error)) return std::nullopt;
        if (!TakeCommandLine(settings->values, error)) return std::nullopt;
        table_.push_back(std::move(settings));
        known = byFile_.emplace(found, table_.size() - 1).first;
    }
    byDirectory_.emplace(directory, known->second);
    return known->second;
}

CapDictionary& BatchSettings::DictionaryNamed(const std::string& name) {
    std::unique_ptr<CapDictionary>& dictionary = dictionaries_[name];
    if (!dictionary) {
        dictionary = std::make_unique<CapDictionary>(name);
        dictionary->SetReadOnly(true);
    }
    return *dictionary;
}

bool BatchSettings::LoadDictionaries(std::string& messages) {
    bool ok = true;
    for (const std::unique_ptr<FileSettings>& settings : table_) {
        const SettingsInForce& values = settings->values;
        settings->dictionary = &DictionaryNamed(values.dictionary);
        if (MakeRunOptions(values.records).CapitalsBy == CaseSource::rules || !tried_.insert(values.dictionary).second)
            continue;
        BatchSeam seam(values.dictionary);
        // The dictionary beside the program may be missing (an empty one is
        // used); one a setting names must be there.
        bool loaded = false;
        if (values.OriginOf("dictionary") != kDefaultOrigin && !FileExists(values.dictionary))
            seam.ReportError("Cannot read the dictionary file.");
        else loaded = settings->dictionary->Load(seam) && !settings->dictionary->Overflowed() && !seam.Refused();
        messages += seam.Messages();
        ok = ok && loaded;
    }
    return ok;
}

}  // namespace lorven
