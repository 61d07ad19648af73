// Radio buttons: moving the selection also chooses the item.
#include "tv/radio_buttons.h"

namespace lorven::tv {

namespace {
// Keeps the index of the chosen item in the cluster's value: Press and MovedTo store it, and Mark
// compares against it.
constexpr uint8_t kBullet = 0x07;
}

TRadioButtons::TRadioButtons(const TRect& bounds, std::vector<std::string> aStrings)
    : TCluster(bounds, std::move(aStrings)) {}

bool TRadioButtons::Mark(int item) const { return value == static_cast<uint32_t>(item); }

void TRadioButtons::Press(int item) { value = static_cast<uint32_t>(item); }

void TRadioButtons::MovedTo(int item) { value = static_cast<uint32_t>(item); }

void TRadioButtons::Draw() { DrawBox(" ( ) ", kBullet); }

void TRadioButtons::SetData(const uint8_t* record) {
    TCluster::SetData(record);
    // The loaded index may lie past the last item; the selection then falls back to item 0, while
    // value is left as loaded.
    sel = value < strings.size() ? static_cast<int>(value) : 0;
}

}  // namespace lorven::tv
