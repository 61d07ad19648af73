// Label drawing, hot keys and focus tracking.
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_keys.h"

namespace lorven::tv {

// Draws a caption and moves the focus to the linked view when the caption is clicked or its hot
// key is pressed. Focus broadcasts update light_, which picks the colours in Draw. Both bits set
// here serve HandleEvent: ofPostProcess offers it keys after the focused view, and evBroadcast
// lets the focus messages in.
TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TStaticText(bounds, std::move(aText)), link(aLink) {
    options = static_cast<uint16_t>(options | ofPostProcess);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
}

TPalette TLabel::GetPalette() const { return LabelPalette(); }

void TLabel::Draw() {
    const uint8_t color = GetColor(light_ ? 2 : 1);
    const uint8_t hot = GetColor(light_ ? 4 : 3);
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', color, size.x);
    b.MoveCStr(1, text, color, hot);
    WriteLine(0, 0, size.x, size.y, b);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (IsClick(event)) {
        if (link != nullptr) {
            link->Select();
            ClearEvent(event);
        }
    } else if (event.what == evKeyDown) {
        // Plain letters count only in the post-process phase, once the focused view has had its
        // chance to take them as typed text.
        const bool plain = owner != nullptr && owner->phase == Phase::phPostProcess;
        if (link != nullptr && MatchesHotKey(event.keyDown, HotKey(text), plain)) {
            link->Select();
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        const bool lit = link != nullptr && link->GetState(sfFocused);
        if (lit != light_) {
            light_ = lit;
            DrawView();
        }
    }
}

}  // namespace lorven::tv
