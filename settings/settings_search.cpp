// The walk up the tree for lorven.toml, cached by directory, and the
// reading of whole settings files.
#include "settings/settings_search.h"

#include <cstring>
#include <vector>

#include "platform/file_names.h"
#include "platform/file_services.h"
#include "settings/parameter_file.h"

namespace lorven {

namespace {
// Finds the settings file nearest to a directory and brings settings files into the settings in
// force. A file's first bytes, not its name, decide how it is read: one that begins with the
// version stamp is taken as a parameter image, and ReadSettingsFile hands anything else on as
// text. TakeProgramParameters takes images only and passes over other files without an error.
bool IsParameterImage(const std::string& bytes) {
    return bytes.size() >= sizeof ParameterVersion &&
           std::memcmp(bytes.data(), ParameterVersion, sizeof ParameterVersion) == 0;
}

void TakeParameterImage(const std::string& bytes, const std::string& origin, SettingsInForce& into) {
    // Starting from the records in force lets an image cut short keep their values for the fields
    // it does not reach.
    Settings records = into.records;
    UnpackParameters(records, reinterpret_cast<const uint8_t*>(bytes.data()),
                     std::min<size_t>(bytes.size(), kParameterFileSize));
    TakeParameterSettings(records, origin, into);
}
}  // namespace

std::string SettingsSearch::FindSettingsFile(const std::string& startDirectory) {
    std::vector<std::string> walked;
    std::string found;
    for (std::string directory = AbsolutePath(startDirectory);; directory = DirectoryOf(directory)) {
        if (const auto known = found_.find(directory); known != found_.end()) {
            found = known->second;
            break;
        }
        walked.push_back(directory);
        const std::string candidate = (directory == "/" ? "" : directory) + "/" + kTextSettingsName;
        if (FileExists(candidate)) {
            found = candidate;
            break;
        }
        // Tested after the lookup, so the root directory is searched too.
        if (directory == "/") break;
    }
    // Each directory passed gets the same answer, an empty one included. With the file in /a, a
    // walk from /a/b/c records /a/b/c, /a/b and /a, and a later one from /a/b/d stops at /a/b.
    for (const std::string& directory : walked) found_.emplace(directory, found);
    return found;
}

bool ReadSettingsFile(const std::string& name, const std::string& origin, SettingsInForce& into, std::string& error) {
    std::string bytes;
    if (!FileExists(name) || !ReadWholeFile(name, bytes)) {
        error = name + ": cannot read the settings file";
        return false;
    }
    if (IsParameterImage(bytes)) {
        TakeParameterImage(bytes, origin, into);
        return true;
    }
    return ApplyTextSettings(bytes, name, DirectoryOf(AbsolutePath(name)), origin, into, error);
}

void TakeProgramParameters(const std::string& name, SettingsInForce& into) {
    std::string bytes;
    if (ReadWholeFile(name, bytes) && IsParameterImage(bytes)) TakeParameterImage(bytes, name, into);
}

}  // namespace lorven
