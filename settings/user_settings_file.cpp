// The user settings file's name from XDG_CONFIG_HOME and HOME.
#include "settings/user_settings_file.h"

#include <cstdlib>
#include <string_view>

namespace lorven {

namespace {

// Only an absolute directory counts: the XDG rules ignore a relative one,
// and a relative HOME would make the file depend on the current directory
// (a choice the rules leave open).
bool IsAbsoluteDir(const char* dir) { return dir != nullptr && dir[0] == '/'; }

// Dir without its trailing slashes, so that Dir + "/" + name has one.
std::string_view WithoutTrailingSlashes(std::string_view dir) {
    while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
    return dir;
}

std::string InConfigDir(std::string_view configDir) {
    return std::string(WithoutTrailingSlashes(configDir)) + "/lorven/lorven.toml";
}

}  // namespace

std::string UserSettingsFile(const char* xdgConfigHome, const char* home) {
    if (IsAbsoluteDir(xdgConfigHome)) return InConfigDir(xdgConfigHome);
    if (IsAbsoluteDir(home)) return InConfigDir(std::string(WithoutTrailingSlashes(home)) + "/.config");
    return {};
}

std::string UserSettingsFile() { return UserSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

}  // namespace lorven
