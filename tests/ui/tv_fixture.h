// A headless 80 by 25 application for the framework's tests, with a menu
// bar and status line of its own and a record of the commands it saw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/application.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/driver/headless_driver.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace lorven::tv::testing {

enum : uint16_t { cmTestOpen = 1001, cmTestTile = 1004, cmTestOptions = 1006, cmTestAbout = 1008 };

class TestApp : public TApplication {
public:
    explicit TestApp(ScreenDriver& driver) : TApplication(driver) { InitViews(); }

    std::vector<uint16_t> commands;
    int idles = 0;

    TMenuBar* InitMenuBar(TRect r) override {
        r.b.y = r.a.y + 1;
        return new TMenuBar(
            r, {SubMenu("~F~ile", 0,
                        {MenuItem("~O~pen", cmTestOpen, kbF3, 0, "F3"), MenuLine(),
                         MenuItem("E~x~it", cmQuit, kbAltX, 0, "Alt-X")}),
                SubMenu("~W~indow", 0,
                        {MenuItem("~T~ile", cmTestTile, kbNoKey), MenuItem("~N~ext", cmNext, kbF6, 0, "F6")}),
                SubMenu("~C~ontrol", 0, {MenuItem("~O~ptions", cmTestOptions, kbNoKey)})});
    }

    TStatusLine* InitStatusLine(TRect r) override {
        r.a.y = r.b.y - 1;
        return new TStatusLine(
            r, {TStatusDef{0,
                           0xFFFF,
                           {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"~F1~ Help", kbF1, cmTestAbout},
                            TStatusItem{"~F10~ Menu", kbF10, cmMenu}}}});
    }

    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    void Idle() override { ++idles; }
};

class TvTest : public ::testing::Test {
protected:
    HeadlessDriver screen{80, 25};
    TestApp app{screen};
    bool fallbackReached = false;  // a script ran into its fallback Esc

    TDeskTop& Desk() { return *app.DeskTop(); }
    TMenuBar* MenuBar() { return app.MenuBar(); }
    // Runs the script with the application's loop; it ends with Alt-X.
    void RunApp() {
        screen.PushKey(kbAltX);
        app.Run();
    }
    // Runs `dialog` modally with a fallback Esc (noted in fallbackReached);
    // what the dialog left of the script is dropped.
    uint16_t ExecWithEsc(TView* dialog) {
        screen.PushAction([this] { fallbackReached = true; });
        screen.PushKey(kbEsc);
        const uint16_t result = Desk().ExecView(dialog);
        screen.Discard();
        return result;
    }
    std::string Row(int y) {
        app.Flush();
        return screen.Row(y);
    }
    // Screen text at desktop-relative coordinates.
    std::string DeskText(int x, int y, int length) {
        app.Flush();
        return screen.Text(x, y + 1, length);
    }
};

}  // namespace lorven::tv::testing
