// The text settings file lorven.toml: its keys read over the settings a
// batch run uses, each noted with where it came from, and the settings
// written back out as a complete file of that kind.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "settings/run_options.h"
#include "settings/settings.h"

namespace lorven {

inline constexpr const char* kTextSettingsName = "lorven.toml";
inline constexpr const char* kDefaultOrigin = "default";

// Everything a settings file can set.
struct SettingsInForce {
    Settings records;
    LineEndMode eol = LineEndMode::keep;
    Layout layout = Layout::classic;
    std::string dictionary;  // the dictionary file read when capitals are set by table
    // Where each key's value came from, by key name ("punctuation.;" for a
    // symbol); a key not listed has its default.
    std::map<std::string, std::string> origins;

    const std::string& OriginOf(const std::string& key) const;
};

// Reads the lorven.toml in Text over Into: each key it holds replaces the
// value there and is noted as coming from Origin; a relative dictionary
// name is taken from BaseDirectory. On an unknown key, a wrong type or a
// value out of range Into may be half changed and Error is
// "FILENAME:LINE: message".
bool ApplyTextSettings(std::string_view text, const std::string& fileName, const std::string& baseDirectory,
                       const std::string& origin, SettingsInForce& into, std::string& error);

// One "KEY=VALUE" of -C, the Position-th (1-based) of the command line: the
// value as TOML (a number, true, a quoted string, an inline table), or a
// bare word taken as a string. Errors read "-C:POSITION: message"; a
// relative dictionary name is taken from BaseDirectory.
bool ApplySettingAssignment(std::string_view assignment, int position, const std::string& baseDirectory,
                            SettingsInForce& into, std::string& error);

// Takes the records of a parameter file over Into; every key the file
// holds is noted as coming from Origin.
void TakeParameterSettings(const Settings& records, const std::string& origin, SettingsInForce& into);

// The settings as a complete lorven.toml that reads back as the same
// settings, each key followed by a comment naming where it came from.
// Heading names what they are the settings for.
std::string PrintTextSettings(const SettingsInForce& settings, std::string_view heading);

}  // namespace lorven
