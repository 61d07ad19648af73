// Source windows: read-only scrolling views of text files (sources,
// formatted targets, the manual), found again by file name so a file is
// never shown twice.
#pragma once

#include <string>

#include "app/shell_state.h"
#include "tv/window.h"

namespace lorven {
namespace tv {
class TDeskTop;
}
class TSourceViewer;

// A window over the whole desktop, titled with the file name as given and
// numbered with NextWindowNumber, holding one TSourceViewer of the file.
// A file that is not text has "NAME (not a text file)" as its title.
class TSourceWindow : public tv::TWindow {
public:
    TSourceWindow(const tv::TRect& deskExtent, const std::string& fileName, ShellState& shell, tv::TApplication& app);

    // Reads the viewer's file again in place (title, number, position and
    // scroll position stay; the title follows what the file now is).
    void Reload();
    TSourceViewer& Viewer() const { return *viewer_; }

private:
    void ShowTitle();
    TSourceViewer* viewer_;
};

// Sets SearchFileName and broadcasts cmFindFileWindow to the desktop;
// returns the viewer that shows exactly that name, or nullptr.
TSourceViewer* FindFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName);
// Reloads the window that shows FileName, if there is one, and returns its
// viewer (nullptr when there is none); the window is not brought to the
// front.
TSourceViewer* ReloadFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName);
// Refreshes and selects the window that shows FileName, or opens a new one;
// a file that cannot be read is reported and gets no window.
void OpenFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName);
// The file of an open source window whose formatted copy Copy is (its
// name with SaveExt, matched exactly, case included); empty when none is
// open. A file that has the save extension itself is no source.
std::string OpenSourceOf(tv::TDeskTop& desk, const std::string& copy, const std::string& saveExt);
// True when Name has the save extension (case ignored, as the run compares
// extensions).
bool HasSaveExtension(const std::string& name, const std::string& saveExt);
// The file dialog, with the mask the last one ended with or else
// WildCard; the chosen file goes to OpenFileWindow.
void OpenSourceFile(tv::TDeskTop& desk, ShellState& shell, const std::string& wildCard);

}  // namespace lorven
