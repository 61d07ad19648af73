// Subview lists, focus, the three event phases and modal loops.
#include "tv/group.h"

#include <algorithm>

#include "tv/application.h"

namespace lorven::tv {

// Runs a list of subviews, ordered back to front, as if they were one view. Drawing walks the list
// forwards so that later views cover earlier ones, while a mouse click searches it backwards for
// the topmost hit. HandleEvent decides the order of delivery and HandleIn filters what a given
// subview gets. `current` is the subview that carries the selection, and also the focus while the
// group itself is focused. ExecView nests a modal loop, which lasts until EndModal stores a
// nonzero endState and Valid accepts it.
TGroup::TGroup(const TRect& bounds) : TView(bounds) { eventMask = 0xFFFF; }

TGroup::~TGroup() {
    for (TView* v : views_) {
        // Cleared before the delete, so that a subview's destructor finds no way back into a group
        // that is half destroyed.
        v->owner = nullptr;
        delete v;
    }
}

bool TGroup::Contains(const TView* view) const { return std::find(views_.begin(), views_.end(), view) != views_.end(); }

void TGroup::Insert(TView* view) {
    if (view == nullptr) return;
    // Centring uses the sizes at insertion: a view 30 wide in a group 80 wide gets x = (80 - 30) /
    // 2 = 25.
    if (view->options & ofCenterX) view->origin.x = (size.x - view->size.x) / 2;
    if (view->options & ofCenterY) view->origin.y = (size.y - view->size.y) / 2;
    view->owner = this;
    views_.push_back(view);
    if (GetState(sfExposed) && view->GetState(sfVisible)) view->SetState(sfExposed, true);
    if (view->GetState(sfVisible) && (view->options & ofSelectable)) SetCurrent(view);
    DrawView();
}

void TGroup::Remove(TView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    // Done while the view is still in the list, so it loses focus and selection through SetState
    // before it leaves.
    if (current == view) SetCurrent(nullptr);
    if (view->GetState(sfExposed)) view->SetState(sfExposed, false);
    // Looked up again instead of using `it`: the virtual SetState calls above may change views_,
    // and that would invalidate the iterator.
    views_.erase(std::find(views_.begin(), views_.end(), view));
    view->owner = nullptr;
    ResetCurrent();
    DrawView();
}

void TGroup::BringToFront(TView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    views_.push_back(view);
    DrawView();
}

// `current` changes before either view is told, so code reached from SetState already sees the new
// one. The old view gives up focus before selection, and the new one gains selection before focus.
// Focus moves only if the group has it; otherwise SetState hands it on later.
void TGroup::SetCurrent(TView* view) {
    if (current == view) return;
    TView* old = current;
    current = view;
    if (old != nullptr) {
        if (state & sfFocused) old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    if (view != nullptr) {
        view->SetState(sfSelected, true);
        if (state & sfFocused) view->SetState(sfFocused, true);
    }
}

void TGroup::ResetCurrent() {
    auto usable = [](const TView* v) {
        return (v->state & (sfVisible | sfDisabled)) == sfVisible && (v->options & ofSelectable);
    };
    // A view running modally keeps its place though it is not selectable.
    if (current != nullptr && (usable(current) || current->GetState(sfModal))) return;
    // Searching from the back of the vector picks the frontmost view that is visible, enabled and
    // selectable; with none, `current` becomes null.
    auto it = std::find_if(views_.rbegin(), views_.rend(), usable);
    SetCurrent(it != views_.rend() ? *it : nullptr);
}

void TGroup::SelectNext(bool backwards) {
    if (current == nullptr) return;
    auto it = std::find(views_.begin(), views_.end(), current);
    if (it == views_.end()) return;
    const int n = static_cast<int>(views_.size());
    int i = static_cast<int>(it - views_.begin());
    for (int step = 1; step < n; ++step) {
        // Adding n before the second remainder keeps the index positive, as C++ remainders take
        // the sign of the dividend: from index 0 of 4 backwards, -1 % 4 + 4 gives 3. Steps stop at
        // n - 1, so the current view is not tried again.
        TView* v = views_[static_cast<size_t>(((i + (backwards ? -step : step)) % n + n) % n)];
        if ((v->state & (sfVisible | sfDisabled)) == sfVisible && (v->options & ofSelectable)) {
            v->Select();
            return;
        }
    }
}

void TGroup::PlaceReachable(TView& view) {
    // Inside the group as far as the view's size allows, its top-left
    // corner always inside: what does not fit sticks out at the right and
    // bottom, where moving the view brings it into sight.
    const int x = std::max(0, std::min(view.origin.x, size.x - view.size.x));
    // With 25 rows, a view of 6 rows at y = 22 moves up to 19; one of 30 rows gives min(y, -5),
    // which max raises to 0.
    const int y = std::max(0, std::min(view.origin.y, size.y - view.size.y));
    view.MoveTo(x, y);
}

uint16_t TGroup::ExecView(TView* view) {
    if (view == nullptr) return cmCancel;
    const uint16_t saveOptions = view->options;
    TGroup* saveOwner = view->owner;
    TView* saveCurrent = current;
    // Without ofSelectable, Insert does not make the view current by itself, and Tab or a later
    // ResetCurrent cannot choose it. The saved options come back at the end.
    view->options = static_cast<uint16_t>(view->options & ~ofSelectable);
    // Must be set before Execute: a group's EndModal stores the command only where sfModal is set,
    // and otherwise hands it to TView::EndModal.
    view->SetState(sfModal, true);
    if (saveOwner == nullptr) Insert(view);
    if (view->owner == this) PlaceReachable(*view);
    SetCurrent(view);
    const uint16_t result = view->Execute();
    if (saveOwner == nullptr) Remove(view);
    // The saved view may have been removed while the loop ran. Contains compares pointers without
    // following them, so it can be asked even about a view that has been deleted; a null pointer
    // also ends up in ResetCurrent.
    if (Contains(saveCurrent)) {
        SetCurrent(saveCurrent);
    } else {
        ResetCurrent();
    }
    view->SetState(sfModal, false);
    view->options = saveOptions;
    return result;
}

// Zero in endState means "still running", so a command of 0 cannot end the loop. When a subview
// refuses the command in Valid, endState is reset and the loop goes on as if nothing had been
// asked.
uint16_t TGroup::Execute() {
    do {
        endState = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
        } while (endState == 0);
    } while (!Valid(endState));
    return endState;
}

void TGroup::EndModal(uint16_t command) {
    if (state & sfModal) {
        endState = command;
    } else {
        TView::EndModal(command);
    }
}

void TGroup::Draw() {
    // Iterates over a copy, so a Draw that changes views_ does not upset the loop. Each shadow is
    // painted right after its view: it falls on what lies behind and is covered by views drawn
    // later.
    for (TView* v : std::vector<TView*>(views_)) {
        if (!v->GetState(sfVisible)) continue;
        v->Draw();
        if (v->GetState(sfShadow)) DrawShadow(*v);
    }
}

void TGroup::DrawShadow(const TView& view) {
    const TRect clip = VisibleRect();
    if (clip.IsEmpty()) return;
    ScreenDriver& screen = Application()->Driver();
    const TPoint o = view.MakeGlobal({0, 0});
    // The two strips meet without overlapping. Taking a shadow of 2 by 1 as an example, a view of
    // 20 by 6 at (10, 5) gets the right strip (30, 6)-(32, 12) and the lower strip (12, 11)-(30,
    // 12). Only attributes change, so the characters underneath stay readable.
    const TRect right(o.x + view.size.x, o.y + kShadowSize.y, o.x + view.size.x + kShadowSize.x,
                      o.y + view.size.y + kShadowSize.y);
    const TRect below(o.x + kShadowSize.x, o.y + view.size.y, o.x + view.size.x, o.y + view.size.y + kShadowSize.y);
    for (TRect r : {right, below}) {
        r.Intersect(clip);
        for (int y = r.a.y; y < r.b.y; ++y) {
            for (int x = r.a.x; x < r.b.x; ++x)
                screen.Cells()[static_cast<size_t>(y * screen.Width() + x)].attr = kShadowAttr;
        }
    }
}

void TGroup::HandleIn(TView* view, TEvent& event) {
    // Callers pass views from a snapshot, so Contains must come before the first dereference: an
    // earlier handler may have removed the view. An event already consumed has become evNothing
    // and stops here.
    if (view == nullptr || event.what == evNothing || !Contains(view)) return;
    // Disabled views miss mouse, key and command events but still receive broadcasts.
    if ((view->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
    if (phase == Phase::phPreProcess && (view->options & ofPreProcess) == 0) return;
    if (phase == Phase::phPostProcess && (view->options & ofPostProcess) == 0) return;
    if (event.what & view->eventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const std::vector<TView*> snapshot(views_);
    if (event.what & (evKeyboard | evCommand)) {
        phase = Phase::phPreProcess;
        for (TView* v : snapshot) HandleIn(v, event);
        phase = Phase::phFocused;
        // `current` is read only now, so a pre-process view that changes it redirects this same
        // event. A current view that also has ofPreProcess or ofPostProcess is offered the event
        // again in that phase unless it was cleared.
        HandleIn(current, event);
        phase = Phase::phPostProcess;
        for (TView* v : snapshot) HandleIn(v, event);
        phase = Phase::phFocused;
    } else if (event.what & evMouse) {
        phase = Phase::phFocused;
        // Only the topmost visible view under the mouse is tried. If it is disabled, the event
        // does not fall through to the view behind it.
        auto hit = std::find_if(snapshot.rbegin(), snapshot.rend(),
                                [&](TView* v) { return v->GetState(sfVisible) && v->MouseInView(event.mouse.where); });
        if (hit != snapshot.rend()) HandleIn(*hit, event);
    } else {
        phase = Phase::phFocused;
        for (TView* v : snapshot) HandleIn(v, event);
    }
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Active and dragging concern the whole group and go to all subviews; focus goes to `current`
    // alone, and exposure skips hidden subviews.
    if (aState & (sfActive | sfDragging)) {
        for (TView* v : views_) v->SetState(static_cast<uint16_t>(aState & (sfActive | sfDragging)), enable);
    }
    if ((aState & sfFocused) && current != nullptr) current->SetState(sfFocused, enable);
    if (aState & sfExposed) {
        for (TView* v : views_) {
            if (v->GetState(sfVisible)) v->SetState(sfExposed, enable);
        }
    }
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Taken before SetBounds overwrites size. A pure move gives a zero delta and leaves the
    // subviews' bounds alone.
    const TPoint delta{bounds.Width() - size.x, bounds.Height() - size.y};
    SetBounds(bounds);
    if (delta.x != 0 || delta.y != 0) {
        for (TView* v : views_) v->ChangeBounds(v->CalcBounds(delta));
    }
    DrawView();
}

bool TGroup::Valid(uint16_t command) {
    for (TView* v : std::vector<TView*>(views_)) {
        if (!v->Valid(command)) return false;
    }
    return true;
}

uint16_t TGroup::GetHelpCtx() const {
    // The innermost context wins; 0 counts as "none" and falls back to the group's own.
    uint16_t ctx = current != nullptr ? current->GetHelpCtx() : 0;
    return ctx != 0 ? ctx : helpCtx;
}

size_t TGroup::DataSize() const {
    size_t n = 0;
    for (const TView* v : views_) n += v->DataSize();
    return n;
}

// `record` must have room for DataSize() bytes. Offsets follow the order of views_, so a
// BringToFront between GetData and SetData shifts the layout. An input line with maxLen 10 takes
// 11 bytes, and the next subview starts at offset 11.
void TGroup::GetData(uint8_t* record) const {
    for (const TView* v : views_) {
        v->GetData(record);
        record += v->DataSize();
    }
}

void TGroup::SetData(const uint8_t* record) {
    for (TView* v : views_) {
        v->SetData(record);
        record += v->DataSize();
    }
}

}  // namespace lorven::tv
