// Window / List (a list of the desktop's windows to bring one to the
// front) and Window / Close All.
#pragma once

#include <vector>

namespace lorven {
namespace tv {
class TDeskTop;
class TWindow;
}  // namespace tv

// The windows on the desktop that can be chosen, front to back.
std::vector<tv::TWindow*> DesktopWindows(const tv::TDeskTop& desk);
// The list of DesktopWindows, each with its number and title, the focused
// one chosen; Enter or a double click brings the chosen window to the
// front, Esc leaves all as it was.
void ShowWindowList(tv::TDeskTop& desk);
// Closes each window as its close command would: one whose Valid refuses
// stays open, the others close all the same.
void CloseAllWindows(tv::TDeskTop& desk);

}  // namespace lorven
