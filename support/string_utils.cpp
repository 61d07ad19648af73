// String utilities on code page 437 byte strings.
#include "support/string_utils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lorven {

// Compares, trims, re-cases, splits and converts byte strings, sharing no state but a digit table
// built at compile time. An integer becomes text through AppendInt, which has WriteDecimal measure
// the length first and then fill the digits in backwards from the end. StrToIntDef goes the other
// way and reports bad text by returning kNoInteger. Trim and SplitAt return views into the
// caller's bytes, so that text must outlive their results.
CompareResult StrCompare(std::string_view a, std::string_view b) {
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Past its end the shorter string reads as blanks, so "ab" equals "AB  "; the unsigned
        // cast sorts bytes from 128 above ASCII.
        const auto ca = static_cast<unsigned char>(UpperChar(i < a.size() ? a[i] : ' '));
        const auto cb = static_cast<unsigned char>(UpperChar(i < b.size() ? b[i] : ' '));
        if (ca > cb) return CompareResult::greater;
        if (ca < cb) return CompareResult::less;
    }
    return CompareResult::equal;
}

std::string_view Trim(std::string_view s) {
    size_t first = 0;
    while (first < s.size() && s[first] == ' ') ++first;
    size_t last = s.size();
    while (last > first && s[last - 1] == ' ') --last;
    return s.substr(first, last - first);
}

// Without the test a negative count would turn into a huge size_t.
std::string CharString(char ch, int n) { return n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string(); }

void StrUpper(std::span<char> s) {
    for (char& c : s) c = UpperChar(c);
}

void StrLower(std::span<char> s) {
    for (char& c : s) c = LowerChar(c);
}

// Lower case, then upper case for the first character and after each '_'.
void StrCapitalize(std::span<char> s) {
    if (s.empty()) return;
    StrLower(s);
    s[0] = UpperChar(s[0]);
    char* const end = s.data() + s.size();
    for (char* p = s.data(); (p = static_cast<char*>(std::memchr(p, '_', static_cast<size_t>(end - p)))) != nullptr;) {
        // A '_' in last place has nothing after it, and going on would write past the span.
        if (++p == end) break;
        *p = UpperChar(*p);
    }
}

namespace {
// "00" to "99": two digits per division.
constexpr std::array<char, 200> MakeDigitPairs() {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

int DecimalLength(uint64_t u) {
    if (u < 100000) return 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000);
    int length = 1;
    // 1234567 is divided once to 123, giving length 5, and the two comparisons that hold make it
    // 7.
    for (; u >= 10000; u /= 10000) length += 4;
    return length + (u >= 10) + (u >= 100) + (u >= 1000);
}

// Writes U's digits ending at End, two at a time.
template <typename Unsigned>
void WriteDigits(char* end, Unsigned u) {
    // 12345 goes out as "45", then "23", then the lone "1"; End must come from DecimalLength, as
    // nothing here checks for room.
    while (u >= 100) {
        const size_t pair = 2 * static_cast<size_t>(u % 100);
        u = static_cast<Unsigned>(u / 100);
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (u >= 10) {
        *--end = kDigitPairs[2 * static_cast<size_t>(u) + 1];
        *--end = kDigitPairs[2 * static_cast<size_t>(u)];
    } else {
        *--end = static_cast<char>('0' + u);
    }
}

}  // namespace

// Line numbers come with every warning, so the digits are written in
// pairs straight to their place, in 32-bit arithmetic when they fit.
char* WriteDecimal(char* out, int64_t n) {
    uint64_t u = static_cast<uint64_t>(n);
    if (n < 0) {
        *out++ = '-';
        // Negating as unsigned is defined even for the lowest int64_t, whose magnitude no int64_t
        // can hold.
        u = 0 - u;
    }
    char* const end = out + DecimalLength(u);
    if (u <= UINT32_MAX) {
        WriteDigits(end, static_cast<uint32_t>(u));
    } else {
        WriteDigits(end, u);
    }
    return end;
}

std::string IntToStrTrim(int64_t n) {
    std::string s;
    AppendInt(s, n);
    return s;
}

void AppendInt(std::string& s, int64_t n) {
    char digits[24];
    s.append(digits, static_cast<size_t>(WriteDecimal(digits, n) - digits));
}

static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char u = UpperChar(c);
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

int32_t StrToIntDef(std::string_view s) {
    s = Trim(s);
    size_t i = 0;
    bool negative = false;
    // The sign must stand before the '$': "-$10" gives -16, while "$-10" is refused.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == s.size()) return kNoInteger;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        const int digit = HexValue(s[i]);
        // HexValue knows letters in either base, so this is what refuses "1A" without a '$'.
        if (digit < 0 || digit >= base) return kNoInteger;
        value = value * base + digit;
        // Testing after each digit keeps long input from overflowing; 2147483648 itself passes, as
        // a minus sign makes it the lowest int32_t.
        if (value > 2147483648LL) return kNoInteger;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return kNoInteger;
    return static_cast<int32_t>(value);
}

void ReplaceChar(std::string& s, char oldCh, char newCh) {
    for (char& c : s)
        if (c == oldCh) c = newCh;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // The rest after the last separator is a piece too, empty for "a,".
    pieces.push_back(text);
    return pieces;
}

}  // namespace lorven
