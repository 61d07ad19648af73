// Parses --lines ranges and looks lines up in them.
#include "cli/line_ranges.h"

#include <algorithm>
#include <charconv>

namespace lorven {

namespace {
std::optional<int64_t> ParseLineNumber(std::string_view text) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first byte that is no digit, so the end check refuses "12x"; empty
    // text and overflow come back in ec.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}
}  // namespace

std::optional<LineRange> ParseLineRange(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<int64_t> first = ParseLineNumber(text.substr(0, colon));
    // In "1:2:3" this part is "2:3", which ParseLineNumber refuses.
    const std::optional<int64_t> last = ParseLineNumber(text.substr(colon + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    return LineRange{*first, *last};
}

LineRangeSet::LineRangeSet(std::vector<LineRange> ranges) {
    std::ranges::sort(ranges, {}, &LineRange::first);
    for (const LineRange& range : ranges) {
        // The + 1 joins ranges that only touch: 1:3 and 4:6 become 1:6. The max keeps 1:10 whole
        // when 2:3 follows.
        if (!ranges_.empty() && range.first <= ranges_.back().last + 1)
            ranges_.back().last = std::max(ranges_.back().last, range.last);
        else ranges_.push_back(range);
    }
}

// next_ only moves forward, so a whole ascending pass steps over each range once.
bool LineRangeSet::Contains(int64_t line) {
    while (next_ < ranges_.size() && ranges_[next_].last < line) ++next_;
    return next_ < ranges_.size() && ranges_[next_].first <= line;
}

}  // namespace lorven
