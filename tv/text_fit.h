// Fitting a text into a number of cells: a text cut short shows a mark
// where it was cut.
#pragma once

#include <string>
#include <string_view>

namespace lorven::tv {

// The start of `text` in `width` cells, '>>' in the last one when cut.
std::string FitHead(std::string_view text, int width);
// The end of `text` in `width` cells, '<<' in the first one when cut: for
// paths, whose end says the most.
std::string FitTail(std::string_view text, int width);

}  // namespace lorven::tv
