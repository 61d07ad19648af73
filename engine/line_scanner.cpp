// Scanning one line for words, comments and literals.
#include "engine/line_scanner.h"

#include <array>
#include <cstring>

#include "platform/byte_search.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
// ccWord: a character that begins a word (a letter or '_').
enum CharClass : uint8_t { ccPlain, ccWord, ccSymbol, ccSpecial, ccInvalid };

constexpr bool IsValidOutside(unsigned c) {
    return c == ' ' || c == '\t' || c == '#' || c == '$' || (c >= 39 && c <= 62) || (c >= 64 && c <= 91) || c == ']' ||
           c == '^' || (c >= 97 && c <= 123) || c == '}';
}

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') t[c] = ccWord;
        else if (c == '{' || c == '(' || c == '\'' || c == '/' || c == '$' || c == '@') t[c] = ccSpecial;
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

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool BeginsWord(char c) { return kClass[Byte(c)] == ccWord; }

// The first C in [P, End), or End.
const char* FindChar(const char* p, const char* end, char c) {
    const void* found = std::memchr(p, c, static_cast<size_t>(end - p));
    return found ? static_cast<const char*>(found) : end;
}

void Protect(FormatRun& run, size_t from, size_t to) {
    std::memset(run.MaskLine.data() + from, kProtected, to - from);
    run.MaskProtected = true;
}

// The position just after the open brace comment closes on the line from
// P, or the line's end. Only braces count in it: a "(*" there is text. When
// comments nest, each '{' needs a '}' of its own.
size_t SkipBraceComment(FormatRun& run, size_t p) {
    const std::string& s = run.CurLine;
    const char* const end = s.data() + s.size();
    for (;;) {
        const char* from = s.data() + p;
        const char* found = run.NestedComments ? FindFirstOf(from, end, '{', '}', '}') : FindChar(from, end, '}');
        if (found == end) return s.size();
        p = static_cast<size_t>(found - s.data()) + 1;
        if (*found == '{') {
            ++run.NestedBraces;
        } else if (run.NestedBraces > 0) {
            --run.NestedBraces;
        } else {
            run.InBraceComment = false;
            return p;
        }
    }
}

// The position just after the open "(* *)" comment closes on the line
// from P, or the line's end; a brace there is text. When comments nest,
// each "(*" needs a "*)" of its own, as for braces; a "(*)" there closes
// the comment, its star read as the closer's.
size_t SkipParenComment(FormatRun& run, size_t p) {
    const std::string& s = run.CurLine;
    const size_t n = s.size();
    const char* const end = s.data() + n;
    for (;;) {
        const char* from = s.data() + p;
        const char* found = run.NestedComments ? FindFirstOf(from, end, '(', '*', '*') : FindChar(from, end, '*');
        p = static_cast<size_t>(found - s.data()) + 1;
        if (found == end) return n;
        if (*found == '(') {
            if (p < n && s[p] == '*' && (p + 1 == n || s[p + 1] != ')')) {
                ++run.NestedParens;
                ++p;
            }
            continue;
        }
        if (p < n && s[p] == ')') {
            if (run.NestedParens == 0) {
                run.InParenComment = false;
                return p + 1;
            }
            --run.NestedParens;
            ++p;
        }
    }
}

// Consumes comment text from P while a comment is open; returns the first
// position after the comment closed (or the line's end). A call of its
// own: comments are few beside words, and inlined into the word scan the
// two comment readers made the word loop too large to stay in line.
[[gnu::noinline]] size_t SkipComment(FormatRun& run, size_t p) {
    const size_t start = p;
    p = run.InBraceComment ? SkipBraceComment(run, p) : SkipParenComment(run, p);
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
    if ((s[end] == '+' || s[end] == '-') && IsDigit(s[end + 1])) ProtectAt(run, end);
}

// Comments nest in the modes "objfpc" and "fpc" of today's dialect.
// The run learns its mode from a "{$mode NAME}" directive when the scanner
// meets it: a file names its mode before its code, so the comments after
// the directive are read as that mode reads them; a directive of another
// mode turns nesting off again. NameStart is the index after the '$'.
void ReadModeDirective(FormatRun& run, size_t nameStart) {
    if (!WordMayBeginWith(run.CurLine, nameStart, "m")) return;  // most directives are others
    size_t p = nameStart;
    if (!StrEqual(NextWord(run.CurLine, p), "mode")) return;
    const std::string_view mode = NextWord(run.CurLine, p);
    if (mode.empty()) return;
    run.NestedComments = StrEqual(mode, "objfpc") || StrEqual(mode, "fpc");
}

// Notes the directive that opens at P; its name starts at NameStart.
void NoteDirective(FormatRun& run, size_t p, size_t nameStart) {
    run.DirectivePositions.push_back(static_cast<uint32_t>(p));
    if (run.Modern) ReadModeDirective(run, nameStart);
}

// Today's dialect reads some characters the old one calls invalid: '&'
// before a word makes that word a name, '&' before octal digits and '%'
// before binary digits begin literals, and an asm block may hold any
// character. Returns the next position to look at, or P when the character
// at P is invalid all the same.
size_t ScanModernChar(FormatRun& run, size_t p) {
    if (run.InAsm) return p + 1;
    const std::string& s = run.CurLine;
    const size_t n = s.size();
    const char c = s[p];
    const char next = p + 1 < n ? s[p + 1] : ' ';
    if (c == '&' && BeginsWord(next)) {
        run.WordIsName = true;
        return p + 1;
    }
    const bool octal = c == '&' && IsOctalDigit(next);
    if (!octal && !(c == '%' && IsBinaryDigit(next))) return p;
    size_t q = p + 1;
    while (q < n && (octal ? IsOctalDigit(s[q]) : IsBinaryDigit(s[q]))) ++q;
    Protect(run, p, q);
    return q;
}

// Handles the special character at P outside comments; returns the next
// position to examine, or kNoWord when no word can follow on this line.
size_t ScanSpecial(FormatRun& run, size_t p) {
    const std::string& s = run.CurLine;
    const size_t n = s.size();
    switch (s[p]) {
        case '{':
            if (p + 1 < n && s[p + 1] == '$') NoteDirective(run, p, p + 2);
            ProtectAt(run, p);
            run.InBraceComment = true;
            return p + 1;
        case '(':
            if (p + 1 < n && s[p + 1] == '*') {
                if (p + 2 < n && s[p + 2] == '$') NoteDirective(run, p, p + 3);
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
        case '@':
            // Inside asm a word right after '@' or "@@" is a label.
            if (run.InAsm && p + 1 < n && BeginsWord(s[p + 1])) run.WordIsName = true;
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

bool IsIdentChar(char c) { return kIdent[Byte(c)]; }

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

std::string_view NextWord(std::string_view text, size_t& at) {
    const size_t start = SkipBlanks(text, at);
    at = start;
    while (at < text.size() && kIdent[Byte(text[at])]) ++at;
    return text.substr(start, at - start);
}

void ScanWord(FormatRun& run, UserSeam& user) {
    // The line is not changed while it is scanned: its bytes are read
    // through a plain view, which the compiler keeps in registers.
    const std::string_view s = run.CurLine;
    const size_t n = s.size();
    size_t p = run.WordStart == kNoWord ? n : run.WordStart;
    run.WordIsName = false;
    while (p < n) {
        if (run.InBraceComment || run.InParenComment) p = SkipComment(run, p);
        // Program text, until the line ends or a comment opens.
        while (p < n) {
            const char c = s[p];
            const uint8_t kind = kClass[Byte(c)];
            if (kind == ccPlain) {
                ++p;
            } else if (kind == ccWord) {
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
                if (run.Modern) {
                    const size_t next = ScanModernChar(run, p);
                    if (next != p) {
                        p = next;
                        continue;
                    }
                }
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
