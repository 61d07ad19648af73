// Finding the first of a few given bytes in a buffer, sixteen bytes at a
// time where the processor allows it. The line reader and the scanner's
// comment skipping spend most of their time here.
#pragma once

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorven {

// The first byte in [P, End) equal to A, B or C, or End when none is.
inline const char* FindFirstOf(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
                                         _mm_cmpeq_epi8(chunk, vc));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b || *p == c) return p;
    return end;
}

}  // namespace lorven

namespace lorven {

// The first byte in [P, End) outside the printable ASCII range 0x20..0x7E,
// or End when there is none.
inline const char* FindNonPrintable(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // As signed bytes, 0x80..0xFF are below 0x20 too.
        const __m128i bad = _mm_or_si128(_mm_cmplt_epi8(chunk, space), _mm_cmpeq_epi8(chunk, del));
        const int mask = _mm_movemask_epi8(bad);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x7F) return p;
    }
    return end;
}

}  // namespace lorven

namespace lorven {

// FindFirstOf for a buffer that stays readable for 15 bytes past End, so
// the last bytes are searched sixteen at a time as well.
inline const char* FindFirstOfPadded(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    for (; p < end; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
                                         _mm_cmpeq_epi8(chunk, vc));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) {
            const char* found = p + __builtin_ctz(static_cast<unsigned>(mask));
            return found < end ? found : end;
        }
    }
    return end;
#else
    return FindFirstOf(p, end, a, b, c);
#endif
}

}  // namespace lorven

namespace lorven {

// FindNonPrintable for a buffer that stays readable for 15 bytes past End.
inline const char* FindNonPrintablePadded(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F);
    for (; p < end; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i bad = _mm_or_si128(_mm_cmplt_epi8(chunk, space), _mm_cmpeq_epi8(chunk, del));
        const int mask = _mm_movemask_epi8(bad);
        if (mask != 0) {
            const char* found = p + __builtin_ctz(static_cast<unsigned>(mask));
            return found < end ? found : end;
        }
    }
    return end;
#else
    return FindNonPrintable(p, end);
#endif
}

}  // namespace lorven

namespace lorven {

// Makes sure 16 bytes past the end of S lie within its storage, so the
// padded searches may read whole blocks there.
inline void ReservePadding(std::string& s) {
    if (s.capacity() - s.size() < 16) s.reserve(s.size() + 16);
}

// The first position from P on (up to End) that holds no identifier
// character (letter, digit, '_'); the buffer is padded as above.
inline const char* SkipIdentChars(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i digitBase = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
    const __m128i digitLimit = _mm_set1_epi8(static_cast<char>(-128 + 10));
    const __m128i letterBase = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i letterLimit = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20), underscore = _mm_set1_epi8('_');
    for (; p < end; p += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(c, digitBase), digitLimit);
        const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(_mm_or_si128(c, caseBit), letterBase), letterLimit);
        const __m128i ident = _mm_or_si128(_mm_or_si128(digit, letter), _mm_cmpeq_epi8(c, underscore));
        const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(ident)) & 0xFFFF;
        if (other != 0) {
            const char* found = p + __builtin_ctz(other);
            return found < end ? found : end;
        }
    }
    return end;
#else
    while (p < end && ((*p >= '0' && *p <= '9') || ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || *p == '_')) ++p;
    return p;
#endif
}

}  // namespace lorven
