// The scan of a routine heading, from its name to the end of its
// directives, over the token reader.
#include "engine/external_names.h"

#include <algorithm>

#include "caps/reserved_words.h"
#include "engine/line_scanner.h"
#include "engine/pascal_tokens.h"
#include "platform/byte_search.h"
#include "support/keyword_set.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// What a word after a heading's ';' is to the scan (a plain enum, as the
// set joins the values of a word stored twice with '|').
enum DirectiveWord : uint8_t { kNoDirective, kDirective, kExternal };

// The words that may follow a heading's ';' as its directives; "external"
// is told apart by the same look-up. The words looked up lie in padded
// lines, so the padded look-up serves.
DirectiveWord RoutineDirective(std::string_view word) {
    static const KeywordSet<DirectiveWord> set = [] {
        KeywordSet<DirectiveWord> s;
        for (std::string_view w : {"abstract",       "alias",        "assembler",      "cblock",
                                   "cdecl",          "compilerproc", "cppdecl",        "deprecated",
                                   "dispid",         "dynamic",      "enumerator",     "experimental",
                                   "export",         "far",          "far16",          "final",
                                   "forward",        "hardfloat",    "inline",         "internconst",
                                   "internproc",     "interrupt",    "iocheck",        "is",
                                   "library",        "local",        "message",        "ms_abi_cdecl",
                                   "ms_abi_default", "mwpascal",     "near",           "noinline",
                                   "noreturn",       "nostackframe", "oldfpccall",     "overload",
                                   "override",       "pascal",       "platform",       "public",
                                   "register",       "reintroduce",  "rtlproc",        "safecall",
                                   "saveregisters",  "section",      "softfloat",      "static",
                                   "stdcall",        "syscall",      "sysv_abi_cdecl", "sysv_abi_default",
                                   "unimplemented",  "varargs",      "vectorcall",     "virtual",
                                   "weakexternal",   "winapi"})
            s.Insert(w, kDirective);
        s.Insert("external", kExternal);
        return s;
    }();
    return set.FindPadded(word.data(), word.size());
}

bool IsWord(const PascalToken& t, std::string_view word) {
    return t.kind == TokenKind::word && t.text.size() == word.size() && StrEqual(t.text, word);
}
bool IsSymbol(const PascalToken& t, char c) {
    return t.kind == TokenKind::symbol && t.text.size() == 1 && t.text[0] == c;
}

// The heading's tokens, directives left out, from the routine word on to
// the lines read ahead.
class HeadingTokens {
public:
    HeadingTokens(std::string_view line, size_t after, LineLookAhead& ahead) : ahead_(ahead) {
        tokens_.SetLine(line.substr(after));
        after_ = after;
    }
    bool Next(PascalToken& t) {
        do {
            while (!tokens_.Next(t))
                if (!NextLine()) return false;
        } while (t.kind == TokenKind::directive);
        t.column += after_;
        return true;
    }
    // The next ';' outside brackets, Depth of them open before it (see
    // PascalTokens::NextSemicolonOutside).
    bool NextSemicolonOutside(PascalToken& t, int depth) {
        while (!tokens_.NextSemicolonOutside(t, depth))
            if (!NextLine()) return false;
        t.column += after_;
        return true;
    }
    bool OnFirstLine() const { return onFirstLine_; }
    // The heading went on past the lines that may be read ahead.
    bool Cut() const { return cut_; }

private:
    bool NextLine() {
        const std::string* line = ahead_.Peek(next_++);
        if (!line) {
            cut_ = next_ > LineLookAhead::kMaxLines;
            return false;
        }
        tokens_.SetLine(*line);
        after_ = 0;
        onFirstLine_ = false;
        return true;
    }

    LineLookAhead& ahead_;
    PascalTokens tokens_;
    size_t after_ = 0;  // where the current line's text began
    size_t next_ = 0;   // the next line to read ahead
    bool onFirstLine_ = true;
    bool cut_ = false;
};

// Reads from T on to the ';' that ends a part of the heading outside
// brackets; true when one came. The words between are never made into
// tokens.
bool ToSemicolon(HeadingTokens& tokens, PascalToken& t) {
    if (IsSymbol(t, ';')) return true;
    const bool opens = IsSymbol(t, '(') || IsSymbol(t, '[');
    const bool closes = IsSymbol(t, ')') || IsSymbol(t, ']');
    return tokens.NextSemicolonOutside(t, opens ? 1 : closes ? -1 : 0);
}

// The same, with each token read to tell whether the word "name" came.
bool ToSemicolonNamed(HeadingTokens& tokens, PascalToken& t, bool& named) {
    int depth = 0;
    do {
        if (IsSymbol(t, '(') || IsSymbol(t, '[')) ++depth;
        else if (IsSymbol(t, ')') || IsSymbol(t, ']')) --depth;
        else if (depth == 0 && IsSymbol(t, ';')) return true;
        else if (IsWord(t, "name")) named = true;
    } while (tokens.Next(t));
    return false;
}

// The routine's own identifier: the first word after the routine word, or
// the last part of a qualified name. T is left at the token after it.
std::optional<size_t> RoutineIdentifier(HeadingTokens& tokens, PascalToken& t) {
    std::optional<size_t> name;
    while (tokens.Next(t) && t.kind == TokenKind::word && tokens.OnFirstLine()) {
        name = t.column;
        if (!tokens.Next(t) || !IsSymbol(t, '.')) return name;
    }
    return std::nullopt;
}

// Most headings are settled without a scan: one that does not mention
// "external" on its own line, closes its parentheses and ends the line with
// its ";", and is not followed by a line that goes on with directives, is
// no external one. Anything else (a comment at the line's end, a next line
// that begins with a directive, a bracket, a comment or a name that may be
// one) is left to the full scan.
bool MayBeExternal(std::string_view rest, LineLookAhead& ahead) {
    // One byte search finds the parentheses, which headings hold few of,
    // and each "x", rare in Pascal text but external's second letter. The
    // line is padded, so its last bytes go in a whole block too.
    constexpr std::string_view kWord = "external";
    const char* const begin = rest.data();
    const char* const end = begin + rest.size();
    // A comment or a string may hold a parenthesis the count must not see:
    // such a line gets the full scan.
    if (FindFirstOfPadded(begin, end, '{', '\'', '/') != end) return true;
    int open = 0;
    for (const char* p = begin; (p = FindFirstOfPadded(p, end, '(', ')', 'x', 'X')) != end; ++p) {
        if (*p == '(' && p[1] == '*') return true;
        if (*p == '(') ++open;
        else if (*p == ')') --open;
        else if (p != begin && StrEqual(rest.substr(static_cast<size_t>(p - 1 - begin), kWord.size()), kWord))
            return true;
    }
    if (open != 0) return true;
    // The line's last character, blanks left out: a plain walk back, as
    // find_last_not_of costs a library search of its set for each one.
    const char* last = end;
    while (last != begin && (last[-1] == ' ' || last[-1] == '\t')) --last;
    if (last == begin || last[-1] != ';') return true;
    // The directives may come after blank lines: the next line with text
    // tells. The lines read ahead are padded for the byte searches.
    const std::string* next = nullptr;
    const char* at = nullptr;
    const char* lineEnd = nullptr;
    for (size_t k = 0; (next = ahead.Peek(k)) != nullptr; ++k) {
        lineEnd = next->data() + next->size();
        at = SkipBlankBytes(next->data(), lineEnd);
        if (at != lineEnd) break;
    }
    if (!next) return false;
    const std::string_view word(at, static_cast<size_t>(SkipIdentChars(at, lineEnd) - at));
    if (word.empty()) return *at == '[' || *at == '{' || *at == '(' || *at == '/';
    if (RoutineDirective(word) != kNoDirective) return true;
    // A name alone up to its ";" may be a directive's macro. The ';' is
    // looked at first: it is the cheaper test and seldom there.
    const char* const after = SkipBlankBytes(at + word.size(), lineEnd);
    return after != lineEnd && *after == ';' && ReservedWordKind(word) == WordKind::identifier;
}

}  // namespace

std::optional<size_t> KeptExternalName(std::string_view line, size_t after, LineLookAhead& ahead) {
    if (!MayBeExternal(line.substr(after), ahead)) return std::nullopt;
    HeadingTokens tokens(line, after, ahead);
    PascalToken t;
    const std::optional<size_t> name = RoutineIdentifier(tokens, t);
    if (!name) return std::nullopt;
    // The parameters and the result up to the heading's first ';', then its
    // directives, each to its ';'.
    if (!ToSemicolon(tokens, t)) return std::nullopt;
    while (tokens.Next(t)) {
        if (IsSymbol(t, '[')) {  // modifiers in brackets: [public, alias: 'x']
            if (!ToSemicolon(tokens, t)) break;
            continue;
        }
        if (t.kind != TokenKind::word) break;
        const DirectiveWord directive = RoutineDirective(t.text);
        if (directive == kNoDirective) {
            // A name alone up to its ';' stands for a directive, as a macro
            // for the calling convention does ("EXTDECL;"); a reserved word
            // ("end;") ends the heading.
            if (ReservedWordKind(t.text) != WordKind::identifier || !tokens.Next(t) || !IsSymbol(t, ';')) break;
            continue;
        }
        if (directive == kExternal) {
            // The external clause ends the decision; one cut by the
            // look-ahead's cap may have had a name clause still to come.
            bool named = false;
            const bool ended = ToSemicolonNamed(tokens, t, named);
            return (ended || !tokens.Cut()) && !named ? name : std::nullopt;
        }
        if (!ToSemicolon(tokens, t)) break;
    }
    return std::nullopt;
}

}  // namespace lorven
