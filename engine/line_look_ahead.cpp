// The ring of lines read ahead.
#include "engine/line_look_ahead.h"

#include "platform/byte_search.h"

namespace lorven {

const std::string* LineLookAhead::Peek(size_t index) {
    if (index >= kMaxLines) return nullptr;
    if (ring_.empty()) ring_.resize(kMaxLines);
    while (count_ <= index) {
        Waiting& next = ring_[(first_ + count_) % kMaxLines];
        if (!source_.ReadLine(next.text, next.end)) return nullptr;
        ReservePadding(next.text);  // for the byte searches over the lines read ahead
        ++count_;
    }
    return &ring_[(first_ + index) % kMaxLines].text;
}

// Swapped, not copied: the strings keep their storage for the next lines.
bool LineLookAhead::TakeWaiting(std::string& line, LineEnd* end) {
    Waiting& w = ring_[first_];
    line.swap(w.text);
    if (end) *end = w.end;
    first_ = (first_ + 1) % kMaxLines;
    --count_;
    return true;
}

}  // namespace lorven
