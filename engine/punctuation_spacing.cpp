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
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Entry numbers of the one-character symbols, 0 for other characters (a
// dot alone is no symbol, but starts "..", ".)").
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
    return t;
}
constexpr std::array<uint8_t, 256> kSingle = MakeSingleEntries();
// The entries whose spacing the compound operators take.
constexpr int kAssignEntry = 7;  // ":=", and "+=", "-=", "*=", "/="
constexpr int kStarEntry = 15;   // "*", and "**", "><"
// The entry of the symbol of two that C and D make, 0 when they make none.
constexpr int PairEntry(char c, char d) {
    switch (c) {
        case '<': return d == '>' ? 4 : d == '=' ? 5 : 0;
        case '>': return d == '=' ? 6 : d == '<' ? kStarEntry : 0;
        case '*': return d == '*' ? kStarEntry : d == '=' ? kAssignEntry : 0;
        case ':':
        case '+':
        case '-':
        case '/': return d == '=' ? kAssignEntry : 0;
        case '(': return d == '.' ? 18 : 0;
        case '.': return d == '.' ? 11 : d == ')' ? 19 : 0;
        default: return 0;
    }
}

// What follows a character, as the table of PunctuationSpacing tells it
// apart: any other character, a blank, or one that may end a symbol of two.
constexpr size_t kNextOther = 0;
constexpr size_t kNextBlank = 1;
constexpr char kSeconds[] = "=><*.)";
constexpr std::array<uint8_t, 256> MakeNextKinds() {
    std::array<uint8_t, 256> t{};
    t[' '] = t['\t'] = kNextBlank;
    for (size_t k = 0; kSeconds[k] != '\0'; ++k)
        t[static_cast<unsigned char>(kSeconds[k])] = static_cast<uint8_t>(2 + k);
    return t;
}
constexpr std::array<uint8_t, 256> kNextKind = MakeNextKinds();

// The values of PunctuationSpacing's table: the spaces wanted, and that
// the character and the next make a symbol of two.
constexpr uint8_t kSpaceBefore = 1;
constexpr uint8_t kSpaceAfter = 2;
constexpr uint8_t kPair = 4;

// Copies Size bytes from From to To sixteen at a time: both may be read or
// written up to 15 bytes past the end.
[[gnu::always_inline]] inline void CopyBlocks(char* to, const char* from, size_t size) {
    for (size_t k = 0; k < size; k += 16) std::memcpy(to + k, from + k, 16);
}

// A space before a symbol is wanted unless it starts the line or follows
// a blank.
[[gnu::always_inline]] inline bool BeforeTakesSpace(const char* s, size_t symbol) {
    return symbol != 0 && !IsBlank(s[symbol - 1]);
}
}  // namespace

PunctuationSpacing::PunctuationSpacing(const RunOptions& options) : nextKind_(kNextKind) {
    std::array<uint8_t, kPunctuationCount + 1> entries{};  // 0, no symbol, wants none
    for (size_t i = 0; i < options.Spacing.size(); ++i) {
        const SymbolSpacing& e = options.Spacing[i];
        entries[i + 1] = static_cast<uint8_t>((e.Before ? kSpaceBefore : 0) | (e.After ? kSpaceAfter : 0));
    }
    for (size_t c = 0; c < 256; ++c) {
        uint8_t* const row = &spacing_[c * kNextKinds];
        row[kNextOther] = entries[kSingle[c]];
        row[kNextBlank] = static_cast<uint8_t>(entries[kSingle[c]] & ~kSpaceAfter);
        for (size_t k = 0; kSeconds[k] != '\0'; ++k) {
            const int pair = PairEntry(static_cast<char>(c), kSeconds[k]);
            row[2 + k] = pair ? static_cast<uint8_t>(entries[static_cast<size_t>(pair)] | kPair) : row[kNextOther];
        }
    }
}

template <bool Masked>
[[gnu::always_inline]] inline PunctuationSpacing::Wanted PunctuationSpacing::Take(const Line& line, const uint32_t*& at,
                                                                                  const uint32_t* end) const {
    const char* const s = line.text;
    const size_t i = *at;
    if (Masked && line.mask[i] != kFree) return {0, i};
    // s[i + 1] is the string's closing null at the line's end.
    const uint8_t* const row = &spacing_[Byte(s[i]) * kNextKinds];
    const uint8_t v = row[nextKind_[Byte(s[i + 1])]];
    if (!(v & kPair)) [[likely]]
        return {v, i + 1};
    // A protected next character makes no symbol with this one; nor does
    // the dot of "(." when another follows, as runs of dots pair first.
    if ((Masked && line.mask[i + 1] != kFree) ||
        (s[i] == '(' && s[i + 2] == '.' && (!Masked || line.mask[i + 2] == kFree)))
        return {row[kNextOther], i + 1};
    // Only the next position can lie inside a symbol of two.
    if (at + 1 != end && at[1] == i + 1) ++at;
    const uint8_t spacing = IsBlank(s[i + 2]) ? static_cast<uint8_t>(v & kSpaceBefore) : v;
    return {spacing, i + 2};
}

template <bool Masked>
[[gnu::always_inline]] inline const uint32_t* PunctuationSpacing::FirstSpaced(const Line& line, const uint32_t* at,
                                                                              const uint32_t* end) const {
    for (; at != end; ++at) {
        const uint32_t* const symbol = at;
        const Wanted w = Take<Masked>(line, at, end);
        if (w.spacing & kSpaceAfter && w.after < line.size) return symbol;
        if (w.spacing & kSpaceBefore && BeforeTakesSpace(line.text, *symbol)) return symbol;
    }
    return end;
}

void PunctuationSpacing::SpaceSymbols(FormatRun& run, std::string& scratch) const {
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
    // The pieces are read in blocks too, up to 15 bytes past the line.
    ReservePadding(run.CurLine);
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
        if (w.spacing & kSpaceAfter && w.after < n) space(w.after);
    }
    CopyBlocks(out, s + copied, n - copied);
    out += n - copied;
    // Back into the line, which keeps the padding the scanner gave it.
    const size_t spaced = static_cast<size_t>(out - start);
    run.CurLine.resize(spaced);
    std::memcpy(run.CurLine.data(), start, spaced);
}

}  // namespace lorven
