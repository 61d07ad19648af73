// String utilities on code page 437 byte strings.
#include "support/string_utils.h"

#include <array>
#include <cstring>

namespace lorven {

CompareResult StrCompare(std::string_view a, std::string_view b) {
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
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

std::string CharString(char ch, int n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string();
}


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
        if (++p == end) break;
        *p = UpperChar(*p);
    }
}

std::string IntToStrTrim(int64_t n) { return std::to_string(n); }

char* WriteDecimal(char* out, int64_t n) {
    uint64_t u = static_cast<uint64_t>(n);
    if (n < 0) {
        *out++ = '-';
        u = 0 - u;
    }
    char digits[20];
    char* p = digits + sizeof digits;
    // Line numbers fit in 32 bits, where division by a constant is cheaper.
    if (u <= UINT32_MAX) {
        auto small = static_cast<uint32_t>(u);
        do {
            *--p = static_cast<char>('0' + small % 10);
            small /= 10;
        } while (small != 0);
    } else {
        do {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
    }
    const size_t length = static_cast<size_t>(digits + sizeof digits - p);
    std::memcpy(out, p, length);
    return out + length;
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
        if (digit < 0 || digit >= base) return kNoInteger;
        value = value * base + digit;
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

}  // namespace lorven
