// Case rules for reserved words and identifiers.
#include "caps/case_rules.h"

#include "platform/byte_search.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
uint16_t RuleFor(WordKind kind, const CaseRules& rules) {
    const bool reserved = kind == WordKind::reserved || (kind == WordKind::directive && rules.DirectivesReserved);
    return reserved ? rules.ReservedWordCase : rules.IdentifierCase;
}

#if defined(__SSE2__)
// The case bits to flip in one block: Upper marks the bytes that are to be
// upper case (all others lower case).
__m128i CaseFlips(__m128i block, __m128i upper) {
    const __m128i toLower = _mm_andnot_si128(upper, BytesInRange(block, 'A', 'Z'));
    const __m128i toUpper = _mm_and_si128(upper, BytesInRange(block, 'a', 'z'));
    return _mm_and_si128(_mm_or_si128(toLower, toUpper), _mm_set1_epi8(0x20));
}
#endif
}  // namespace

void ApplyCaseRule(std::span<char> word, uint16_t rule) {
    switch (rule) {
        case kCaseUpper: StrUpper(word); break;
        case kCaseLower: StrLower(word); break;
        case kCaseCap: StrCapitalize(word); break;
        default: break;
    }
}

void ApplyCaseRules(std::span<char> word, WordKind kind, const CaseRules& rules) {
    ApplyCaseRule(word, RuleFor(kind, rules));
}

void ApplyCaseRulesPadded(std::span<char> word, WordKind kind, const CaseRules& rules) {
#if defined(__SSE2__)
    const uint16_t rule = RuleFor(kind, rules);
    if (rule > kCaseCap) return;
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i all = _mm_set1_epi8(-1);
    bool afterUnderscore = true;  // the first character counts as one after '_'
    for (size_t at = 0; at < word.size(); at += 16) {
        char* p = word.data() + at;
        const size_t left = word.size() - at;
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i inWord = left >= 16 ? all : _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(left)));
        __m128i upper = rule == kCaseUpper ? all : _mm_setzero_si128();
        if (rule == kCaseCap) {
            const __m128i underscores = _mm_cmpeq_epi8(block, _mm_set1_epi8('_'));
            upper = _mm_slli_si128(underscores, 1);
            if (afterUnderscore)
                upper = _mm_or_si128(upper, _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
            afterUnderscore = p[15] == '_';
        }
        const __m128i flips = _mm_and_si128(CaseFlips(block, upper), inWord);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(block, flips));
    }
#else
    ApplyCaseRules(word, kind, rules);
#endif
}

}  // namespace lorven
