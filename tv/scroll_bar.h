// A vertical or horizontal scroll bar: arrows, track and thumb, worked by
// mouse and, when asked for, by keyboard.
#pragma once

#include "tv/view.h"

namespace lorven::tv {

class TScrollBar : public TView {
public:
    // One column wide makes it vertical, otherwise horizontal.
    explicit TScrollBar(const TRect& bounds);

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetValue(int aValue);
    bool Vertical() const { return size.x == 1; }

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    enum class Part { upArrow, downArrow, pageUp, pageDown, thumb, none };
    int Length() const;
    int ThumbPos() const;
    Part PartAt(TPoint local) const;
    void StepBy(Part part);
    void HandleKey(TEvent& event);
    void DragThumb(TEvent& event);
};

}  // namespace lorven::tv
