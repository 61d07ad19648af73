// The free-memory figure at the right end of the status line row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/view.h"

namespace lorven {

class TFreeMemoryView : public tv::TView {
public:
    // Probe gives the free memory in bytes (FreeHeapBytes unless a test
    // gives its own).
    explicit TFreeMemoryView(const tv::TRect& bounds, std::function<int64_t()> probe = {});

    // The figure drawn last; 0 before the first Draw.
    int64_t LastFree = 0;

    void Draw() override;
    // Redraws the view when the figure has changed.
    void Update();

    // Bytes in decimal, right-aligned in Width columns; a figure too wide
    // for them is shown in kilobytes ("K"), then megabytes ("M"), then
    // gigabytes ("G").
    static std::string FigureText(int64_t bytes, int width);

private:
    std::function<int64_t()> probe_;
};

}  // namespace lorven
