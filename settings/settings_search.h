// Where a batch run's settings come from: the lorven.toml that applies to
// a directory (the first found walking up from it), and the settings files
// read whole, a parameter file or a lorven.toml alike.
#pragma once

#include <string>
#include <unordered_map>

#include "settings/text_settings.h"

namespace lorven {

class SettingsSearch {
public:
    // The lorven.toml for a file in StartDirectory (relative names are
    // taken from the working directory, "" is the working directory): the
    // one in that directory or in its nearest parent, as an absolute path;
    // empty when there is none. Every directory is looked at once in the
    // life of the search, so files in thousands of directories cost one
    // look per directory.
    std::string FindSettingsFile(const std::string& startDirectory);

private:
    // Absolute directory -> the file found for it ("" none).
    std::unordered_map<std::string, std::string> found_;
};

// Reads the settings file Name over Into, telling a parameter file (it
// opens with the version stamp) from a lorven.toml by its content; every
// key read is noted as coming from Origin. False, with Error set, when the
// file cannot be read or holds a wrong key or value.
bool ReadSettingsFile(const std::string& name, const std::string& origin, SettingsInForce& into, std::string& error);

// Takes the parameter file Name over Into when it can be read and has the
// version stamp; otherwise leaves Into as it is, as the desktop does.
void TakeProgramParameters(const std::string& name, SettingsInForce& into);

}  // namespace lorven
