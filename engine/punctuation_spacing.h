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
// character, the spacing of the one-character symbol it is when it can
// begin no longer one, else the sign that the symbol must be looked at.
class PunctuationSpacing {
public:
    explicit PunctuationSpacing(const RunOptions& options);

    // Processes CurLine at the SymbolPositions the scanner noted; Scratch
    // is reused storage. MaskLine is not kept in step with the inserted
    // spaces: nothing reads it after this pass.
    void Insert(FormatRun& run, std::string& scratch) const;

private:
    // The spacing of entries 1..21 at their own indexes; 0, no symbol,
    // wants none.
    std::array<uint8_t, kPunctuationCount + 1> entries_{};
    std::array<uint8_t, 256> lead_{};
};

}  // namespace lorven
