// The command line of lorvenfmt: what to do, with which line ends, on
// which files, with how many jobs, and where settings and dictionary come from.
#pragma once

#include <string>
#include <vector>

#include "cli/line_ranges.h"
#include "engine/format_run.h"

namespace lorven {

enum class OutputMode : unsigned char { beside, toStdout, check, diff, inPlace };

struct Options {
    OutputMode mode = OutputMode::beside;
    LineEndMode eol = LineEndMode::keep;
    unsigned jobs = 0;               // 0: one per processor
    std::string settingsFile;        // empty: LORVEN.INI beside the program
    std::string dictionaryFile;      // empty: LORVEN.CAP beside the program
    std::vector<std::string> files;  // empty: standard input
    bool help = false;
    // Editors: the name standard input goes by in messages (empty:
    // "<stdin>"), and the only lines a run may change (empty: all).
    std::string stdinFilename;
    std::vector<LineRange> lines;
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
