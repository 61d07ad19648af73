// What a lorvenfmt call reads before its first file: the settings and the
// capitalization dictionary, from beside the program or from the files named.
#pragma once

#include <string>

#include "caps/cap_dictionary.h"
#include "cli/options.h"
#include "settings/settings.h"
#include "support/program_files.h"

namespace lorven {

// Reads the parameter file beside the program (silently keeping the
// defaults when it is missing, as the desktop does) or the one --settings
// names (an error when it cannot be read or is no parameter file). False,
// with Error set, on an error.
bool LoadBatchSettings(const Options& options, const ProgramFiles& files, Settings& settings, std::string& error);

// The dictionary file to use.
std::string BatchDictionaryName(const Options& options, const ProgramFiles& files);

// Loads the dictionary once, read-only, when capitals are set by table.
// Messages get what the load reported; false when the load failed (an
// overflow, lack of memory, or a --dictionary file that cannot be read).
bool LoadBatchDictionary(const Options& options, const Settings& settings, CapDictionary& dictionary,
                         const std::string& name, std::string& messages);

}  // namespace lorven
