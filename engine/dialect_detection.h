// Choosing a source's dialect: the first marker of today's Pascal that old
// code cannot hold makes it Modern, otherwise it is Classic.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_file.h"

namespace lorven {

// The dialect a run read, and for Modern the marker that chose it and its
// line (1-based); both are empty when the dialect was set, not chosen.
struct DialectVerdict {
    bool modern = false;
    std::string reason;
    int32_t line = 0;
};

// Reads Source's lines from where it stands until the first marker (then
// Modern) or to its end (then Classic). Markers count in program text
// only, and directives are read from their comments.
DialectVerdict DetectDialect(LineReader& source);

}  // namespace lorven
