// The reserved-word table and its case-blind lookup set.
#include "caps/reserved_words.h"

#include <algorithm>

#include "support/keyword_set.h"

namespace lorven {

namespace {
constexpr std::array<std::string_view, kReservedTableSize> kTable = {
    // reserved words
    "and",
    "asm",
    "array",
    "begin",
    "case",
    "const",
    "constructor",
    "destructor",
    "div",
    "do",
    "downto",
    "else",
    "end",
    "file",
    "for",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inline",
    "interface",
    "label",
    "mod",
    "nil",
    "not",
    "object",
    "of",
    "or",
    "packed",
    "procedure",
    "program",
    "record",
    "repeat",
    "set",
    "shl",
    "shr",
    "string",
    "then",
    "to",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "while",
    "with",
    "xor",
    // directives
    "absolute",
    "assembler",
    "export",
    "external",
    "far",
    "forward",
    "index",
    "interrupt",
    "near",
    "private",
    "public",
    "resident",
    "virtual",
};

constexpr size_t kShortest = std::ranges::min(kTable, {}, &std::string_view::size).size();
constexpr size_t kLongest = std::ranges::max(kTable, {}, &std::string_view::size).size();

// Values are WordKind numbers; an absent word reads as 0, identifier.
KeywordSet<uint8_t> BuildKindSet() {
    KeywordSet<uint8_t> set;
    for (size_t i = 0; i < kTable.size(); ++i) {
        const WordKind kind = i < kReservedWordCount ? WordKind::reserved : WordKind::directive;
        set.Insert(kTable[i], static_cast<uint8_t>(kind));
    }
    return set;
}
}  // namespace

const std::array<std::string_view, kReservedTableSize>& ReservedWordTable() { return kTable; }

WordKind ReservedWordKind(std::string_view word) {
    // Words shorter or longer than every entry need no lookup.
    if (word.size() < kShortest || word.size() > kLongest) return WordKind::identifier;
    // Built once, then only read: safe for runs in parallel threads.
    static const KeywordSet<uint8_t> kinds = BuildKindSet();
    return static_cast<WordKind>(kinds.Find(word));
}

bool IsReservedWord(std::string_view word, bool directivesToo) {
    const WordKind kind = ReservedWordKind(word);
    return kind == WordKind::reserved || (directivesToo && kind == WordKind::directive);
}

}  // namespace lorven
