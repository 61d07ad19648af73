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
// character and what follows it, the spaces its symbol wants.
class PunctuationSpacing {
public:
    explicit PunctuationSpacing(const RunOptions& options);

    // Processes CurLine at the SymbolPositions the scanner noted; Scratch
    // is reused storage. MaskLine is not kept in step with the inserted
    // spaces: nothing reads it after this pass.
    void Insert(FormatRun& run, std::string& scratch) const {
        // A line with no symbol (a begin, an end, a comment) costs no call.
        if (!run.SymbolPositions.empty()) SpaceSymbols(run, scratch);
    }

private:
    // Insert for a line with symbols.
    [[gnu::noinline]] void SpaceSymbols(FormatRun& run, std::string& scratch) const;
    // The line as the pass reads it: CurLine's bytes, and its mask.
    struct Line {
        const char* text;
        size_t size;
        const char* mask;
    };
    // What a symbol asks for: the spaces it wants (none after it where a
    // blank follows), and the gap after it.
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

    // What follows a character, told apart: any other character, a blank,
    // or one of the six that may end a symbol of two.
    static constexpr size_t kNextKinds = 8;
    // Per character and kind of next character: the spaces wanted, and
    // whether the two make a symbol of two.
    std::array<uint8_t, 256 * kNextKinds> spacing_{};
    // The kind of each character as a next one; a copy beside the table,
    // so both are found from the object.
    std::array<uint8_t, 256> nextKind_;
};

}  // namespace lorven
