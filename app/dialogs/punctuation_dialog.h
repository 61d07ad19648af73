// The Punctuation dialog, which edits the punctuation masks.
#pragma once

#include <string>

#include "settings/settings.h"
#include "support/user_seam.h"
#include "tv/desk_top.h"

namespace lorven {

// Shows the masks; on OK takes them into `settings`, brings the table
// flags in line with them and saves the parameter file `iniFileName`.
void PunctuationDialog(tv::TDeskTop& desk, Settings& settings, const std::string& iniFileName, UserSeam& user);

}  // namespace lorven
