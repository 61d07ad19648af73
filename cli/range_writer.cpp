// Merges a run's output with its source by line ranges.
#include "cli/range_writer.h"

namespace lorven {

void RangeWriter::Read(std::string_view text, LineEnd end) {
    // Numbers lines from 1, so Read must run once for each source line, before the call that
    // handles it.
    inside_ = ranges_.Contains(++lineNo_);
    text_.assign(text);
    end_ = end;
}

void RangeWriter::WriteSourceLine(LineWriter& target) const {
    target.WriteRaw(text_);
    if (end_ != LineEnd::none) target.WriteRaw(LineEndText(end_));
}

void RangeWriter::Formatted(LineWriter& target, std::string_view text, size_t blanks) {
    if (inside_) target.WriteLine(text, blanks);
    else WriteSourceLine(target);
    separatorLeftOut_ = separatorKept_ = false;
}

void RangeWriter::Inserted(LineWriter& target, std::string_view text) {
    if (separatorLeftOut_ || (inside_ && !separatorKept_)) target.WriteLine(text);
    separatorLeftOut_ = separatorKept_ = false;
}

void RangeWriter::Dropped(LineWriter& target) {
    if (inside_) {
        separatorLeftOut_ = true;
        return;
    }
    // The kept line already serves as separator, so an earlier left-out one needs no replacement.
    WriteSourceLine(target);
    separatorLeftOut_ = false;
    separatorKept_ = true;
}

}  // namespace lorven
