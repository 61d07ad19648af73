// The event loop, screen drawing and cursor placement, resizing, and the
// application-wide keys.
#include "tv/application.h"

#include <algorithm>

#include "tv/desk_top.h"
#include "tv/hot_keys.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "tv/status_line.h"

namespace lorven::tv {

// Feeds driver input to the view tree and brings the screen up to date before waiting for more.
// GetEvent hands out the pending event first; otherwise it flushes, polls, idles and waits.
// HandleEvent lets the group act before it looks at the application's own keys. Redraw requests
// collect in redrawPending_, so several of them cost one Draw at the next Flush.
TApplication::TApplication(ScreenDriver& driver)
    : TGroup(TRect(0, 0, driver.Width(), driver.Height())), driver_(driver) {
    state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
}

// Each Init function cuts its strip from the full extent. On an 80x25 screen the desktop gets rows
// 1 to 23, the status line row 24 and the menu bar row 0.
void TApplication::InitViews() {
    const TRect r = GetExtent();
    deskTop_ = InitDesktop(r);
    Insert(deskTop_);
    statusLine_ = InitStatusLine(r);
    Insert(statusLine_);
    menuBar_ = InitMenuBar(r);
    Insert(menuBar_);
}

TDeskTop* TApplication::InitDesktop(TRect r) {
    r.a.y += 1;
    r.b.y -= 1;
    return new TDeskTop(r);
}

TStatusLine* TApplication::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, {TStatusDef{0, 0xFFFF, {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}}}});
}

TMenuBar* TApplication::InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, {});
}

void TApplication::Run() {
    state = static_cast<uint16_t>(state | sfModal);
    Execute();
    state = static_cast<uint16_t>(state & ~sfModal);
}

void TApplication::Idle() {}

TView* TApplication::ValidView(TView* view) {
    if (view == nullptr) return nullptr;
    // Tested before Valid, so a view is not asked when memory is short. The view is freed before
    // OutOfMemory runs.
    if (LowMemory()) {
        delete view;
        OutOfMemory();
        return nullptr;
    }
    if (!view->Valid(cmValid)) {
        delete view;
        return nullptr;
    }
    return view;
}

bool TApplication::LowMemory() { return false; }

void TApplication::OutOfMemory() {}

uint16_t TApplication::MessageBox(const std::string& text, uint16_t boxOptions) {
    if (messageBox_) return messageBox_(text, boxOptions);
    return DefaultMessageBox(*this, text, boxOptions);
}

void TApplication::SetMessageBoxHandler(MessageBoxHandler handler) { messageBox_ = std::move(handler); }

void TApplication::PlaceCursor() {
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        // A group without a current view ends the descent; if that is the application itself, no
        // view can own the cursor.
        if (g->current == nullptr) break;
        v = g->current;
    }
    if (v == this || !v->GetState(sfCursorVis | sfFocused) || !v->Exposed()) {
        driver_.SetCursor(0, 0, false);
        return;
    }
    const TPoint p = v->MakeGlobal(v->cursor);
    // Hidden when outside any owner or under a view in front (a menu box).
    for (const TView* c = v; c->owner != nullptr; c = c->owner) {
        // Repeated at each level up to the root, since an ancestor's edge or an ancestor's sibling
        // can hide the point too. c must be in its owner's list, or it + 1 would step past the
        // end.
        const std::vector<TView*>& siblings = c->owner->Views();
        auto it = std::find(siblings.begin(), siblings.end(), c);
        const bool covered = std::any_of(it + 1, siblings.end(), [&](const TView* front) {
            return front->GetState(sfVisible) && front->MouseInView(p);
        });
        if (!c->MouseInView(p) || covered) {
            driver_.SetCursor(0, 0, false);
            return;
        }
    }
    driver_.SetCursor(p.x, p.y, true);
}

void TApplication::Flush() {
    if (redrawPending_) {
        // Cleared before Draw, so that a request made while drawing is kept for the next Flush.
        redrawPending_ = false;
        std::vector<TScreenCell>& cells = driver_.Cells();
        std::fill(cells.begin(), cells.end(), TScreenCell{});
        Draw();
    }
    // Done even without a redraw, so a mere cursor move still shows.
    PlaceCursor();
    driver_.Flush();
}

void TApplication::ScreenResized() {
    ChangeBounds(TRect(0, 0, driver_.Width(), driver_.Height()));
    Invalidate();
}

void TApplication::GetEvent(TEvent& event) {
    if (pending_.what != evNothing) {
        event = pending_;
        pending_.what = evNothing;
        return;
    }
    Flush();
    // Polls without waiting, so Idle runs only when no event is ready. The second Flush shows what
    // Idle changed before the wait of up to kIdleWaitMs.
    if (!driver_.GetEvent(event, 0)) {
        Idle();
        Flush();
        if (!driver_.GetEvent(event, kIdleWaitMs)) {
            event.what = evNothing;
            return;
        }
    }
    if (event.what == evCommand && event.message.command == cmScreenResized) {
        ScreenResized();
        // Passed on as a broadcast with the same command, after the new bounds are set.
        event.what = evBroadcast;
    }
}

// Holds one event: a second call before the next GetEvent replaces the first.
void TApplication::PutEvent(const TEvent& event) { pending_ = event; }

void TApplication::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evKeyDown) {
        const char c = GetAltChar(event.keyDown.keyCode);
        // Alt-3 sends the number 3 in the pointer itself. The key is consumed only if a receiver
        // answers the broadcast.
        if (c >= '1' && c <= '9' &&
            Message(deskTop_, evBroadcast, cmSelectWindowNum,
                    reinterpret_cast<void*>(static_cast<intptr_t>(c - '0')))) {
            ClearEvent(event);
        }
    } else if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

TPalette TApplication::GetPalette() const { return AppPalette(); }

}  // namespace lorven::tv
