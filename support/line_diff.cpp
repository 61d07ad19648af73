// Myers' O(ND) diff in linear space: divide and conquer on the middle snake,
// found by searching forward from the top left and backward from the bottom
// right at once, and GNU diff's cut-off for searches that grow too costly;
// texts are first numbered by class in a hash table.
#include "support/line_diff.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <limits>

namespace lorven {

namespace {

// A sub-problem: old lines [x, xlim) against new lines [y, ylim).
struct Box {
    ptrdiff_t x, xlim, y, ylim;
    ptrdiff_t Size() const { return (xlim - x) + (ylim - y); }
};

// Where a box is cut in two, and whether each half must be solved exactly.
struct Cut {
    ptrdiff_t x, y;
    bool lo_exact, hi_exact;
};

// The diagonals a search has reached: diagonal k holds points with x - y = k.
struct Band {
    ptrdiff_t lo, hi;
};

class ShortestEdit {
public:
    ShortestEdit(std::span<const uint32_t> a, std::span<const uint32_t> b, LineChanges& changes)
        : a_(a.data()),
          b_(b.data()),
          changes_(changes),
          forward_(a.size() + b.size() + 3),
          backward_(a.size() + b.size() + 3),
          fd_(forward_.data() + b.size() + 1),
          bd_(backward_.data() + b.size() + 1),
          tooCostly_(CostLimit(a.size() + b.size())) {}

    void Run() {
        Solve({0, static_cast<ptrdiff_t>(changes_.deleted.size()), 0, static_cast<ptrdiff_t>(changes_.inserted.size())},
              false);
    }

private:
    // GNU diff's limit: about the square root of the number of diagonals,
    // at least 4096 edit steps.
    static ptrdiff_t CostLimit(size_t lines) {
        ptrdiff_t limit = 1;
        for (size_t diagonals = lines + 3; diagonals != 0; diagonals >>= 2) limit <<= 1;
        return std::max<ptrdiff_t>(4096, limit);
    }

    bool Same(ptrdiff_t x, ptrdiff_t y) const { return a_[x] == b_[y]; }

    // Solves the smaller half of each cut by recursion and goes on with the
    // larger one, so the depth stays logarithmic.
    void Solve(Box box, bool exact) {
        for (;;) {
            while (box.x < box.xlim && box.y < box.ylim && Same(box.x, box.y)) ++box.x, ++box.y;
            while (box.x < box.xlim && box.y < box.ylim && Same(box.xlim - 1, box.ylim - 1)) --box.xlim, --box.ylim;
            if (box.x == box.xlim || box.y == box.ylim) {
                for (ptrdiff_t x = box.x; x < box.xlim; ++x) changes_.deleted[static_cast<size_t>(x)] = true;
                for (ptrdiff_t y = box.y; y < box.ylim; ++y) changes_.inserted[static_cast<size_t>(y)] = true;
                return;
            }
            const Cut cut = Middle(box, exact);
            const Box lo{box.x, cut.x, box.y, cut.y};
            const Box hi{cut.x, box.xlim, cut.y, box.ylim};
            if (lo.Size() < hi.Size()) {
                Solve(lo, cut.lo_exact);
                box = hi, exact = cut.hi_exact;
            } else {
                Solve(hi, cut.hi_exact);
                box = lo, exact = cut.lo_exact;
            }
        }
    }

    // Widens a band by one diagonal on each side where the box has room,
    // else narrows it, keeping its parity; the new outer neighbours are
    // marked as not reached.
    static void Widen(Band& band, ptrdiff_t kmin, ptrdiff_t kmax, ptrdiff_t* reach, ptrdiff_t unreached) {
        if (band.lo > kmin) reach[--band.lo - 1] = unreached;
        else ++band.lo;
        if (band.hi < kmax) reach[++band.hi + 1] = unreached;
        else --band.hi;
    }

    Cut Middle(const Box& box, bool exact) {
        const ptrdiff_t fmid = box.x - box.y;
        const ptrdiff_t bmid = box.xlim - box.ylim;
        const bool odd = ((fmid - bmid) & 1) != 0;
        Band f{fmid, fmid};
        Band b{bmid, bmid};
        fd_[fmid] = box.x;
        bd_[bmid] = box.xlim;
        Cut cut{};
        for (ptrdiff_t cost = 1;; ++cost) {
            if (StepForward(box, f, odd ? &b : nullptr, cut)) return cut;
            if (StepBackward(box, b, odd ? nullptr : &f, cut)) return cut;
            if (!exact && cost >= tooCostly_) return BestSoFar(box, f, b);
        }
    }

    // One more edit step on every diagonal of the forward search, each
    // followed by its snake; true, with the cut, where it overlaps the
    // backward search (when given).
    bool StepForward(const Box& box, Band& f, const Band* b, Cut& cut) {
        Widen(f, box.x - box.ylim, box.xlim - box.y, fd_, -1);
        const uint32_t* const a = a_;
        const uint32_t* const bl = b_;
        ptrdiff_t* const fd = fd_;
        for (ptrdiff_t k = f.hi; k >= f.lo; k -= 2) {
            ptrdiff_t x = std::max(fd[k - 1] + 1, fd[k + 1]);
            const ptrdiff_t end = std::min(box.xlim, box.ylim + k);
            while (x < end && a[x] == bl[x - k]) ++x;
            fd[k] = x;
            if (b && b->lo <= k && k <= b->hi && bd_[k] <= x) {
                cut = {x, x - k, true, true};
                return true;
            }
        }
        return false;
    }

    bool StepBackward(const Box& box, Band& b, const Band* f, Cut& cut) {
        Widen(b, box.x - box.ylim, box.xlim - box.y, bd_, std::numeric_limits<ptrdiff_t>::max());
        const uint32_t* const a = a_;
        const uint32_t* const bl = b_;
        ptrdiff_t* const bd = bd_;
        for (ptrdiff_t k = b.hi; k >= b.lo; k -= 2) {
            ptrdiff_t x = std::min(bd[k - 1], bd[k + 1] - 1);
            const ptrdiff_t start = std::max(box.x, box.y + k);
            while (x > start && a[x - 1] == bl[x - k - 1]) --x;
            bd[k] = x;
            if (f && f->lo <= k && k <= f->hi && x <= fd_[k]) {
                cut = {x, x - k, true, true};
                return true;
            }
        }
        return false;
    }

    // Gives up on the middle snake: cuts at the point either search has
    // carried furthest from its own corner. The half that search covered is
    // solved exactly.
    Cut BestSoFar(const Box& box, const Band& f, const Band& b) {
        ptrdiff_t fsum = -1, fx = 0;
        for (ptrdiff_t k = f.hi; k >= f.lo; k -= 2) {
            ptrdiff_t x = std::min(fd_[k], box.xlim);
            ptrdiff_t y = x - k;
            if (y > box.ylim) x = box.ylim + k, y = box.ylim;
            if (x + y > fsum) fsum = x + y, fx = x;
        }
        ptrdiff_t bsum = std::numeric_limits<ptrdiff_t>::max(), bx = 0;
        for (ptrdiff_t k = b.hi; k >= b.lo; k -= 2) {
            ptrdiff_t x = std::max(bd_[k], box.x);
            ptrdiff_t y = x - k;
            if (y < box.y) x = box.y + k, y = box.y;
            if (x + y < bsum) bsum = x + y, bx = x;
        }
        if ((box.xlim + box.ylim) - bsum < fsum - (box.x + box.y)) return {fx, fsum - fx, true, false};
        return {bx, bsum - bx, false, true};
    }

    const uint32_t* a_;
    const uint32_t* b_;
    LineChanges& changes_;
    // On each diagonal, from -|b| - 1 to |a| + 1: the furthest x the forward
    // search has reached and the least x the backward search has reached.
    std::vector<ptrdiff_t> forward_;
    std::vector<ptrdiff_t> backward_;
    ptrdiff_t* fd_;  // diagonal 0 of forward_
    ptrdiff_t* bd_;  // diagonal 0 of backward_
    ptrdiff_t tooCostly_;
};

// The lines of one side that the search sees.
struct Kept {
    std::vector<uint32_t> lines;   // their classes
    std::vector<size_t> position;  // where each stands in the whole side
};

// A line whose class is not on the other side is a change whatever the
// script, so the search never sees it.
Kept KeepLines(std::span<const uint32_t> lines, const std::vector<bool>& onOtherSide) {
    Kept kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!onOtherSide[lines[i]]) continue;
        kept.lines.push_back(lines[i]);
        kept.position.push_back(i);
    }
    return kept;
}

std::vector<bool> ClassesIn(std::span<const uint32_t> lines, size_t classes) {
    std::vector<bool> present(classes);
    for (uint32_t line : lines) present[line] = true;
    return present;
}

// The whole side's flags: every line the search did not see is changed.
std::vector<bool> SpreadOver(size_t lines, const Kept& kept, const std::vector<bool>& changed) {
    std::vector<bool> all(lines, true);
    for (size_t i = 0; i < kept.position.size(); ++i) all[kept.position[i]] = changed[i];
    return all;
}

// Numbers the distinct lines of both texts in an open-addressing table, so
// the diff compares numbers and no line is copied. Numbers are 32 bits: a
// text would need far more than 4 GB to hold more distinct lines.
class LineClasses {
public:
    explicit LineClasses(size_t lines) : slots_(std::bit_ceil(2 * lines + 2), kFree) {}

    std::vector<uint32_t> Number(std::span<const std::string_view> lines) {
        std::vector<uint32_t> numbers;
        numbers.reserve(lines.size());
        for (std::string_view line : lines) numbers.push_back(NumberOf(line));
        return numbers;
    }

private:
    static constexpr uint32_t kFree = UINT32_MAX;

    uint32_t NumberOf(std::string_view line) {
        const size_t mask = slots_.size() - 1;
        const size_t hash = std::hash<std::string_view>{}(line);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kFree) {
                slots_[i] = static_cast<uint32_t>(firsts_.size());
                firsts_.push_back(line);
                return slots_[i];
            }
            if (firsts_[slots_[i]] == line) return slots_[i];
        }
    }

    std::vector<uint32_t> slots_;
    std::vector<std::string_view> firsts_;  // the first line of each class
};

}  // namespace

LineChanges DiffLines(std::span<const uint32_t> oldLines, std::span<const uint32_t> newLines) {
    uint32_t top = 0;
    for (uint32_t line : oldLines) top = std::max(top, line);
    for (uint32_t line : newLines) top = std::max(top, line);
    const size_t classes = static_cast<size_t>(top) + 1;
    const Kept a = KeepLines(oldLines, ClassesIn(newLines, classes));
    const Kept b = KeepLines(newLines, ClassesIn(oldLines, classes));
    LineChanges kept{std::vector<bool>(a.lines.size()), std::vector<bool>(b.lines.size())};
    ShortestEdit(a.lines, b.lines, kept).Run();
    return {SpreadOver(oldLines.size(), a, kept.deleted), SpreadOver(newLines.size(), b, kept.inserted)};
}

LineChanges DiffTextLines(std::span<const std::string_view> oldLines, std::span<const std::string_view> newLines) {
    std::vector<uint32_t> oldNumbers;
    std::vector<uint32_t> newNumbers;
    {
        LineClasses classes(oldLines.size() + newLines.size());
        oldNumbers = classes.Number(oldLines);
        newNumbers = classes.Number(newLines);
    }
    return DiffLines(oldNumbers, newNumbers);
}

std::vector<ChangeBlock> ChangeBlocks(const LineChanges& lines) {
    const size_t n = lines.deleted.size();
    const size_t m = lines.inserted.size();
    std::vector<ChangeBlock> changes;
    for (size_t i = 0, j = 0; i < n || j < m;) {
        if ((i < n && lines.deleted[i]) || (j < m && lines.inserted[j])) {
            ChangeBlock change{i, 0, j, 0};
            while (i < n && lines.deleted[i]) ++i;
            while (j < m && lines.inserted[j]) ++j;
            change.deleted = i - change.a;
            change.inserted = j - change.b;
            changes.push_back(change);
        } else {
            ++i, ++j;  // a common line
        }
    }
    return changes;
}

}  // namespace lorven
