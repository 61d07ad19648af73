// A view made of subviews: Z-order, the current view and focus, the event
// phases, modal execution and data transfer over its subviews.
#pragma once

#include <vector>

#include "tv/view.h"

namespace lorven::tv {

enum class Phase { phFocused, phPreProcess, phPostProcess };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Takes ownership. The view goes in front of the others; a selectable
    // view becomes the current one. ofCenterX/ofCenterY centre it here.
    void Insert(TView* view);
    // Gives ownership back to the caller.
    void Remove(TView* view);
    void BringToFront(TView* view);
    // Back to front; insertion order unless views were brought forward.
    const std::vector<TView*>& Views() const { return views_; }
    bool Contains(const TView* view) const;

    TView* current = nullptr;
    Phase phase = Phase::phFocused;

    void SetCurrent(TView* view);
    void ResetCurrent();
    // Moves the focus to the next selectable view in insertion order (Tab),
    // or to the previous one when `backwards` (Shift-Tab).
    void SelectNext(bool backwards);

    // Inserts `view` if it has no owner, places it where it can be reached,
    // runs it modally and takes it out again; the caller keeps ownership.
    // Returns the command that ended it.
    uint16_t ExecView(TView* view);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() const override;

    // One byte image: the data of each subview in turn, back to front.
    size_t DataSize() const override;
    void GetData(uint8_t* record) const override;
    void SetData(const uint8_t* record) override;

protected:
    uint16_t endState = 0;

private:
    void HandleIn(TView* view, TEvent& event);
    // Moves a subview inside the group as far as its size allows.
    void PlaceReachable(TView& view);
    // Darkens the cells right of and below a view with sfShadow.
    void DrawShadow(const TView& view);
    std::vector<TView*> views_;
};

}  // namespace lorven::tv
