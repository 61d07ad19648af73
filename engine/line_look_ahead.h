// The lines of a source as the line loop takes them, with a bounded look at
// the lines after the current one for the decisions that need them (where a
// routine heading ends). Lines read ahead wait here, in order, until the
// loop takes them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace lorven {

class LineLookAhead {
public:
    // How many lines may wait. The longest routine headings of a large
    // tree of real sources, parameters one a line with comments and
    // conditionals, take about twenty; a longer heading than this is
    // decided as if it ended here. Memory stays that of this many lines
    // however long the source.
    static constexpr size_t kMaxLines = 128;

    explicit LineLookAhead(LineReader& source) : source_(source) {}

    // The next line for the loop: a waiting one first, else the source's.
    bool Read(std::string& line) { return count_ == 0 ? source_.ReadLine(line) : TakeWaiting(line, nullptr); }
    // The same with the line's own end.
    bool Read(std::string& line, LineEnd& end) {
        return count_ == 0 ? source_.ReadLine(line, end) : TakeWaiting(line, &end);
    }
    // True when no line is left for the loop.
    bool AtEnd() { return count_ == 0 && source_.AtEnd(); }
    // The line Index places after the one the loop took last (0: the next),
    // read ahead when it has not been; null past the source's end or when
    // Index is kMaxLines or more.
    const std::string* Peek(size_t index);

private:
    struct Waiting {
        std::string text;
        LineEnd end = LineEnd::none;
    };
    bool TakeWaiting(std::string& line, LineEnd* end);

    LineReader& source_;
    std::vector<Waiting> ring_;  // kMaxLines entries once a line was read ahead
    size_t first_ = 0;           // the index in ring_ of the next line for the loop
    size_t count_ = 0;           // lines waiting
};

}  // namespace lorven
