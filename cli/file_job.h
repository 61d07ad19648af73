// One file's work in a batch: the format run the options ask for, with its
// output and messages collected so they can be written out whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/batch_setup.h"
#include "cli/file_plan.h"
#include "cli/options.h"

namespace lorven {

struct FileOutcome {
    std::string out;       // for standard output
    std::string err;       // for standard error
    bool failed = false;   // refused, or a write failed
    bool differs = false;  // a check or diff found a change
};

// What every job of a batch shares: read only while jobs run.
struct JobContext {
    const Options& options;
    const BatchSettings& settings;  // each file's by its index, dictionaries loaded
    bool streamMessages = false;    // write messages to standard error at once
    bool outputIsTerminal = false;  // standard output is a terminal
};

// Formats the file beside itself, checks it, diffs it or replaces it, as
// the options' mode says (any mode but --stdout), or reports its refusal.
FileOutcome RunFileJob(const JobContext& context, const PlannedFile& file);

// The 1-based line of Source at which Formatted first differs from it (the
// texts differ), for --check's "FILE:LINE: would reformat".
int64_t FirstDifferingLine(std::string_view source, std::string_view formatted);

}  // namespace lorven
