// Finding generic parameter lists on a line.
#include "engine/generic_lists.h"

#include <string_view>

#include "engine/line_scanner.h"
#include "engine/modern_words.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
// Reserved words that may stand in a list: the constraints, and string
// as a type.
bool IsListWord(std::string_view word) {
    return StrEqual(word, "class") || StrEqual(word, "record") || StrEqual(word, "constructor") ||
           StrEqual(word, "string");
}

class ListFinder {
public:
    explicit ListFinder(FormatRun& run) : s_(run.CurLine), mask_(run.MaskLine) {}

    // The "<" at Open follows an identifier: the position of its matching
    // ">" when only identifiers, blanks, ",", ".", ":", ";" and nested
    // lists stand between, or kNoWord.
    size_t Close(size_t open) const {
        size_t p = open + 1;
        while (p < s_.size()) {
            if (mask_[p] != kFree) return kNoWord;
            const char c = s_[p];
            if (c == '>') return p;
            if (c == '<') {
                if (!IsIdentChar(s_[p - 1])) return kNoWord;
                p = Close(p);
                if (p == kNoWord) return kNoWord;
                ++p;
            } else if (IsIdentChar(c)) {
                const size_t start = p;
                while (p < s_.size() && IsIdentChar(s_[p])) ++p;
                const std::string_view word = s_.substr(start, p - start);
                if (ClassifyModernWord(word.data(), word.size()).kind == ModernCase::reserved && !IsListWord(word))
                    return kNoWord;
            } else if (c == ' ' || c == '\t' || c == ',' || c == '.' || c == ':' || c == ';') {
                ++p;
            } else {
                return kNoWord;
            }
        }
        return kNoWord;
    }

    // Protects every bracket of the list from Open to Close.
    void Protect(FormatRun& run, size_t open, size_t close) const {
        for (size_t p = open; p <= close; ++p)
            if ((s_[p] == '<' || s_[p] == '>') && mask_[p] == kFree) ProtectAt(run, p);
    }

private:
    const std::string_view s_;
    const std::string_view mask_;
};
}  // namespace

void ProtectGenericLists(FormatRun& run) {
    const ListFinder finder(run);
    size_t after = 0;  // positions before this are inside a list already found
    for (const uint32_t i : run.SymbolPositions) {
        if (i < after || i == 0 || run.CurLine[i] != '<' || run.MaskLine[i] != kFree) continue;
        if (!IsIdentChar(run.CurLine[i - 1]) || run.MaskLine[i - 1] != kFree) continue;
        const size_t close = finder.Close(i);
        if (close == kNoWord) continue;
        finder.Protect(run, i, close);
        after = close + 1;
    }
}

}  // namespace lorven
