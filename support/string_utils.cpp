// String utilities on code page 437 byte strings.
#include "support/string_utils.h"

#include <array>
#include <charconv>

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

namespace {
// Case tables: a lookup per character costs less than two comparisons.
template <char (*Change)(char)>
constexpr std::array<char, 256> CaseTable() {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = Change(static_cast<char>(c));
    return t;
}
constexpr char Upper(char c) { return UpperChar(c); }
constexpr char Lower(char c) { return LowerChar(c); }
constexpr std::array<char, 256> kUpper = CaseTable<Upper>();
constexpr std::array<char, 256> kLower = CaseTable<Lower>();

inline char Lookup(const std::array<char, 256>& table, char c) {
    return table[static_cast<unsigned char>(c)];
}
}  // namespace

void StrUpper(std::span<char> s) {
    for (char& c : s) c = Lookup(kUpper, c);
}

void StrLower(std::span<char> s) {
    for (char& c : s) c = Lookup(kLower, c);
}

// Lower case, then upper case for the first character and after each '_',
// in one pass.
void StrCapitalize(std::span<char> s) {
    bool upperNext = true;
    for (char& c : s) {
        c = Lookup(upperNext ? kUpper : kLower, c);
        upperNext = c == '_';
    }
}

std::string IntToStrTrim(int64_t n) { return std::to_string(n); }

void AppendInt(std::string& s, int64_t n) {
    char digits[24];
    s.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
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
