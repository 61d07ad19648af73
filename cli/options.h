// The command line of lorvenfmt: what to do, with which line ends,
// dialect and layout, on which files, with how many jobs, and where settings and dictionary come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/line_ranges.h"
#include "settings/run_options.h"

namespace lorven {

// printSettings prints the settings in force for the one FILE (or standard
// input) and formats nothing.
enum class OutputMode : unsigned char { beside, toStdout, check, diff, inPlace, printSettings };

// How line warnings are reported: each (the first thousand of a file), as
// one line of counts a file, or not at all; errors are always reported.
enum class WarningMode : unsigned char { all, summary, none };

struct Options {
    OutputMode mode = OutputMode::beside;
    std::optional<LineEndMode> eol;               // nullopt: as the settings say
    std::optional<Layout> layout;                 // nullopt: as the settings say
    unsigned jobs = 0;                            // 0: one per processor
    std::string settingsFile;                     // --settings: a lorven.toml or a parameter file
    std::string dictionaryFile;                   // empty: as the settings say
    std::vector<std::string> settingAssignments;  // each -C KEY=VALUE, in order
    bool noConfig = false;                        // no lorven.toml is looked for
    std::vector<std::string> files;               // empty: standard input (unless filesFrom is given)
    WarningMode warnings = WarningMode::all;
    bool help = false;
    // Which files a directory argument and a list of names give.
    std::vector<std::string> excludes;  // --exclude globs, in the order given
    std::string filesFrom;              // --files-from FILE ("-": standard input); empty: none
    // Editors: the name standard input goes by in messages (empty:
    // "<stdin>"), and the only lines a run may change (empty: all).
    std::string stdinFilename;
    std::vector<LineRange> lines;
    Dialect dialect = Dialect::automatic;  // the dialect of every run
    bool verbose = false;                  // each file's dialect on standard error
    bool version = false;
    // --lsp: serve the language server protocol on standard input and
    // output instead of formatting FILEs.
    bool lsp = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
    bool Ok() const { return error.empty(); }
};

// Args are the command-line words after the program name. A lone "-" as
// the only FILE means standard input, as no FILE does.
ParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();
// "lorvenfmt VERSION" and a line end.
std::string VersionLine();

}  // namespace lorven
