// Window / Compare: a source and its formatted copy side by side in one
// window, equal lines on one row, changed lines marked, both sides
// scrolled as one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell_state.h"
#include "app/source_viewer.h"
#include "support/line_diff.h"
#include "tv/scroller.h"
#include "tv/window.h"

namespace lorven {
namespace tv {
class TDeskTop;
}
struct RunOptions;

// One row of the side-by-side display: the 0-based line of each side shown
// on it, or kNoLine where that side has a gap.
struct CompareRow {
    static constexpr int32_t kNoLine = -1;
    int32_t left;
    int32_t right;
    bool changed;
};

// Equal lines share a row; in each block of changes the old side's lines
// and the new side's pair up row by row, the shorter side filled with gaps.
std::vector<CompareRow> AlignRows(const LineChanges& changes);

// Both texts in one view, so that every way of scrolling (keys, scroll
// bars, wheel) moves the two sides together: the left half shows the
// source, the right half the copy, and the column between them holds each
// row's mark: '<' a line only the source has, '>' one only the copy has,
// '*' a line changed, the divider for equal lines.
class TCompareViewer : public tv::TScroller {
public:
    TCompareViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar);

    void Show(TSourceLineCollection left, TSourceLineCollection right);
    const std::vector<CompareRow>& Rows() const { return rows_; }
    // The width of the left half; the mark column follows it.
    int LeftWidth() const { return (size.x - 1) / 2; }

    void Draw() override;
    void ChangeBounds(const tv::TRect& bounds) override;

private:
    void UpdateLimit();
    void DrawSide(tv::TDrawBuffer& buffer, int x, int width, const TSourceLineCollection& lines, int32_t line,
                  uint8_t color) const;

    TSourceLineCollection left_;
    TSourceLineCollection right_;
    std::vector<CompareRow> rows_;
};

class TCompareWindow : public tv::TWindow {
public:
    TCompareWindow(tv::TDeskTop& desk, const std::string& source, const std::string& copy, ShellState& shell,
                   const RunOptions& runOptions);

    const std::string& Source() const { return source_; }
    TCompareViewer& Viewer() const { return *viewer_; }
    // Reads both files again; false, reported, when either cannot be shown.
    bool Refresh();

    void HandleEvent(tv::TEvent& event) override;

private:
    void Replace();

    tv::TDeskTop& desk_;
    std::string source_;
    std::string copy_;
    ShellState& shell_;
    const RunOptions& options_;
    TCompareViewer* viewer_;
};

// Window / Compare on the focused window's file (for a formatted copy, on
// its source): the source against its copy under the save extension of the
// last run; a window already comparing that source is brought up to date.
void CompareWithFormattedCopy(tv::TDeskTop& desk, ShellState& shell, const RunOptions& runOptions);

}  // namespace lorven
