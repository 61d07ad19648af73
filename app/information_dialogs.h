// The About menu's boxes: the copyright notice (also shown at start and at
// exit), the complaints policy and where product support is found.
#pragma once

#include <string>

namespace lorven {
namespace tv {
class TApplication;
}

std::string VersionText();
void CopyrightBox(tv::TApplication& app, const std::string& title);
void ShowOmbudsman(tv::TApplication& app);
void ShowProductSupport(tv::TApplication& app);

}  // namespace lorven
