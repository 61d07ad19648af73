// Punctuation spacing: one space before and/or after each operator or
// punctuation symbol of the punctuation table (and each compound operator,
// spaced as the entry it goes with), where the settings want one and there
// is none, never inside comments, strings or literals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/run_state.h"
#include "settings/run_options.h"

namespace lorven {

// Entry numbers (1-based) in the order in which symbols are taken: every
// two-character symbol before the one-character symbols it contains.
inline constexpr int PunctuationOrder[kPunctuationCount] = {4, 5,  6,  7,  11, 18, 19, 1,  2,  3, 8,
                                                            9, 10, 12, 13, 14, 15, 16, 17, 20, 21};

// The settings' spacing as the pass reads it, made once a run: per
// character, the spacing of the one-character symbol it is, and which
// characters may follow it in a symbol of two.
class PunctuationSpacing {
public:
    explicit PunctuationSpacing(const RunOptions& options);

    // Processes CurLine at the SymbolPositions the scanner noted; Scratch
    // is reused storage. MaskLine is not kept in step with the inserted
    // spaces: nothing reads it after this pass.
    [[gnu::noinline]] void Insert(FormatRun& run, std::string& scratch) const;

private:
    // The line as the pass reads it: CurLine's bytes, and its mask.
    struct Line {
        const char* text;
        size_t size;
        const char* mask;
    };
    // What a symbol asks for: its spacing, and the gap after it.
    struct Wanted {
        uint8_t spacing;
        size_t after;
    };
    // The symbol at position *At, moving At on to its second character
    // when that is a position too; Masked: the mask may protect some.
    template <bool Masked>
    Wanted Take(const Line& line, const uint32_t*& at, const uint32_t* end) const;
    // The first of the positions [At, End) at whose symbol a space goes
    // in, or End.
    template <bool Masked>
    const uint32_t* FirstSpaced(const Line& line, const uint32_t* at, const uint32_t* end) const;
    // Writes the spaced line, First being the first symbol to take a space.
    template <bool Masked>
    [[gnu::noinline]] void SpaceFrom(FormatRun& run, std::string& scratch, const uint32_t* first) const;

    // The spacing of entries 1..21 at their own indexes; 0, no symbol,
    // wants none.
    std::array<uint8_t, kPunctuationCount + 1> entries_{};
    // Per character: its one-character symbol's spacing in the low byte,
    // the characters that may follow it in a symbol of two in the high.
    std::array<uint16_t, 256> lead_{};
};

}  // namespace lorven
