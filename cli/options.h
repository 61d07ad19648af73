// The command line of lorvenfmt: what to do, with which line ends, on
// which files, with how many jobs, and where settings and dictionary come from.
#pragma once

#include <string>
#include <vector>

#include "engine/format_run.h"

namespace lorven {

enum class OutputMode : unsigned char { beside, toStdout, check, diff, inPlace };

struct Options {
    OutputMode mode = OutputMode::beside;
    LineEndMode eol = LineEndMode::keep;
    unsigned jobs = 0;               // 0: one per processor
    std::string settingsFile;        // empty: LORVEN.INI beside the program
    std::string dictionaryFile;      // empty: LORVEN.CAP beside the program
    std::vector<std::string> files;  // empty: standard input (unless filesFrom is given)
    bool help = false;
    // Which files a directory argument and a list of names give.
    std::vector<std::string> excludes;  // --exclude globs, in the order given
    std::string filesFrom;              // --files-from FILE ("-": standard input); empty: none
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

}  // namespace lorven
