// Scanning one line for words, comments and literals.
#include "engine/line_scanner.h"

#include <array>
#include <cstring>

#include "platform/byte_search.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
enum CharClass : uint8_t { ccPlain, ccLetter, ccSymbol, ccSpecial, ccInvalid };

constexpr bool IsValidOutside(unsigned c) {
    return c == ' ' || c == '\t' || c == '#' || c == '$' || (c >= 39 && c <= 62) || (c >= 64 && c <= 91) || c == ']' ||
           c == '^' || (c >= 97 && c <= 123) || c == '}';
}

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) t[c] = ccLetter;
        else if (c == '{' || c == '(' || c == '\'' || c == '/' || c == '$') t[c] = ccSpecial;
        else if (c == '=' || c == '<' || c == '>' || c == ';' || c == ':' || c == ',' || c == '.' || c == '+' ||
                 c == '-' || c == '*' || c == ')' || c == '[' || c == ']')
            t[c] = ccSymbol;
        else t[c] = IsValidOutside(c) ? ccPlain : ccInvalid;
    }
    return t;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

constexpr std::array<bool, 256> MakeIdentChars() {
    std::array<bool, 256> t{};
    for (unsigned c = 0; c < 256; ++c)
        t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return t;
}
constexpr std::array<bool, 256> kIdent = MakeIdentChars();

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

void Protect(FormatRun& run, size_t from, size_t to) { std::memset(run.MaskLine.data() + from, kProtected, to - from); }

// Consumes comment text from P while a comment is open; returns the first
// position after the comments closed (or the line's end).
size_t SkipComment(FormatRun& run, size_t p) {
    const std::string& s = run.CurLine;
    const size_t n = s.size();
    const size_t start = p;
    while (run.InBraceComment || run.InParenComment) {
        // Only a closing delimiter or an opening one of the other kind can
        // change the state; everything up to the next of them is comment.
        const char a = run.InBraceComment ? '}' : '*';
        const char b = run.InBraceComment ? (run.InParenComment ? '*' : '(') : '{';
        p = static_cast<size_t>(FindFirstOf(s.data() + p, s.data() + n, a, b, b) - s.data());
        if (p >= n) break;
        const char c = s[p];
        // Each opening test looks only at its own flag, so either kind of
        // comment can open inside the other.
        if (run.InBraceComment) {
            if (c == '}') run.InBraceComment = false;
        } else if (c == '{') {
            run.InBraceComment = true;
        }
        if (run.InParenComment) {
            if (c == '*' && p + 1 < n && s[p + 1] == ')') {
                run.InParenComment = false;
                ++p;
            }
        } else if (c == '(' && p + 1 < n && s[p + 1] == '*') {
            run.InParenComment = true;
            ++p;
        }
        ++p;
    }
    Protect(run, start, p);
    return p;
}

// Asks about a character that cannot stand in program text; false when the
// user chose to stop.
bool AcceptInvalidChar(FormatRun& run, UserSeam& user, char c, size_t position) {
    // Esc goes on too: only No stops.
    if (user.Ask({RunQuestion::InvalidCharacter, {}, run.LineNo, c, position}) != Answer::No) return true;
    run.StopRun = true;
    return false;
}

// In a real literal such as 1e-3 the sign after the exponent letter belongs
// to the number; protecting it keeps the spacing from splitting the literal.
void ProtectExponentSign(FormatRun& run, size_t start, size_t end) {
    const std::string& s = run.CurLine;
    if (end != start + 1 || start == 0 || (s[start] != 'e' && s[start] != 'E')) return;
    if (!IsDigit(s[start - 1]) || end + 1 >= s.size()) return;
    if ((s[end] == '+' || s[end] == '-') && IsDigit(s[end + 1])) run.MaskLine[end] = kProtected;
}

// Handles the special character at P outside comments; returns the next
// position to examine, or kNoWord when no word can follow on this line.
size_t ScanSpecial(FormatRun& run, size_t p) {
    const std::string& s = run.CurLine;
    const size_t n = s.size();
    switch (s[p]) {
        case '{':
            if (p + 1 < n && s[p + 1] == '$') run.DirectivePositions.push_back(static_cast<uint32_t>(p));
            run.MaskLine[p] = kProtected;
            run.InBraceComment = true;
            return p + 1;
        case '(':
            if (p + 1 < n && s[p + 1] == '*') {
                if (p + 2 < n && s[p + 2] == '$') run.DirectivePositions.push_back(static_cast<uint32_t>(p));
                Protect(run, p, p + 2);
                run.InParenComment = true;
                return p + 2;
            }
            run.SymbolPositions.push_back(static_cast<uint32_t>(p));
            return p + 1;
        case '\'': {
            const size_t close = s.find('\'', p + 1);
            if (close == std::string::npos) {
                Protect(run, p, n);
                return kNoWord;
            }
            Protect(run, p, close + 1);
            return close + 1;
        }
        case '/':
            if (p + 1 < n && s[p + 1] == '/') {  // a comment to the end of the line
                Protect(run, p, n);
                return kNoWord;
            }
            run.SymbolPositions.push_back(static_cast<uint32_t>(p));
            return p + 1;
        default: {  // '$' and the hexadecimal digits after it
            size_t q = p + 1;
            while (q < n && IsHexDigit(s[q])) ++q;
            Protect(run, p, q);
            return q;
        }
    }
}
}  // namespace

bool IsLetter(char c) { return kClass[Byte(c)] == ccLetter; }
bool IsIdentChar(char c) { return kIdent[Byte(c)]; }

void ScanWord(FormatRun& run, UserSeam& user) {
    if (run.WordStart == 0) ReservePadding(run.CurLine);  // once per line
    // The line is not changed while it is scanned: its bytes are read
    // through a plain view, which the compiler keeps in registers.
    const std::string_view s = run.CurLine;
    const size_t n = s.size();
    size_t p = run.WordStart == kNoWord ? n : run.WordStart;
    while (p < n) {
        if (run.InBraceComment || run.InParenComment) p = SkipComment(run, p);
        // Program text, until the line ends or a comment opens.
        while (p < n) {
            const char c = s[p];
            const uint8_t kind = kClass[Byte(c)];
            if (kind == ccPlain) {
                ++p;
            } else if (kind == ccLetter) {
                const size_t start = p;
                p = static_cast<size_t>(SkipIdentChars(s.data() + p + 1, s.data() + n) - s.data());
                run.WordStart = start;
                run.WordEnd = p - 1;
                ProtectExponentSign(run, start, p);
                return;
            } else if (kind == ccSymbol) {
                run.SymbolPositions.push_back(static_cast<uint32_t>(p));
                ++p;
            } else if (kind == ccSpecial) {
                p = ScanSpecial(run, p);
                if (p == kNoWord) p = n;
                if (run.InBraceComment || run.InParenComment) break;
            } else {
                if (!AcceptInvalidChar(run, user, c, p)) {
                    run.WordStart = kNoWord;
                    return;
                }
                ++p;
            }
        }
    }
    run.WordStart = kNoWord;
}

}  // namespace lorven
