// Fixed text in a view: a carriage return breaks a line, Ctrl-C at the
// start of a line centres it, long lines wrap at blanks, the rest is cut
// at the bottom.
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace lorven::tv {

inline constexpr char kLineBreak = '\r';
inline constexpr char kCentreMark = '\x03';

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string aText);

    std::string text;

    virtual std::string GetText() const;
    void Draw() override;
    TPalette GetPalette() const override;

    struct Line {
        std::string text;
        bool centred = false;
    };
    // The text laid out in rows of `width` columns.
    static std::vector<Line> Layout(const std::string& text, int width);
};

}  // namespace lorven::tv
