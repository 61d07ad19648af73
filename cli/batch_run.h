// A whole lorvenfmt call: standard input to standard output, one file to
// standard output, every file through a pool of jobs, or the settings in
// force printed.
#pragma once

#include <optional>
#include <string>

#include "cli/batch_setup.h"
#include "cli/options.h"

namespace lorven {

// "lorvenfmt: ERROR" and a line end, made printable: errors quote names
// and settings, which may hold any byte.
std::string ErrorLine(const std::string& error);

class BatchRun {
public:
    // Settings has read what every file shares (BatchSettings::Load).
    BatchRun(const Options& options, BatchSettings& settings);

    // Returns the exit status: 0 all done, 1 differences found or a file
    // refused or failed, 2 a wrong setting (before any file was touched).
    int Run();

private:
    int RunToStdout();
    int RunFiles();
    int PrintSettings();
    // The settings for standard input or the one FILE; nullopt, reported,
    // when they are wrong.
    std::optional<size_t> SettingsOfOne();
    // Loads the dictionaries the settings found name; false, reported,
    // when a load failed.
    bool LoadDictionaries();
    unsigned JobCount(size_t files) const;

    const Options& options_;
    BatchSettings& settings_;
};

}  // namespace lorven
