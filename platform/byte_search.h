// Finding the first byte of a kind in a buffer, sixteen bytes at a time
// where the processor allows it. The line reader, the scanner and the batch
// formatter's warnings spend most of their time here.
#pragma once

#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorven {

// Makes sure 16 bytes past the end of S lie within its storage, so the
// padded searches below may read whole blocks there.
inline void ReservePadding(std::string& s) {
    if (s.capacity() - s.size() < 16) s.reserve(s.size() + 16);
}

#if defined(__SSE2__)
// The mask of the bytes of Block within [Low, High]: shifted so that the
// range starts at -128, it is one signed comparison.
inline __m128i BytesInRange(__m128i block, char low, char high) {
    const __m128i shifted = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - low)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + (high - low + 1))));
}
#endif

namespace detail {
// The first byte in [P, End) that Matches, or End. BlockHits gives the bit
// mask of the matching bytes of a 16-byte block. Padded: the buffer stays
// readable for 15 bytes past End, so the last bytes go in a whole block too.
template <bool Padded, typename BlockHits, typename Matches>
inline const char* FindByte(const char* p, const char* end, [[maybe_unused]] BlockHits blockHits, Matches matches) {
#if defined(__SSE2__)
    for (; Padded ? p < end : end - p >= 16; p += 16) {
        const unsigned hits = blockHits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (hits != 0) {
            const char* found = p + __builtin_ctz(hits);
            return found < end ? found : end;
        }
    }
    if (Padded) return end;
#endif
    for (; p < end; ++p)
        if (matches(*p)) return p;
    return end;
}

template <bool Padded>
inline const char* FindFirstOf(const char* p, const char* end, char a, char b, char c) {
    return FindByte<Padded>(
        p, end,
        [a, b, c](auto block) {
#if defined(__SSE2__)
            const __m128i hit = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(a)), _mm_cmpeq_epi8(block, _mm_set1_epi8(b))),
                _mm_cmpeq_epi8(block, _mm_set1_epi8(c)));
            return static_cast<unsigned>(_mm_movemask_epi8(hit));
#else
            return 0u;
#endif
        },
        [a, b, c](char x) { return x == a || x == b || x == c; });
}

template <bool Padded>
inline const char* FindFirstOf(const char* p, const char* end, char a, char b, char c, char d) {
    return FindByte<Padded>(
        p, end,
        [a, b, c, d](auto block) {
#if defined(__SSE2__)
            const __m128i ab =
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(a)), _mm_cmpeq_epi8(block, _mm_set1_epi8(b)));
            const __m128i cd =
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(c)), _mm_cmpeq_epi8(block, _mm_set1_epi8(d)));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ab, cd)));
#else
            return 0u;
#endif
        },
        [a, b, c, d](char x) { return x == a || x == b || x == c || x == d; });
}

template <bool Padded>
inline const char* FindNonPrintable(const char* p, const char* end) {
    return FindByte<Padded>(
        p, end,
        [](auto block) {
#if defined(__SSE2__)
            // As signed bytes, 0x80..0xFF are below 0x20 too.
            const __m128i bad =
                _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(block, _mm_set1_epi8(0x7F)));
            return static_cast<unsigned>(_mm_movemask_epi8(bad));
#else
            return 0u;
#endif
        },
        [](char x) {
            const auto u = static_cast<unsigned char>(x);
            return u < 0x20 || u >= 0x7F;
        });
}
}  // namespace detail

// The first byte in [P, End) that Matches, for a buffer padded as above;
// BlockHits gives the bit mask of the matching bytes of a 16-byte block
// (an __m128i where SSE2 is there).
template <typename BlockHits, typename Matches>
inline const char* FindBytePadded(const char* p, const char* end, BlockHits blockHits, Matches matches) {
    return detail::FindByte<true>(p, end, blockHits, matches);
}

// The first byte in [P, End) equal to A, B or C, or End when none is.
inline const char* FindFirstOf(const char* p, const char* end, char a, char b, char c) {
    return detail::FindFirstOf<false>(p, end, a, b, c);
}
// The same, for a buffer padded as above.
inline const char* FindFirstOfPadded(const char* p, const char* end, char a, char b, char c) {
    return detail::FindFirstOf<true>(p, end, a, b, c);
}

// The first byte in [P, End) equal to A, B, C or D, or End when none is.
inline const char* FindFirstOf(const char* p, const char* end, char a, char b, char c, char d) {
    return detail::FindFirstOf<false>(p, end, a, b, c, d);
}
// The same, for a buffer padded as above.
inline const char* FindFirstOfPadded(const char* p, const char* end, char a, char b, char c, char d) {
    return detail::FindFirstOf<true>(p, end, a, b, c, d);
}

// The first byte from P on that may end a line of text: CR, LF, Ctrl-Z
// or NUL, and also 0x10 or 0x1D, which match the same three patterns once
// bit 4 is cleared (three comparisons a block in place of four). The
// caller looks at the byte found. A position at or past End when there is
// none before End: the caller's one test then stands for both. The buffer
// is padded as above.
inline const char* FindLineBreakPadded(const char* p, const char* end) {
    constexpr char kBit4Clear = static_cast<char>(0xEF);
#if defined(__SSE2__)
    for (; p < end; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i folded = _mm_and_si128(block, _mm_set1_epi8(kBit4Clear));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('\r')));
        const auto hits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ends, _mm_cmpeq_epi8(folded, _mm_setzero_si128()))));
        if (hits != 0) return p + __builtin_ctz(hits);
    }
#else
    for (; p < end; ++p) {
        const char folded = static_cast<char>(*p & kBit4Clear);
        if (folded == '\n' || folded == '\r' || folded == '\0') return p;
    }
#endif
    return p;
}

// The first byte in [P, End) outside the printable ASCII range 0x20..0x7E,
// or End when there is none; the buffer is padded as above.
inline const char* FindNonPrintablePadded(const char* p, const char* end) {
    return detail::FindNonPrintable<true>(p, end);
}

// The first byte in [P, End) that is no space, or End.
inline const char* SkipSpaceBytes(const char* p, const char* end) {
    return detail::FindByte<false>(
        p, end,
        [](auto block) {
#if defined(__SSE2__)
            return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')))) & 0xFFFFu;
#else
            return 0u;
#endif
        },
        [](char x) { return x != ' '; });
}

// The first byte in [P, End) that is no blank (space or tab), or End.
inline const char* SkipBlankBytes(const char* p, const char* end) {
    return detail::FindByte<false>(
        p, end,
        [](auto block) {
#if defined(__SSE2__)
            const __m128i blank =
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\t')));
            return ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
#else
            return 0u;
#endif
        },
        [](char x) { return x != ' ' && x != '\t'; });
}

// The first position from P on (up to End) that holds no identifier
// character (letter, digit, '_'); the buffer is padded as above.
inline const char* SkipIdentChars(const char* p, const char* end) {
    return detail::FindByte<true>(
        p, end,
        [](auto block) {
#if defined(__SSE2__)
            const __m128i digit = BytesInRange(block, '0', '9');
            const __m128i letter = BytesInRange(_mm_or_si128(block, _mm_set1_epi8(0x20)), 'a', 'z');
            const __m128i ident = _mm_or_si128(_mm_or_si128(digit, letter), _mm_cmpeq_epi8(block, _mm_set1_epi8('_')));
            return ~static_cast<unsigned>(_mm_movemask_epi8(ident)) & 0xFFFFu;
#else
            return 0u;
#endif
        },
        [](char x) {
            const char folded = static_cast<char>(x | 0x20);
            return !((x >= '0' && x <= '9') || (folded >= 'a' && folded <= 'z') || x == '_');
        });
}

}  // namespace lorven
