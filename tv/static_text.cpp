// Line breaking and centring of static text.
#include "tv/static_text.h"

namespace lorven::tv {

// Breaks a text into rows and draws them from the top, filling the rows left over with blanks.
// Draw asks the virtual GetText each time and lays the result out for the current width, so a
// changed text or size needs no stored layout to be refreshed.
TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), text(std::move(aText)) {
    growMode = gfGrowHiX;
}

std::string TStaticText::GetText() const { return text; }

TPalette TStaticText::GetPalette() const { return StaticTextPalette(); }

std::vector<TStaticText::Line> TStaticText::Layout(const std::string& s, int width) {
    std::vector<Line> lines;
    // With no columns the loop below would never advance.
    if (width <= 0) return lines;
    const size_t w = static_cast<size_t>(width);
    size_t p = 0;
    while (p < s.size()) {
        Line line;
        // The mark is dropped from the text and holds for this row alone; a wrapped continuation
        // starts at the left again.
        if (s[p] == kCentreMark) {
            line.centred = true;
            ++p;
        }
        size_t i = p;
        while (i < s.size() && s[i] != kLineBreak && i - p < w) ++i;
        size_t end = i;
        size_t next = i;
        if (i < s.size() && s[i] == kLineBreak) {
            next = i + 1;
        } else if (i < s.size() && i - p == w) {
            // A blank just after a full row is swallowed, so the next row does not start with it.
            if (s[i] == ' ') {
                next = i + 1;
            } else {
                size_t blank = s.rfind(' ', i - 1);
                // The search can run back into earlier rows, hence the test against p. At width 7
                // "Save the file" breaks into "Save", "the" and "file"; a word longer than the row
                // is cut at the width.
                if (blank != std::string::npos && blank > p) {
                    end = blank;
                    next = blank + 1;
                }
            }
        }
        line.text = s.substr(p, end - p);
        lines.push_back(std::move(line));
        p = next;
        // A break at the very end opens one more, empty row.
        if (p == s.size() && s[p - 1] == kLineBreak) lines.push_back(Line{});
    }
    return lines;
}

void TStaticText::Draw() {
    const uint8_t color = GetColor(1);
    const std::vector<Line> lines = Layout(GetText(), size.x);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b(size.x);
        b.MoveChar(0, ' ', color, size.x);
        if (static_cast<size_t>(y) < lines.size()) {
            const Line& line = lines[static_cast<size_t>(y)];
            const int x = line.centred ? (size.x - static_cast<int>(line.text.size())) / 2 : 0;
            b.MoveStr(x, line.text, color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

}  // namespace lorven::tv
