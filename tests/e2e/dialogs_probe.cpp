// A small application on the terminal driver with the file-open and the
// change-directory dialogs, for the tmux test: F3 opens a file, F7 changes
// the directory; each result goes to the screen and to a result file.
#include <cstdio>
#include <memory>
#include <string>

#include "tv/application.h"
#include "tv/chdir_dialog.h"
#include "tv/desk_top.h"
#include "tv/directory_listing.h"
#include "tv/driver/terminal_driver.h"
#include "tv/file_dialog.h"
#include "tv/menu_bar.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace lorven::tv {
namespace {

// Runs a small desktop whose menu, status line and keys raise two commands, one for each dialog.
// HandleEvent turns a command into a modal dialog, and unless that is cancelled its result goes
// through Show to the result file and then to a new window. The commands are the only link between
// the menu or status line and the handlers.
enum : uint16_t { cmProbeOpen = 1001, cmProbeChDir = 1002 };

class DialogsProbe : public TApplication {
public:
    DialogsProbe(ScreenDriver& driver, std::string resultFile)
        : TApplication(driver), resultFile_(std::move(resultFile)) {
        // Called from this constructor because virtual calls made while TApplication is still
        // being constructed would not reach the overrides below.
        InitViews();
    }

    TMenuBar* InitMenuBar(TRect r) override {
        // Cuts the rectangle down to its top row; the lower bound is exclusive.
        r.b.y = r.a.y + 1;
        return new TMenuBar(r, {SubMenu("~F~ile", 0,
                                        {MenuItem("~O~pen...", cmProbeOpen, kbF3, 0, "F3"),
                                         MenuItem("~C~hange dir...", cmProbeChDir, kbF7, 0, "F7"), MenuLine(),
                                         MenuItem("E~x~it", cmQuit, kbAltX, 0, "Alt-X")})});
    }

    TStatusLine* InitStatusLine(TRect r) override {
        // Keeps only the bottom row: with bounds 0 to 25, that is 24 to 25.
        r.a.y = r.b.y - 1;
        return new TStatusLine(
            r, {TStatusDef{0,
                           0xFFFF,
                           {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"~F3~ Open", kbF3, cmProbeOpen},
                            TStatusItem{"~F7~ Chdir", kbF7, cmProbeChDir}}}});
    }

    void HandleEvent(TEvent& event) override {
        // The base class goes first and may alter the event, so its kind is tested only
        // afterwards.
        TApplication::HandleEvent(event);
        if (event.what != evCommand) return;
        if (event.message.command == cmProbeOpen) {
            OpenFile();
        } else if (event.message.command == cmProbeChDir) {
            ChangeDir();
        } else {
            // Leaves other commands uncleared; only the two handled here reach ClearEvent.
            return;
        }
        ClearEvent(event);
    }

private:
    void OpenFile() {
        std::unique_ptr<TFileDialog> dialog(new TFileDialog("*.PAS", "Open Source File", "~N~ame", fdOpenButton, 100));
        // The dialog outlives ExecView, so its file name can still be read here. A cancelled
        // dialog leaves the result file as it was.
        if (DeskTop()->ExecView(dialog.get()) != cmCancel) Show("opened " + dialog->GetFileName());
    }

    void ChangeDir() {
        std::unique_ptr<TChDirDialog> dialog(new TChDirDialog(cdNormal, 101));
        // Reports the directory in force after the dialog has closed, not a text taken from the
        // dialog.
        if (DeskTop()->ExecView(dialog.get()) != cmCancel) Show("cwd " + CurrentDirectory());
    }

    void Show(const std::string& text) {
        // Each result replaces the last one in the file, without a line end. The file is closed
        // before the window is inserted, so it is complete by the time the result can be seen on
        // the screen.
        if (FILE* f = std::fopen(resultFile_.c_str(), "w")) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
        auto* window = new TWindow(TRect(0, 0, 78, 5), "Result", 1);
        window->Insert(new TStaticText(TRect(2, 1, 76, 4), DisplayName(text)));
        DeskTop()->Insert(window);
    }

    std::string resultFile_;
};

}  // namespace
}  // namespace lorven::tv

// Usage: dialogs_probe RESULT_FILE
int main(int argc, char** argv) {
    using namespace lorven::tv;
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialogs_probe RESULT_FILE\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<TerminalDriver> driver = TerminalDriver::Open(error);
    if (!driver) {
        std::fprintf(stderr, "dialogs_probe: %s\n", error.c_str());
        return 1;
    }
    // Declared after the driver and so destroyed before it; the application works on a reference
    // to it.
    DialogsProbe app(*driver, argv[1]);
    app.Run();
    return 0;
}
