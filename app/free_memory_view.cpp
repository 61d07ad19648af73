// The free-memory figure: drawn in the status line's normal colour and
// redrawn whenever the figure moves.
#include "app/free_memory_view.h"

#include "platform/file_services.h"
#include "support/string_utils.h"

namespace lorven {

TFreeMemoryView::TFreeMemoryView(const tv::TRect& bounds, std::function<int64_t()> probe)
    : tv::TView(bounds), probe_(probe ? std::move(probe) : std::function<int64_t()>(FreeHeapBytes)) {}

std::string TFreeMemoryView::FigureText(int64_t bytes, int width) {
    static constexpr const char* kUnits[] = {"", "K", "M", "G", "T"};
    std::string text;
    for (const char* unit : kUnits) {
        text = IntToStrTrim(bytes) + unit;
        if (static_cast<int>(text.size()) <= width) break;
        bytes /= 1024;
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

void TFreeMemoryView::Draw() {
    LastFree = probe_();
    // No palette of its own: colour 2 is the application's, the normal
    // text of the menu bar and status line.
    tv::TDrawBuffer b(size.x);
    const uint8_t color = GetColor(2);
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, FigureText(LastFree, size.x), color);
    WriteLine(0, 0, size.x, 1, b);
}

void TFreeMemoryView::Update() {
    if (probe_() != LastFree) DrawView();
}

}  // namespace lorven
