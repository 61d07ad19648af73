// Unified diff output over the line diff, in the layout of GNU diff -u.
#include "cli/unified_diff.h"

#include <algorithm>

#include "support/line_diff.h"

namespace lorven {

namespace {

constexpr size_t kContext = 3;

using Lines = std::vector<std::string_view>;

// Counts what would be appended, so the diff's text is reserved at its size
// once instead of growing (a diff of a text changed throughout outgrows
// both texts).
struct Measure {
    size_t size = 0;
    Measure& operator+=(std::string_view text) {
        size += text.size();
        return *this;
    }
    Measure& operator+=(char) {
        ++size;
        return *this;
    }
};

template <typename Out>
void AppendLine(Out& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    if (!line.empty() && line.back() == '\n') return;
    out += '\n';
    // Only the last line of a text can lack a line end.
    if (line.empty() || line.back() != '\r') out += "\\ No newline at end of file\n";
}

template <typename Out>
void AppendLines(Out& out, char mark, const Lines& lines, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) AppendLine(out, mark, lines[i]);
}

// "START,COUNT" as GNU diff writes it: an empty range starts at the line
// before it, 0 for an empty text.
std::string Range(size_t start, size_t count) {
    return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

// The changes [first, last] with the common lines between them and up to
// three lines of context on either side.
template <typename Out>
void AppendHunk(Out& out, const Lines& before, const Lines& after, const ChangeBlock* first, const ChangeBlock* last) {
    const size_t lead = std::min(kContext, first->a);
    const size_t trail = std::min(kContext, before.size() - last->EndA());
    const size_t oldStart = first->a - lead;
    const size_t newStart = first->b - lead;
    out += "@@ -" + Range(oldStart, last->EndA() + trail - oldStart) + " +" +
           Range(newStart, last->EndB() + trail - newStart) + " @@\n";
    AppendLines(out, ' ', before, oldStart, first->a);
    for (const ChangeBlock* change = first; change <= last; ++change) {
        AppendLines(out, '-', before, change->a, change->EndA());
        AppendLines(out, '+', after, change->b, change->EndB());
        const size_t commonEnd = change == last ? last->EndA() + trail : change[1].a;
        AppendLines(out, ' ', before, change->EndA(), commonEnd);
    }
}

// Changes with at most twice the context of common lines between them share
// a hunk.
template <typename Out>
void AppendHunks(Out& out, const Lines& before, const Lines& after, const std::vector<ChangeBlock>& changes) {
    const ChangeBlock* end = changes.data() + changes.size();
    for (const ChangeBlock* first = changes.data(); first != end;) {
        const ChangeBlock* last = first;
        while (last + 1 != end && last[1].a - last->EndA() <= 2 * kContext) ++last;
        AppendHunk(out, before, after, first, last);
        first = last + 1;
    }
}

}  // namespace

std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string UnifiedDiff(const std::string& name, std::string_view before, std::string_view after) {
    if (before == after) return {};
    const Lines oldLines = SplitKeepingLineEnds(before);
    const Lines newLines = SplitKeepingLineEnds(after);
    const std::vector<ChangeBlock> changes = ChangeBlocks(DiffTextLines(oldLines, newLines));
    const std::string head = "--- " + name + "\t(source)\n+++ " + name + "\t(formatted)\n";
    Measure measure;
    AppendHunks(measure, oldLines, newLines, changes);
    std::string out;
    out.reserve(head.size() + measure.size);
    out += head;
    AppendHunks(out, oldLines, newLines, changes);
    return out;
}

}  // namespace lorven
