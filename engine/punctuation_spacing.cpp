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
// The characters that may begin a symbol of two characters (the lone dot
// among them): only there does the pass look at what follows.
constexpr std::array<bool, 256> MakeStartsLonger() {
    std::array<bool, 256> t{};
    for (const char c : {'<', '>', '*', ':', '+', '-', '/', '(', '.'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kStartsLonger = MakeStartsLonger();
// PunctuationSpacing's values per character.
constexpr uint8_t kSpaceBefore = 1;
constexpr uint8_t kSpaceAfter = 2;
constexpr uint8_t kLookAtSymbol = 4;
// The entries whose spacing the compound operators take.
constexpr int kAssignEntry = 7;  // ":=", and "+=", "-=", "*=", "/="
constexpr int kStarEntry = 15;   // "*", and "**", "><"

struct Symbol {
    int entry;  // 1-based, 0: none
    size_t length;
};

class SymbolFinder {
public:
    explicit SymbolFinder(const FormatRun& run) : s_(run.CurLine), mask_(run.MaskLine) {}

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
}  // namespace

PunctuationSpacing::PunctuationSpacing(const RunOptions& options) {
    for (size_t i = 0; i < options.Spacing.size(); ++i) {
        const SymbolSpacing& e = options.Spacing[i];
        entries_[i + 1] = static_cast<uint8_t>((e.Before ? kSpaceBefore : 0) | (e.After ? kSpaceAfter : 0));
    }
    for (size_t c = 0; c < lead_.size(); ++c)
        lead_[c] = kStartsLonger[c] ? kLookAtSymbol : kSingle[c] ? entries_[kSingle[c]] : 0;
}

void PunctuationSpacing::Insert(FormatRun& run, std::string& scratch) const {
    // Views, kept in registers: the line is not changed before the swap
    // at the end, but the writes into Scratch would make the compiler load
    // a string's pointer again at every look.
    const std::string_view s = run.CurLine;
    const std::string_view mask = run.MaskLine;
    const size_t n = s.size();
    const SymbolFinder finder(run);
    // The spaced line is written through a pointer into Scratch, sized at
    // the first space for the most any line can take (two spaces a
    // symbol): a memcpy a piece in place of a string append and a
    // push_back a space, and nothing made for a line that takes none.
    char* out = nullptr;
    size_t copied = 0;  // s[0, copied) is already out
    // Gaps come in ascending order; a gap between two adjacent symbols may
    // be asked for by both.
    // The tests go from the likeliest answer: the line's end after a ';',
    // the blank after a ',' or before an operator.
    auto spaceBefore = [&](size_t gap) {
        if (gap >= n || IsBlank(s[gap]) || gap == 0 || IsBlank(s[gap - 1]) || gap == copied) return;
        if (!out) {
            scratch.resize(n + 2 * run.SymbolPositions.size());
            out = scratch.data();
        }
        std::memcpy(out, s.data() + copied, gap - copied);
        out += gap - copied;
        *out++ = ' ';
        copied = gap;
    };
    size_t next = 0;  // the first position not yet part of a symbol
    for (const uint32_t i : run.SymbolPositions) {
        if (i < next || mask[i] != kFree) continue;
        // A symbol of one character needs no look at what follows it, and
        // no later position can lie inside it, so Next need not move.
        uint8_t spacing = lead_[static_cast<unsigned char>(s[i])];
        size_t end = i + 1;
        if (spacing == kLookAtSymbol) {
            const Symbol sym = finder.At(i);
            end = next = i + sym.length;
            spacing = entries_[static_cast<size_t>(sym.entry)];
        }
        if (spacing & kSpaceBefore) spaceBefore(i);
        if (spacing & kSpaceAfter) spaceBefore(end);
    }
    if (!out) return;
    std::memcpy(out, s.data() + copied, n - copied);
    out += n - copied;
    scratch.resize(static_cast<size_t>(out - scratch.data()));
    run.CurLine.swap(scratch);
}

}  // namespace lorven
