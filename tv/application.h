// The application: owns the screen driver, the desktop, the menu bar and
// the status line, runs the event loop and draws the screen.
#pragma once

#include <functional>
#include <string>

#include "tv/driver/screen_driver.h"
#include "tv/group.h"
#include "tv/history_lists.h"

namespace lorven::tv {

class TDeskTop;
class TMenuBar;
class TStatusLine;

class TApplication : public TGroup {
public:
    explicit TApplication(ScreenDriver& driver);

    // Builds desktop, status line and menu bar through the Init* functions.
    // Call it from the constructor of the most derived class, so that its
    // overrides are the ones used.
    void InitViews();
    // Each gets the application's extent and returns the view to insert.
    virtual TDeskTop* InitDesktop(TRect r);
    virtual TStatusLine* InitStatusLine(TRect r);
    virtual TMenuBar* InitMenuBar(TRect r);

    TDeskTop* DeskTop() const { return deskTop_; }
    TMenuBar* MenuBar() const { return menuBar_; }
    TStatusLine* StatusLine() const { return statusLine_; }

    // The event loop, until cmQuit ends it.
    void Run();
    // Called whenever no event is waiting; the loop then sleeps until an
    // event comes or a second has passed.
    virtual void Idle();

    // Returns `view` if it may be used, else frees it and returns nullptr:
    // on low memory (after OutOfMemory) or when it is not valid.
    TView* ValidView(TView* view);
    virtual bool LowMemory();
    virtual void OutOfMemory();

    uint16_t MessageBox(const std::string& text, uint16_t boxOptions);
    using MessageBoxHandler = std::function<uint16_t(const std::string& text, uint16_t boxOptions)>;
    void SetMessageBoxHandler(MessageBoxHandler handler);

    // Drawing: views ask with DrawView; Flush draws what was asked for and
    // shows it. Flush may be called outside the event loop.
    void Invalidate() { redrawPending_ = true; }
    void Flush();
    ScreenDriver& Driver() { return driver_; }
    // The history lists of the input lines of every dialog.
    THistoryLists& History() { return history_; }

    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    TApplication* Application() override { return this; }

    static constexpr int kIdleWaitMs = 1000;

private:
    void ScreenResized();
    void PlaceCursor();

    ScreenDriver& driver_;
    TEvent pending_;
    bool redrawPending_ = true;
    TDeskTop* deskTop_ = nullptr;
    TMenuBar* menuBar_ = nullptr;
    TStatusLine* statusLine_ = nullptr;
    MessageBoxHandler messageBox_;
    THistoryLists history_;
};

}  // namespace lorven::tv
