// The files of a lorvenfmt call, settled before any is touched: each file
// once, by its real path, and every file refused whose target or backup
// another file of the same call already writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/batch_setup.h"
#include "cli/options.h"

namespace lorven {

struct PlannedFile {
    std::string label;    // the name as given, for messages
    std::string path;     // the name the job works on
    std::string refusal;  // why the file is not formatted; empty when it is
    size_t settings = 0;  // its settings in the batch's table
};

// In the order given, without repeats of a file already listed, each with
// the settings found for it. Nullopt, with Error set, when the settings of
// a file are wrong: then no file may be touched.
std::optional<std::vector<PlannedFile>> PlanFiles(const Options& options, BatchSettings& settings, std::string& error);

}  // namespace lorven
