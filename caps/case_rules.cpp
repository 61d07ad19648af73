// Case rules for reserved words and identifiers.
#include "caps/case_rules.h"

#include <algorithm>

#include "platform/byte_search.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
#if defined(__SSE2__)
// 0x20 for each of the first N bytes of a block (N at most 16), 0 for the
// rest: the block loaded from kWordBits + 16 - N.
alignas(16) constexpr char kWordBits[32] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                            0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};

// Sets the case of the first Left bytes (at most 16) of the block at P by
// Rule (Upper, Lower or Cap). A letter's case is its 0x20 bit: the bit each
// byte is to have is worked out (set for lower case), and the letters whose
// bit differs get it flipped. The Cap rule wants upper case at the first
// byte and after each '_', lower case elsewhere; AfterUnderscore: the
// block's first byte counts as one after '_'.
inline void SetBlockCase(char* p, size_t left, uint16_t rule, bool afterUnderscore) {
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i inWord = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kWordBits + 16 - left));
    const __m128i letters = BytesInRange(_mm_or_si128(block, caseBit), 'a', 'z');
    __m128i wanted = rule == kCaseLower ? caseBit : _mm_setzero_si128();
    if (rule == kCaseCap) {
        const __m128i underscores = _mm_and_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('_')), caseBit);
        __m128i upper = _mm_slli_si128(underscores, 1);
        if (afterUnderscore)
            upper = _mm_or_si128(upper, _mm_setr_epi8(0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        wanted = _mm_xor_si128(upper, caseBit);
    }
    const __m128i flips = _mm_and_si128(_mm_and_si128(_mm_xor_si128(block, wanted), letters), inWord);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(block, flips));
}
#endif
}  // namespace

uint16_t CaseRuleFor(WordKind kind, const CaseRules& rules) {
    const bool reserved = kind == WordKind::reserved || (kind == WordKind::directive && rules.DirectivesReserved);
    return reserved ? rules.ReservedWordCase : rules.IdentifierCase;
}

void ApplyCaseRule(std::span<char> word, uint16_t rule) {
    switch (rule) {
        case kCaseUpper: StrUpper(word); break;
        case kCaseLower: StrLower(word); break;
        case kCaseCap: StrCapitalize(word); break;
        default: break;
    }
}

void ApplyCaseRulePadded(std::span<char> word, uint16_t rule) {
#if defined(__SSE2__)
    if (rule > kCaseCap) return;
    // Most words fit one block.
    if (word.size() <= 16) return SetBlockCase(word.data(), word.size(), rule, true);
    bool afterUnderscore = true;  // the first character counts as one after '_'
    for (size_t at = 0; at < word.size(); at += 16) {
        char* p = word.data() + at;
        SetBlockCase(p, std::min<size_t>(word.size() - at, 16), rule, afterUnderscore);
        afterUnderscore = p[15] == '_';
    }
#else
    ApplyCaseRule(word, rule);
#endif
}

}  // namespace lorven
