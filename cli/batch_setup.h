// What a lorvenfmt call reads before its first file: the settings in force
// for each file (defaults, LORVEN.INI beside the program, the lorven.toml
// found up the tree, --settings, the command line) and the capitalization
// dictionaries they name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "caps/cap_dictionary.h"
#include "cli/options.h"
#include "engine/format_run.h"
#include "settings/settings_search.h"
#include "settings/text_settings.h"
#include "support/program_files.h"

namespace lorven {

// The settings one or more files of the call are formatted with.
struct FileSettings {
    SettingsInForce values;
    Dialect dialect = Dialect::automatic;  // --dialect: the same for every file
    CapDictionary* dictionary = nullptr;   // set by LoadDictionaries
};

// Sets up Formatter, made with Settings' records and dictionary, for what
// the records do not hold: the line ends, the dialect and the layout.
void ApplyRunSettings(const FileSettings& settings, Formatter& formatter);

class BatchSettings {
public:
    BatchSettings(const Options& options, const ProgramFiles& files);

    // Reads what every file shares and checks the layers of the command
    // line (--settings, --eol, --layout, --dictionary, -C). False, with Error set as
    // "FILE:LINE: message" or naming the file, on the first error.
    bool Load(std::string& error);

    // The settings for a file in Directory ("" the working directory), by
    // their index in the table: the lorven.toml found for it (unless
    // --no-config) under the command line's layers. Each lorven.toml is
    // read once. Nullopt, with Error set, when the file found is wrong.
    std::optional<size_t> ForDirectory(const std::string& directory, std::string& error);

    // Loads, once per file name, the dictionary of every settings in the
    // table whose capitals are set by table, read-only: the jobs share
    // them. Messages get what the loads reported; false when one failed
    // (an overflow, lack of memory, or a named dictionary that cannot be
    // read).
    bool LoadDictionaries(std::string& messages);

    const FileSettings& At(size_t index) const { return *table_[index]; }

private:
    std::string ProjectOrUserSettingsFile(const std::string& directory);
    // Puts the command line's layers over Values.
    bool TakeCommandLine(SettingsInForce& values, std::string& error) const;
    CapDictionary& DictionaryNamed(const std::string& name);

    const Options& options_;
    SettingsInForce base_;  // the defaults and LORVEN.INI beside the program
    SettingsSearch search_;
    std::optional<std::string> userFile_;  // the user's lorven.toml, once looked for
    std::vector<std::unique_ptr<FileSettings>> table_;
    std::unordered_map<std::string, size_t> byFile_;       // lorven.toml ("" none) -> table index
    std::unordered_map<std::string, size_t> byDirectory_;  // directory as named -> table index
    std::map<std::string, std::unique_ptr<CapDictionary>> dictionaries_;
    std::unordered_set<std::string> tried_;  // the dictionaries loaded or refused
};

}  // namespace lorven
