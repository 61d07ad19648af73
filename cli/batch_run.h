// A whole lorvenfmt call: standard input to standard output, one file to
// standard output, every file through a pool of jobs, or the settings in
// force printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_seam.h"
#include "cli/batch_setup.h"
#include "cli/line_ranges.h"
#include "cli/options.h"
#include "platform/text_file.h"

namespace lorven {

// "lorvenfmt: ERROR" and a line end, made printable: errors quote names
// and settings, which may hold any byte.
std::string ErrorLine(const std::string& error);

// Formats one source into Out with Settings (their dictionary loaded),
// changing only Lines (all when empty): Input held in memory, or the file
// Name when there is none. Name labels the messages; a source that is no
// text is refused before anything is written. False when the run was
// refused or failed; Seam has the reasons.
bool FormatText(const FileSettings& settings, const std::vector<LineRange>& lines,
                std::optional<std::string_view> input, const std::string& name, BatchSeam& seam, LineWriter& out);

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
