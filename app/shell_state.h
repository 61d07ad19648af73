// The desktop's own state that the source windows, the format command and
// the replace command share.
#pragma once

#include <cstdint>
#include <string>

namespace lorven {

struct ShellState {
    // The file of the source viewer that last handled an event while it had
    // the focus; emptied whenever any source viewer is destroyed.
    std::string ActiveFileName;
    // The name the next cmFindFileWindow broadcast looks for.
    std::string SearchFileName;
    // The mask the last File / Open dialog ended with, for the next one;
    // empty before the first.
    std::string SourceFileMask;
    // The number the next source window gets; never lowered or reused.
    int16_t NextWindowNumber = 1;
};

}  // namespace lorven
