// Checking a formatted text against its source, line by line, in one pass
// over both.
#include "tests/support/content_rule.h"

#include <algorithm>

#include "engine/separator_lines.h"
#include "platform/text_file.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

constexpr size_t kShownContext = 60;

// Reads lines, skipping separator lines, and counts every line it reads. A
// UTF-8 byte-order mark is taken off the first line, as a run takes it.
class KeptLines {
public:
    KeptLines(std::string_view text, char fillerChar) : fillerChar_(fillerChar) { reader_.OpenMemory(text); }
    bool Next(std::string& line) {
        while (reader_.ReadLine(line)) {
            if (++lineNo_ == 1 && line.starts_with(kUtf8Mark)) {
                line.erase(0, kUtf8Mark.size());
                marked_ = true;
            }
            if (!IsSeparatorLine(line, fillerChar_)) return true;
        }
        line.clear();
        return false;
    }
    int64_t LineNo() const { return lineNo_; }
    bool Marked() const { return marked_; }

private:
    LineReader reader_;
    char fillerChar_;
    int64_t lineNo_ = 0;
    bool marked_ = false;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool SameCharacter(char s, char t, LetterCase letterCase) {
    if (s == t) return true;
    return letterCase == LetterCase::mayChange && IsAsciiLetter(s) && (s | 0x20) == (t | 0x20);
}

// Where the target line first breaks the rule against the source line, or
// none. The source loses its trailing blanks, which the target must not
// have; both lose their leading blanks, the target's being the source's own
// or spaces only. Then every source character must come next in the
// target, with only spaces in between. Matching greedily is exact: a target
// space skipped for a later one could as well have matched.
struct LineDifference {
    size_t sourceColumn = 0;  // 1-based
    size_t targetColumn = 0;
    const char* what = nullptr;  // null: the lines keep the rule
};

size_t LeadingBlanksOf(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? line.size() : first;
}

LineDifference CompareLine(std::string_view s, std::string_view t, LetterCase letterCase) {
    s = WithoutTrailingBlanks(s);
    const std::string_view text = WithoutTrailingBlanks(t);
    if (text.size() != t.size()) return {s.size() + 1, text.size() + 1, "the target line ends in blanks"};
    if (s == t) return {};
    size_t i = LeadingBlanksOf(s);
    size_t j = LeadingBlanksOf(t);
    if (t.substr(0, j) != s.substr(0, i) && t.substr(0, j).find('\t') != std::string_view::npos)
        return {1, 1, "the target's indentation is neither the source's nor spaces"};
    while (i < s.size()) {
        if (j < t.size() && SameCharacter(s[i], t[j], letterCase)) {
            ++i;
            ++j;
        } else if (j < t.size() && t[j] == ' ') {
            ++j;
        } else {
            return {i + 1, j + 1,
                    j < t.size() ? "a character was changed, lost or moved"
                                 : "the target line ends early: characters were lost"};
        }
    }
    if (j < t.size()) return {i + 1, t.find_first_not_of(' ', j) + 1, "the target line has characters added"};
    return {};
}

std::string Escaped(std::string_view line, size_t column) {
    size_t from = 0;
    std::string out;
    if (column > kShownContext) {
        from = column - kShownContext;
        out = "...";
    }
    const size_t to = std::min(line.size(), from + 2 * kShownContext);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (size_t k = from; k < to; ++k) {
        const auto c = static_cast<unsigned char>(line[k]);
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (to < line.size()) out += "...";
    return out;
}

ContentBreach MakeBreach(const KeptLines& source, const KeptLines& target, std::string_view s, std::string_view t,
                         const LineDifference& d) {
    return {source.LineNo(), target.LineNo(), std::string(s), std::string(t), d.sourceColumn, d.targetColumn, d.what};
}

}  // namespace

std::optional<ContentBreach> CheckContentRule(std::string_view source, std::string_view target, char fillerChar,
                                              LetterCase letterCase) {
    KeptLines sourceLines(source, fillerChar);
    KeptLines targetLines(target, fillerChar);
    std::string s, t;
    for (;;) {
        const bool haveSource = sourceLines.Next(s);
        const bool haveTarget = targetLines.Next(t);
        if (!haveSource && !haveTarget) return std::nullopt;
        if (!haveSource) return MakeBreach(sourceLines, targetLines, s, t, {0, 0, "the target has lines added"});
        if (!haveTarget) return MakeBreach(sourceLines, targetLines, s, t, {0, 0, "the target has lines lost"});
        if (sourceLines.Marked() != targetLines.Marked())
            return MakeBreach(sourceLines, targetLines, s, t,
                              {0, 0,
                               targetLines.Marked() ? "the target has a byte-order mark added"
                                                    : "the target lost the byte-order mark"});
        const LineDifference d = CompareLine(s, t, letterCase);
        if (d.what) return MakeBreach(sourceLines, targetLines, s, t, d);
    }
}

std::string DescribeBreach(const ContentBreach& breach) {
    const std::string columns = breach.sourceColumn == 0
                                    ? ""
                                    : " (source column " + std::to_string(breach.sourceColumn) + ", target column " +
                                          std::to_string(breach.targetColumn) + ")";
    return "source line " + std::to_string(breach.sourceLineNo) + ", target line " +
           std::to_string(breach.targetLineNo) + ": " + breach.what + columns + "\n  source: \"" +
           Escaped(breach.sourceLine, breach.sourceColumn) + "\"\n  target: \"" +
           Escaped(breach.targetLine, breach.targetColumn) + "\"";
}

}  // namespace lorven
