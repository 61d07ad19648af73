// A caption for a control: lit while its control has the focus; its hot
// key or a click selects that control.
#pragma once

#include "tv/static_text.h"

namespace lorven::tv {

class TLabel : public TStaticText {
public:
    // `aLink` may be nullptr: then the label only shows its text.
    TLabel(const TRect& bounds, std::string aText, TView* aLink);

    TView* link;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    bool light_ = false;
};

}  // namespace lorven::tv
