// The desktop application: menu bar, status line, the free-memory figure,
// and every command handed over to the code that does the work.
#pragma once

#include <string>
#include <vector>

#include "app/desktop_seam.h"
#include "app/progress_window.h"
#include "app/shell_state.h"
#include "caps/cap_dictionary.h"
#include "engine/format_run.h"
#include "settings/settings.h"
#include "support/program_files.h"
#include "tv/application.h"

namespace lorven {

class TFreeMemoryView;

// The shell state outlives the application's views, whose destructors
// still write to it: a base constructed before the application and
// destroyed after it.
struct ShellStateHolder {
    ShellState shell_;
};

class TFormatApp : private ShellStateHolder, public tv::TApplication {
public:
    TFormatApp(tv::ScreenDriver& driver, Settings& settings, const ProgramFiles& files);

    TFreeMemoryView* MemoryView = nullptr;

    void HandleEvent(tv::TEvent& event) override;
    void Idle() override;
    void ChangeBounds(const tv::TRect& bounds) override;
    tv::TMenuBar* InitMenuBar(tv::TRect r) override;
    tv::TStatusLine* InitStatusLine(tv::TRect r) override;

    // Opens the one file named by Args (the parameters after the program's
    // name); none, or more than one, opens nothing.
    void OpenCommandLineFile(const std::vector<std::string>& args);
    void TileWindows();
    void CascadeWindows();
    void ChangeDirectory();
    // Keeps the dialogs' history lists beside the settings for the next
    // start, which reads them back; false when the file could not be
    // written.
    bool SaveHistory();
    // The format command on the focused window's file.
    void FormatCommand();

    // True when the program had to end at once (a full dictionary): nothing
    // more may be shown or saved.
    bool EndedAtOnce() const { return endedAtOnce_; }

    ShellState& Shell() { return shell_; }

private:
    // Carries out one of the desktop's own commands; false for any other.
    bool DoCommand(uint16_t command);
    // Shows the memory figure only where it leaves the status line's items
    // uncovered.
    void ShowMemoryFigureWhereItFits();

    Settings& settings_;
    const ProgramFiles& files_;
    CapDictionary dictionary_;
    ProgressWindow progress_;
    DesktopSeam seam_;
    Formatter formatter_;
    bool endedAtOnce_ = false;
};

}  // namespace lorven
