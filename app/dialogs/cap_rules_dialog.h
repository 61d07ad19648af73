// The Capitalization Rules dialog, which edits the case rules record.
#pragma once

#include <string>

#include "settings/settings.h"
#include "support/user_seam.h"
#include "tv/desk_top.h"

namespace lorven {

// Shows the case rules; on OK takes them into `settings` and saves the
// parameter file `iniFileName`.
void CapRulesDialog(tv::TDeskTop& desk, Settings& settings, const std::string& iniFileName, UserSeam& user);

}  // namespace lorven
