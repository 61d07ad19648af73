// Operations on byte strings (code page 437) used across the program:
// case-blind comparison, trimming, case changes and number conversion.
// Letter case is ASCII only; bytes 128..255 never change.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lorven {

enum class CompareResult : uint8_t { less = 0, equal = 1, greater = 2 };

// A short string holds at most this many characters: a line read into one
// keeps its first 255 and the rest is skipped.
inline constexpr size_t kShortStringLength = 255;
inline void CutToShortString(std::string& s) {
    if (s.size() > kShortStringLength) s.resize(kShortStringLength);
}

// Value StrToIntDef returns for text that is not an integer.
inline constexpr int32_t kNoInteger = -2147483647;

inline constexpr char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline constexpr char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Case-blind comparison; the shorter string is padded with blanks.
CompareResult StrCompare(std::string_view a, std::string_view b);
inline bool StrEqual(std::string_view a, std::string_view b) { return StrCompare(a, b) == CompareResult::equal; }
// Without leading and trailing blanks (character 32 only).
std::string_view Trim(std::string_view s);
// Spaces and tabs: what a line's indentation and the gaps between its
// symbols are made of.
inline constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}
std::string CharString(char ch, int n);
void StrUpper(std::span<char> s);
void StrLower(std::span<char> s);
// Lower case, then upper case for the first character and after each '_'.
void StrCapitalize(std::span<char> s);
inline void StrUpper(std::string& s) { StrUpper(std::span<char>(s)); }
inline void StrLower(std::string& s) { StrLower(std::span<char>(s)); }
inline void StrCapitalize(std::string& s) { StrCapitalize(std::span<char>(s)); }
std::string IntToStrTrim(int64_t n);
// Writes IntToStrTrim(N) at Out (room for 20 characters) and returns the
// end; AppendInt appends it, both without a temporary string.
char* WriteDecimal(char* out, int64_t n);
void AppendInt(std::string& s, int64_t n);

// A message of bounded length put together on the stack: the run's
// questions can come for every line of a large file. Text beyond the
// capacity is dropped.
class ShortText {
public:
    // Inline, so that text known when compiling is copied without a call.
    ShortText& operator<<(std::string_view s) {
        const size_t n = s.size() < sizeof text_ - length_ ? s.size() : sizeof text_ - length_;
        std::memcpy(text_ + length_, s.data(), n);
        length_ += n;
        return *this;
    }
    ShortText& operator<<(char c) { return *this << std::string_view(&c, 1); }
    ShortText& operator<<(int64_t n) {
        if (sizeof text_ - length_ >= 21) length_ = static_cast<size_t>(WriteDecimal(text_ + length_, n) - text_);
        return *this;
    }
    ShortText& operator<<(int32_t n) { return *this << int64_t{n}; }
    std::string_view View() const { return std::string_view(text_, length_); }

private:
    char text_[256];
    size_t length_ = 0;
};

// Pascal notation: optional sign, decimal digits or '$' and hex digits.
int32_t StrToIntDef(std::string_view s);
void ReplaceChar(std::string& s, char oldCh, char newCh);
// The pieces of Text between the Separator bytes, empty ones included: "a,,b"
// gives "a", "", "b", and empty text one empty piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);
inline int16_t Max(int16_t a, int16_t b) { return a > b ? a : b; }

}  // namespace lorven
