// Replace Original File: the formatted copy takes the source's place, the
// source's previous text is kept under the backup extension.
#pragma once

#include <string>

#include "app/shell_state.h"

namespace lorven {
namespace tv {
class TDeskTop;
}
struct RunOptions;

// Works on the focused window's file and the extensions of the last run;
// with a formatted copy focused, on its source when a window shows it.
void ReplaceOriginal(tv::TDeskTop& desk, ShellState& shell, const RunOptions& options);

}  // namespace lorven
