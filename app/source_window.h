// Source windows: read-only scrolling views of text files (sources,
// formatted targets, the manual), found again by file name so a file is
// never shown twice.
#pragma once

#include <string>

#include "app/shell_state.h"
#include "support/user_seam.h"

namespace lorven {
namespace tv {
class TDeskTop;
}
class TSourceViewer;

// Sets SearchFileName and broadcasts cmFindFileWindow to the desktop;
// returns the viewer that shows exactly that name, or nullptr.
TSourceViewer* FindFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName);
// Refreshes and selects the window that shows FileName, or opens a new one;
// a file that cannot be read is reported and gets no window.
void OpenFileWindow(tv::TDeskTop& desk, ShellState& shell, UserSeam& user, const std::string& fileName);
// The file dialog with WildCard; the chosen file goes to OpenFileWindow.
void OpenSourceFile(tv::TDeskTop& desk, ShellState& shell, UserSeam& user, const std::string& wildCard);

}  // namespace lorven
