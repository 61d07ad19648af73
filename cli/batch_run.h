// A whole lorvenfmt call: standard input to standard output, one file to
// standard output, or every file through a pool of jobs.
#pragma once

#include "caps/cap_dictionary.h"
#include "cli/options.h"
#include "settings/settings.h"

namespace lorven {

class BatchRun {
public:
    // The dictionary must be loaded (when capitals are set by table) and
    // read-only: the jobs share it.
    BatchRun(const Options& options, const Settings& settings, CapDictionary& dictionary);

    // Returns the exit status: 0 all done, 1 differences found or a file
    // refused or failed.
    int Run();

private:
    int RunToStdout();
    int RunFiles();
    unsigned JobCount(size_t files) const;

    const Options& options_;
    const Settings& settings_;
    CapDictionary& dictionary_;
};

}  // namespace lorven
