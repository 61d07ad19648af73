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
    std::vector<std::string> files;  // empty: standard input
    bool help = false;
    bool version = false;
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
