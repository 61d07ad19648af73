// Button drawing (face, title, shadow) and the ways to press it.
#include "tv/button.h"

#include "tv/group.h"
#include "tv/hot_keys.h"

namespace lorven::tv {

namespace {
// Draws a push button and turns mouse, key and broadcast input into its command. HandleEvent
// follows a held mouse button in its own loop, with down_ as the look on screen. The default role
// moves between buttons by broadcasts: SetState announces focus gained or lost, and a bfDefault
// button gives up or takes back amDefault_ in answer.
constexpr uint8_t kShadowTop = 0xDC;     // lower half block
constexpr uint8_t kShadowSide = 0xDB;    // full block
constexpr uint8_t kShadowBottom = 0xDF;  // upper half block
}  // namespace

TButton::TButton(const TRect& bounds, std::string aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds), title(std::move(aTitle)), command(aCommand), flags(aFlags), amDefault_((aFlags & bfDefault) != 0) {
    // Post-processing lets the button see keys that the focused view left unused, which its hot
    // key needs.
    options = static_cast<uint16_t>(options | ofSelectable | ofFirstClick | ofPostProcess);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
}

TPalette TButton::GetPalette() const { return ButtonPalette(); }

void TButton::Draw() { DrawState(down_); }

void TButton::DrawState(bool down) {
    uint8_t face;
    uint8_t hot;
    // Disabled wins over focused, and focused over default. A disabled button shows its hot letter
    // like the rest of the title.
    if (state & sfDisabled) {
        face = hot = GetColor(4);
    } else if (state & sfFocused) {
        face = GetColor(3);
        hot = GetColor(7);
    } else if (amDefault_) {
        face = GetColor(2);
        hot = GetColor(6);
    } else {
        face = GetColor(1);
        hot = GetColor(5);
    }
    const uint8_t shadow = GetColor(8);
    const int faceWidth = size.x - 1;
    // A button of 11 by 2 has a face 10 wide and its title in row 0. A title of 2 columns starts
    // at (10 - 2) / 2 = 4, or at 5 while pressed.
    const int titleRow = size.y / 2 - 1;
    const int shift = down ? 1 : 0;
    for (int y = 0; y <= size.y - 2; ++y) {
        TDrawBuffer b(size.x);
        b.MoveChar(0, ' ', shadow, size.x);
        // When pressed, the face moves one column right and covers the side shadow.
        b.MoveChar(shift, ' ', face, faceWidth);
        if (!down) b.MoveChar(faceWidth, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
        if (y == titleRow) {
            const int len = CStrLen(title);
            const int x = (flags & bfLeftJust) ? 1 : (faceWidth - len) / 2;
            b.MoveCStr(shift + (x < 0 ? 0 : x), title, face, hot);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    TDrawBuffer last(size.x);
    last.MoveChar(0, ' ', shadow, size.x);
    if (!down) last.MoveChar(1, kShadowBottom, shadow, faceWidth);
    WriteLine(0, size.y - 1, size.x, 1, last);
}

void TButton::Press() {
    // A broadcast reaches the owner before Press returns, while a command is put back as an event
    // and handled later.
    if (flags & bfBroadcast) {
        Message(owner, evBroadcast, command, this);
        return;
    }
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    PutEvent(e);
}

void TButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (state & sfDisabled) return;
    if (IsClick(event)) {
        // Leaves out the shadow column and row, so releasing there does not press.
        const TRect face(0, 0, size.x - 1, size.y - 1);
        bool inside = true;
        down_ = true;
        DrawView();
        // The loop overwrites this copy; the original event is kept for ClearEvent.
        TEvent e = event;
        while (MouseEvent(e, evMouseMove)) {
            inside = face.Contains(MakeLocal(e.mouse.where));
            if (inside != down_) {
                down_ = inside;
                DrawView();
            }
        }
        // The release may come at a place no move event reported, so it is tested again.
        if (e.what == evMouseUp) inside = face.Contains(MakeLocal(e.mouse.where));
        down_ = false;
        DrawView();
        if (e.what == evMouseUp && inside) Press();
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        // In this phase the focused view has already had the key, so a letter typed into it is not
        // taken as a hot key.
        const bool plain = owner != nullptr && owner->phase == Phase::phPostProcess;
        if (MatchesHotKey(event.keyDown, HotKey(title), plain) ||
            ((state & sfFocused) && event.keyDown.keyCode == kbSpace) ||
            ((state & sfFocused) && event.keyDown.keyCode == ' ')) {
            Press();
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast) {
        switch (event.message.command) {
            case cmDefault:
                if (amDefault_) {
                    Press();
                    ClearEvent(event);
                }
                break;
            case cmGrabDefault:
            case cmReleasedDefault:
                // Other buttons ignore these, their own broadcast included; SetState sets their
                // role.
                if (flags & bfDefault) {
                    amDefault_ = event.message.command == cmReleasedDefault;
                    DrawView();
                }
                break;
            default: break;
        }
    }
}

void TButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Focusing a plain button beside a default OK makes the plain one the default; when it loses
    // focus, OK takes the role back.
    if ((aState & sfFocused) && (flags & bfDefault) == 0) {
        Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleasedDefault, this);
        amDefault_ = enable;
        DrawView();
    }
}

}  // namespace lorven::tv
