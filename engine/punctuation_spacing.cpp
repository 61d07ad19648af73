// Finding the punctuation symbols of a line and spacing them.
//
// One left-to-right pass takes the symbols as the compiler reads them, the
// longest that starts at each place: the table's symbols, and the compound
// operators, which are no entries of the table but must never be split:
// "+=", "-=", "*=" and "/=" are spaced as ":=" is, "**" and "><" as "*"
// is. Where two-character symbols overlap, the left one wins: "<>" in
// "<>=" and "<><", "><" in "><>" and "><=", "**" in "**=" and "***" (and
// "=" starts no symbol, so "x:=*p" is ":=" then "*"). Runs of dots are the
// exception kept from the table's order of entries: they pair from their
// left end before "(." or ".)" may take a dot. "(*" opens a comment and
// "//" ends the line's program text, so neither reaches this pass.
// Inserted spaces only ever separate symbols from their neighbours, so
// they never change which symbols exist; a gap between two characters
// therefore gets one space when the symbol on either side wants it and
// neither side is a blank (a space or a tab). No space goes before a
// symbol that starts the line or after one that ends it.
#include "engine/punctuation_spacing.h"

#include <array>
#include <cstring>

#include "platform/byte_search.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
// Entry numbers of the one-character symbols, 0 for other characters.
constexpr std::array<uint8_t, 256> MakeSingleEntries() {
    std::array<uint8_t, 256> t{};
    t['='] = 1;
    t['<'] = 2;
    t['>'] = 3;
    t[';'] = 8;
    t[':'] = 9;
    t[','] = 10;
    t['+'] = 12;
    t['-'] = 13;
    t['/'] = 14;
    t['*'] = 15;
    t['('] = 16;
    t[')'] = 17;
    t['['] = 20;
    t[']'] = 21;
    t['.'] = 255;  // a dot alone is no symbol, but starts "..", ".)"
    return t;
}
constexpr std::array<uint8_t, 256> kSingle = MakeSingleEntries();
constexpr uint8_t kLoneDot = 255;
// The characters that may follow the first of a symbol of two, each a bit,
// and per character the bits of those that may follow it so: a symbol
// whose next character has none of its bits is one character long, with
// no look at the mask.
constexpr uint8_t kThenEquals = 1;
constexpr uint8_t kThenGreater = 2;
constexpr uint8_t kThenLess = 4;
constexpr uint8_t kThenStar = 8;
constexpr uint8_t kThenDot = 16;
constexpr uint8_t kThenClose = 32;
constexpr std::array<uint8_t, 256> MakeSecondBits() {
    std::array<uint8_t, 256> t{};
    t['='] = kThenEquals;
    t['>'] = kThenGreater;
    t['<'] = kThenLess;
    t['*'] = kThenStar;
    t['.'] = kThenDot;
    t[')'] = kThenClose;
    return t;
}
constexpr std::array<uint8_t, 256> kSecondBits = MakeSecondBits();
constexpr std::array<uint8_t, 256> MakePairsWith() {
    std::array<uint8_t, 256> t{};
    t['<'] = kThenGreater | kThenEquals;
    t['>'] = kThenEquals | kThenLess;
    t['*'] = kThenStar | kThenEquals;
    for (const char c : {':', '+', '-', '/'}) t[static_cast<unsigned char>(c)] = kThenEquals;
    t['('] = kThenDot;
    t['.'] = kThenDot | kThenClose;
    return t;
}
constexpr std::array<uint8_t, 256> kPairsWith = MakePairsWith();
// PunctuationSpacing's values per character: the spacing bits, and above
// them the character's kPairsWith.
constexpr uint8_t kSpaceBefore = 1;
constexpr uint8_t kSpaceAfter = 2;
constexpr int kPairsShift = 8;
// The entries whose spacing the compound operators take.
constexpr int kAssignEntry = 7;  // ":=", and "+=", "-=", "*=", "/="
constexpr int kStarEntry = 15;   // "*", and "**", "><"

struct Symbol {
    int entry;  // 1-based, 0: none
    size_t length;
};

class SymbolFinder {
public:
    SymbolFinder(std::string_view s, std::string_view mask) : s_(s), mask_(mask) {}

    bool FreeAt(size_t i) const { return i < s_.size() && mask_[i] == kFree; }
    bool FreeChar(size_t i, char c) const { return FreeAt(i) && s_[i] == c; }

    // Free dots in a row from I.
    size_t DotRun(size_t i) const {
        size_t k = 0;
        while (FreeChar(i + k, '.')) ++k;
        return k;
    }

    // The symbol that starts at free position I.
    Symbol At(size_t i) const {
        const uint8_t single = kSingle[static_cast<unsigned char>(s_[i])];
        switch (s_[i]) {
            case '<':
                if (FreeChar(i + 1, '>')) return {4, 2};
                if (FreeChar(i + 1, '=')) return {5, 2};
                break;
            case '>':
                if (FreeChar(i + 1, '=')) return {6, 2};
                if (FreeChar(i + 1, '<')) return {kStarEntry, 2};
                break;
            case '*':
                if (FreeChar(i + 1, '*')) return {kStarEntry, 2};
                [[fallthrough]];
            case ':':
            case '+':
            case '-':
            case '/':
                if (FreeChar(i + 1, '=')) return {kAssignEntry, 2};
                break;
            case '(':
                if (DotRun(i + 1) == 1) return {18, 2};
                break;
            case '.':
                if (DotRun(i) >= 2) return {11, 2};
                if (FreeChar(i + 1, ')')) return {19, 2};
                return {0, 1};
            default: break;
        }
        return {single == kLoneDot ? 0 : single, 1};
    }

private:
    const std::string_view s_;
    const std::string_view mask_;
};

// Copies Size bytes from From to To sixteen at a time: both may be read or
// written up to 15 bytes past the end.
[[gnu::always_inline]] inline void CopyBlocks(char* to, const char* from, size_t size) {
    for (size_t k = 0; k < size; k += 16) std::memcpy(to + k, from + k, 16);
}

// A gap beside a symbol wants its space unless it is an end of the line
// or the character on its other side is a blank. The symbol's own side is
// never one.
[[gnu::always_inline]] inline bool BeforeTakesSpace(const char* s, size_t symbol) {
    return symbol != 0 && !IsBlank(s[symbol - 1]);
}
[[gnu::always_inline]] inline bool AfterTakesSpace(const char* s, size_t n, size_t gap) {
    return gap < n && !IsBlank(s[gap]);
}
}  // namespace

PunctuationSpacing::PunctuationSpacing(const RunOptions& options) {
    for (size_t i = 0; i < options.Spacing.size(); ++i) {
        const SymbolSpacing& e = options.Spacing[i];
        entries_[i + 1] = static_cast<uint8_t>((e.Before ? kSpaceBefore : 0) | (e.After ? kSpaceAfter : 0));
    }
    for (size_t c = 0; c < lead_.size(); ++c) {
        const uint8_t single = kSingle[c] == kLoneDot ? 0 : entries_[kSingle[c]];
        lead_[c] = static_cast<uint16_t>(single | kPairsWith[c] << kPairsShift);
    }
}

template <bool Masked>
[[gnu::always_inline]] inline PunctuationSpacing::Wanted PunctuationSpacing::Take(const Line& line, const uint32_t*& at,
                                                                                  const uint32_t* end) const {
    const char* const s = line.text;
    const size_t i = *at;
    if (Masked && line.mask[i] != kFree) return {0, i};
    const unsigned lead = lead_[static_cast<unsigned char>(s[i])];
    // s[i + 1] is the string's closing null at the line's end.
    if (lead >> kPairsShift == 0 || !(lead >> kPairsShift & kSecondBits[static_cast<unsigned char>(s[i + 1])]))
        return {static_cast<uint8_t>(lead), i + 1};
    const Symbol sym = SymbolFinder({s, line.size}, {line.mask, line.size}).At(i);
    // Only the next position can lie inside a symbol of two.
    if (sym.length == 2 && at + 1 != end && at[1] == i + 1) ++at;
    return {entries_[static_cast<size_t>(sym.entry)], i + sym.length};
}

template <bool Masked>
[[gnu::always_inline]] inline const uint32_t* PunctuationSpacing::FirstSpaced(const Line& line, const uint32_t* at,
                                                                              const uint32_t* end) const {
    for (; at != end; ++at) {
        const uint32_t* const symbol = at;
        const Wanted w = Take<Masked>(line, at, end);
        if (w.spacing & kSpaceAfter && AfterTakesSpace(line.text, line.size, w.after)) return symbol;
        if (w.spacing & kSpaceBefore && BeforeTakesSpace(line.text, *symbol)) return symbol;
    }
    return end;
}

void PunctuationSpacing::Insert(FormatRun& run, std::string& scratch) const {
    // Most lines of tidy code want no space: they are only read, and their
    // mask only where something on them was protected.
    const Line line{run.CurLine.data(), run.CurLine.size(), run.MaskLine.data()};
    const uint32_t* const begin = run.SymbolPositions.data();
    const uint32_t* const end = begin + run.SymbolPositions.size();
    if (run.MaskProtected) {
        const uint32_t* const first = FirstSpaced<true>(line, begin, end);
        if (first != end) SpaceFrom<true>(run, scratch, first);
    } else {
        const uint32_t* const first = FirstSpaced<false>(line, begin, end);
        if (first != end) SpaceFrom<false>(run, scratch, first);
    }
}

template <bool Masked>
void PunctuationSpacing::SpaceFrom(FormatRun& run, std::string& scratch, const uint32_t* first) const {
    // Read through locals: the writes into Scratch would otherwise make the
    // compiler load the line's pointers again at every look.
    const Line line{run.CurLine.data(), run.CurLine.size(), run.MaskLine.data()};
    const char* const s = line.text;
    const size_t n = line.size;
    // The spaced line is written through a pointer into Scratch, which is
    // kept at the most any line took so far (two spaces a symbol, and the
    // slack of a block): it is rarely made longer, and never filled.
    const size_t most = n + 2 * run.SymbolPositions.size() + 16;
    if (scratch.size() < most) scratch.resize(most);
    char* const start = scratch.data();
    char* out = start;
    size_t copied = 0;  // s[0, copied) is already out
    auto space = [&](size_t gap) {
        CopyBlocks(out, s + copied, gap - copied);
        out += gap - copied;
        *out++ = ' ';
        copied = gap;
    };
    // Gaps come in ascending order; a gap between two adjacent symbols may
    // be asked for by both.
    const uint32_t* const end = run.SymbolPositions.data() + run.SymbolPositions.size();
    for (const uint32_t* at = first; at != end; ++at) {
        const size_t i = *at;
        const Wanted w = Take<Masked>(line, at, end);
        if (w.spacing & kSpaceBefore && i != copied && BeforeTakesSpace(s, i)) space(i);
        if (w.spacing & kSpaceAfter && AfterTakesSpace(s, n, w.after)) space(w.after);
    }
    CopyBlocks(out, s + copied, n - copied);
    out += n - copied;
    // Back into the line, which keeps the padding the scanner gave it.
    const size_t spaced = static_cast<size_t>(out - start);
    run.CurLine.resize(spaced);
    std::memcpy(run.CurLine.data(), start, spaced);
}

}  // namespace lorven
