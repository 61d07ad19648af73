// Geometry, clipped drawing, colour lookup, focus state and the default
// event handling shared by every view.
#include "tv/view.h"

#include <algorithm>
#include <climits>

#include "tv/application.h"
#include "tv/group.h"

namespace lorven::tv {

// Places views in a tree linked by owner: each origin is relative to the owner, so screen
// positions, clipping, colours and event fetching are found by walking up that chain. Drawing has
// two halves: DrawView only calls the application's Invalidate, while the Write methods copy cells
// into the driver's buffer, cut to VisibleRect. State changes go through SetState, which also
// informs the owner about visibility and focus.
TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    if (owner != nullptr) owner->Remove(this);
}

TRect TView::GetBounds() const { return TRect(origin, TPoint{origin.x + size.x, origin.y + size.y}); }

TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = {bounds.b.x - bounds.a.x, bounds.b.y - bounds.a.y};
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

TRect TView::CalcBounds(TPoint delta) const {
    TRect bounds = GetBounds();
    if (owner == nullptr) return bounds;
    auto grow = [this](int& edge, int ownerSize, int d) {
        // The owner already has its new size here, so d is taken off to get the old one. With
        // gfGrowRel, an edge at 40 in an owner going from 80 to 100 becomes (40 * 100 + 40) / 80 =
        // 50; adding old / 2 rounds to the nearest cell.
        int old = ownerSize - d;
        if ((growMode & gfGrowRel) != 0 && old > 0) {
            edge = (edge * ownerSize + old / 2) / old;
        } else {
            edge += d;
        }
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x, owner->size.x, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, owner->size.x, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, owner->size.y, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, owner->size.y, delta.y);
    LimitChangedSize(bounds);
    return bounds;
}

// Only a size that changes is brought within the limits: a view that keeps
// its size (a dialog on a shrunk screen, moved or not) is never cut down,
// which would shrink its frame around controls that stay where they are.
void TView::LimitChangedSize(TRect& bounds) const {
    if (bounds.Width() == size.x && bounds.Height() == size.y) return;
    TPoint min;
    TPoint max;
    SizeLimits(min, max);
    // std::clamp needs an upper bound that is not below the lower one, so a smaller maximum is
    // raised to the minimum: with a minimum width of 16 in an owner 10 wide, the result is 16.
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
}

void TView::Locate(TRect bounds) {
    LimitChangedSize(bounds);
    if (bounds != GetBounds()) {
        ChangeBounds(bounds);
        if (owner != nullptr) owner->DrawView();
    }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

void TView::SizeLimits(TPoint& min, TPoint& max) const {
    min = {0, 0};
    max = owner != nullptr ? owner->size : TPoint{INT_MAX / 2, INT_MAX / 2};
}

TPoint TView::MakeGlobal(TPoint local) const {
    // Adds up the origins to the root: (1, 1) in a view at (3, 2), whose owner is a root at (10,
    // 5), gives (14, 8).
    for (const TView* v = this; v != nullptr; v = v->owner) {
        local.x += v->origin.x;
        local.y += v->origin.y;
    }
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    TPoint base = MakeGlobal({0, 0});
    return {global.x - base.x, global.y - base.y};
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

void TView::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', GetColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
    if (!Exposed()) return;
    if (TApplication* app = Application()) app->Invalidate();
}

TRect TView::VisibleRect() {
    TApplication* app = Application();
    if (app == nullptr || !Exposed()) return {};
    const TPoint g = MakeGlobal({0, 0});
    TRect clip(g, TPoint{g.x + size.x, g.y + size.y});
    // Every owner cuts the rectangle further, so a view reaching past its owner's edge cannot
    // paint outside it, however deep the nesting.
    for (const TView* v = owner; v != nullptr; v = v->owner) {
        const TPoint o = v->MakeGlobal({0, 0});
        clip.Intersect(TRect(o, TPoint{o.x + v->size.x, o.y + v->size.y}));
    }
    return clip.Intersect(TRect(0, 0, app->Driver().Width(), app->Driver().Height()));
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
    const TRect clip = VisibleRect();
    // Without an application VisibleRect returns a blank rectangle, so this check also protects
    // the Application() dereference below.
    if (clip.IsEmpty()) return;
    ScreenDriver& screen = Application()->Driver();
    const TPoint g = MakeGlobal({0, 0});
    std::vector<TScreenCell>& cells = screen.Cells();
    // The same buffer line is used for each of the h rows, which is how Draw fills a whole view
    // from one line.
    for (int row = y; row < y + h; ++row) {
        int sy = g.y + row;
        if (sy < clip.a.y || sy >= clip.b.y) continue;
        for (int col = 0; col < w && col < buffer.Width(); ++col) {
            int sx = g.x + x + col;
            if (sx < clip.a.x || sx >= clip.b.x) continue;
            cells[static_cast<size_t>(sy * screen.Width() + sx)] = buffer.At(col);
        }
    }
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count) {
    TDrawBuffer b(count);
    b.MoveChar(0, ch, attr, count);
    WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t attr) {
    TDrawBuffer b(static_cast<int>(text.size()));
    b.MoveStr(0, text, attr);
    WriteLine(x, y, b.Width(), 1, b);
}

TPalette TView::GetPalette() const { return {}; }

uint8_t TView::GetColor(uint8_t index) const {
    unsigned color = index;
    // Each palette turns the index into one for the next owner's palette, counting from 1, so
    // index 3 reads pal[2]. Views with an empty palette pass it on unchanged; an index of 0 or
    // past the end yields kErrorAttr. What leaves the root is the screen attribute.
    for (const TView* v = this; v != nullptr; v = v->owner) {
        TPalette pal = v->GetPalette();
        if (pal.empty()) continue;
        if (color == 0 || color > pal.size()) return kErrorAttr;
        color = pal[color - 1];
    }
    return static_cast<uint8_t>(color);
}

bool TView::Exposed() const { return GetState(sfVisible | sfExposed); }

void TView::HandleEvent(TEvent& event) {
    if (!IsClick(event)) return;
    if ((state & (sfSelected | sfDisabled)) == 0 && (options & ofSelectable) != 0) {
        Select();
        // The click is used up if the selection did not take hold or the view lacks ofFirstClick;
        // otherwise it stays in the event, so a derived class can act on the click that selected
        // it.
        if ((state & sfSelected) == 0 || (options & ofFirstClick) == 0) ClearEvent(event);
    }
}

void TView::GetEvent(TEvent& event) {
    if (owner != nullptr) {
        owner->GetEvent(event);
    } else {
        event.what = evNothing;
    }
}

void TView::PutEvent(const TEvent& event) {
    if (owner != nullptr) owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    // Message reads this pointer back to tell its caller which view took the event.
    event.message.infoPtr = this;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        GetEvent(event);
        if (event.what == evKeyDown) {
            // The key that ends the tracking is passed back up the owner chain instead of being
            // dropped.
            PutEvent(event);
            return false;
        }
    } while ((event.what & (mask | evMouseUp)) == 0);
    // A release gives false even if mask includes evMouseUp, so callers can use the result
    // directly as a loop condition.
    return event.what != evMouseUp;
}

void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    // The request goes to the nearest modal view; the test against this keeps the base version
    // from calling itself without end when that view is this one.
    if (top != nullptr && top != this) top->EndModal(command);
}

uint16_t TView::Execute() { return cmCancel; }

void TView::SetState(uint16_t aState, bool enable) {
    if (enable) {
        state = static_cast<uint16_t>(state | aState);
    } else {
        state = static_cast<uint16_t>(state & ~aState);
    }
    // Without an owner only the bits change: there is nobody to inform and no exposure to inherit.
    if (owner == nullptr) return;
    if (aState & sfVisible) {
        // Exposure follows visibility only under an exposed owner. This is a nested virtual call
        // with sfExposed alone, so overrides see it as a separate change.
        if (owner->GetState(sfExposed)) SetState(sfExposed, enable);
        if (options & ofSelectable) owner->ResetCurrent();
    }
    if (aState & sfFocused) {
        // Sent after the bit has changed, so receivers that query the view find its new focus
        // state.
        Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
    if (TApplication* app = Application()) app->Invalidate();
}

void TView::Select() {
    if ((options & ofSelectable) == 0 || owner == nullptr) return;
    if (options & ofTopSelect) MakeFirst();
    owner->SetCurrent(this);
}

void TView::Show() {
    // Only a real change reaches SetState; showing a view that is already visible does not make
    // the owner run ResetCurrent.
    if ((state & sfVisible) == 0) SetState(sfVisible, true);
}

void TView::Hide() {
    if (state & sfVisible) SetState(sfVisible, false);
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }

void TView::SetCursor(int x, int y) {
    cursor = {x, y};
    DrawView();
}

void TView::MakeFirst() {
    if (owner != nullptr) owner->BringToFront(this);
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::GetHelpCtx() const { return helpCtx; }

size_t TView::DataSize() const { return 0; }
void TView::GetData(uint8_t*) const {}
void TView::SetData(const uint8_t*) {}

TApplication* TView::Application() { return owner != nullptr ? owner->Application() : nullptr; }

// The search starts with this view, so a modal view is its own top; the result is null when
// nothing in the chain is modal.
TView* TView::TopView() {
    TView* v = this;
    while (v != nullptr && (v->state & sfModal) == 0) v = v->owner;
    return v;
}

TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->HandleEvent(event);
    // ClearEvent has replaced infoPtr with the clearing view. A handler that sets evNothing by
    // hand would leave the sender's infoPtr here, to be returned as if it were a view.
    if (event.what == evNothing) return static_cast<TView*>(event.message.infoPtr);
    return nullptr;
}

void Destroy(TView* view) {
    if (view == nullptr) return;
    // Done while the view is still a complete object; once ~TView runs, the derived parts are gone
    // and virtual calls reach only the base versions.
    if (view->owner != nullptr) view->owner->Remove(view);
    delete view;
}

}  // namespace lorven::tv
