// The files of a lorvenfmt call, settled before any is touched: each file
// once, by its real path, and every file refused whose target or backup
// another file of the same call already writes.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "settings/settings.h"

namespace lorven {

struct PlannedFile {
    std::string label;    // the name as given, for messages
    std::string path;     // the name the job works on
    std::string refusal;  // why the file is not formatted; empty when it is
};

// In the order given, without repeats of a file already listed.
std::vector<PlannedFile> PlanFiles(const Options& options, const Settings& settings);

}  // namespace lorven
