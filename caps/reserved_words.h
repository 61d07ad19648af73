// The language's reserved words and directives, and the one-lookup
// classification of a word against them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lorven {

enum class WordKind : uint8_t { identifier = 0, reserved = 1, directive = 2 };

inline constexpr size_t kReservedWordCount = 48;
inline constexpr size_t kReservedTableSize = 61;

// Lower case; entries 1..48 (indexes 0..47) are reserved words, the rest
// directives.
const std::array<std::string_view, kReservedTableSize>& ReservedWordTable();

// The class of Word in any mixture of cases; whole words only, so "endif"
// and "end " are identifiers.
WordKind ReservedWordKind(std::string_view word);

bool IsReservedWord(std::string_view word, bool directivesToo);

}  // namespace lorven
