// The whole desktop application on an 80 by 25 headless screen in a
// scratch directory, its message boxes recorded, for tests that drive it
// by its own keys and menus.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/format_app.h"
#include "app/source_window.h"
#include "settings/settings.h"
#include "support/program_files.h"
#include "tests/ui/queued_boxes.h"
#include "tests/ui/scratch_dir.h"
#include "tv/desk_top.h"
#include "tv/driver/headless_driver.h"

namespace lorven::testing {

class DesktopAppTest : public ::testing::Test {
protected:
    tv::testing::ScratchDir dir;
    tv::testing::WorkIn workIn{dir.Path()};
    ProgramFiles files{dir.At("lorven")};
    Settings settings;
    tv::HeadlessDriver screen{80, 25};
    QueuedBoxes user;  // before the application, whose boxes it answers
    TFormatApp app{screen, settings, files};

    DesktopAppTest() { user.Attach(app); }

    tv::TDeskTop& Desk() { return *app.DeskTop(); }
    void Open(const std::string& name) { OpenFileWindow(Desk(), app.Shell(), name); }
    // The source windows, back to front.
    std::vector<TSourceWindow*> Windows() {
        std::vector<TSourceWindow*> windows;
        for (tv::TView* v : Desk().Views())
            if (auto* w = dynamic_cast<TSourceWindow*>(v)) windows.push_back(w);
        return windows;
    }
    TSourceWindow* Front() { return Windows().empty() ? nullptr : Windows().back(); }
    std::string Row(int y) {
        app.Flush();
        return screen.Row(y);
    }
    // The first screen row holding Text, or an empty text.
    std::string RowWith(const std::string& text) {
        for (int y = 0; y < screen.Height(); ++y)
            if (Row(y).find(text) != std::string::npos) return Row(y);
        return {};
    }
    // Runs the queued script with the application's loop; it ends with
    // Alt-X (the script's fallback Esc first, for a box left open).
    void RunApp() {
        screen.PushKey(tv::kbEsc);
        screen.PushKey(tv::kbAltX);
        app.Run();
        screen.Discard();
    }
};

}  // namespace lorven::testing
