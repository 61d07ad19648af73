// Where a user's own lorven.toml lies, by the XDG base directory rules:
// the one lorvenfmt reads when no project file is found up the tree.
#pragma once

#include <string>

namespace lorven {

// $XDG_CONFIG_HOME/lorven/lorven.toml, with $HOME/.config in place of an
// unset, empty or relative XDG_CONFIG_HOME; empty when HOME gives no
// absolute directory either. Either argument may be null (unset).
std::string UserSettingsFile(const char* xdgConfigHome, const char* home);
// The same from the process environment.
std::string UserSettingsFile();

}  // namespace lorven
