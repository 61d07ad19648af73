// Replace Original File: the formatted copy takes the source's place, the
// source's previous text is kept under the backup extension.
#pragma once

#include <string>

#include "app/shell_state.h"
#include "support/user_seam.h"

namespace lorven {
namespace tv {
class TDeskTop;
}
struct FormatRun;

// Copies the text file From to To line by line, each line ended by CR LF.
// To is replaced atomically and keeps its permission bits (a new To gets
// From's). False, with To untouched, when From cannot be read or To cannot
// be written whole.
bool CopyTextFile(const std::string& from, const std::string& to);

// Works on the focused window's file and the extensions of the last run.
void ReplaceOriginal(tv::TDeskTop& desk, ShellState& shell, UserSeam& user, const FormatRun& run);

}  // namespace lorven
