// Check boxes toggle one bit per item.
#include "tv/check_boxes.h"

namespace lorven::tv {

bool TCheckBoxes::Mark(int item) const { return (value & (1u << item)) != 0; }

void TCheckBoxes::Press(int item) { value ^= 1u << item; }

}  // namespace lorven::tv
