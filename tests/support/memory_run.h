// A format run over bytes in memory, for tests: every question is answered
// Yes and capitals come from the rules, so no person is needed.
#pragma once

#include <string>
#include <string_view>

#include "engine/format_run.h"
#include "settings/settings.h"

namespace lorven {

struct MemoryRunResult {
    std::string target;
    bool completed = false;  // what the line loop returned
    char fillerChar = '*';   // the filler of the run's separator lines
    DialectVerdict verdict;  // the dialect the run read
};

// With a HandOff the run's lines go through it (Formatter::SetLineHandOff);
// Dialect and Layout are the formatter's settings of those names.
MemoryRunResult FormatInMemory(const Settings& settings, std::string_view source, LineEndMode lineEnd = LineEndMode::lf,
                               LineHandOff* handOff = nullptr, Dialect dialect = Dialect::automatic,
                               Layout layout = Layout::classic);

}  // namespace lorven
