// A light token reader over a source's lines: words, symbols, string
// literals and compiler directives of program text, with comments passed
// over and their state carried from line to line. It looks at each byte
// once and copies nothing: the looks at a whole source before a run and at
// a routine heading's lines use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorven {

enum class TokenKind : uint8_t {
    word,       // letters, digits and '_' (numbers too)
    symbol,     // one character, or an operator of two (":=", "<=", ">=", "<>", "><", "**", "..")
    string,     // quoted parts ('' inside) and #NN characters, joined
    directive,  // "{$...}" or "(*$...*)": Text is what follows the '$'
};

struct PascalToken {
    TokenKind kind = TokenKind::word;
    // A view into the line given to SetLine; a directive's text runs to its
    // close or to the line's end.
    std::string_view text;
    size_t column = 0;  // 0-based index of the token's first character
};

class PascalTokens {
public:
    // The next line to read; a comment left open by the last line goes on.
    void SetLine(std::string_view line) {
        line_ = line;
        pos_ = 0;
    }
    // The next token of the line, or false at its end. The line's storage
    // must be padded (see ReservePadding in platform/byte_search.h).
    bool Next(PascalToken& token);
    // Passes over the line to the next ';' outside brackets and gives it
    // as Token, or false at the line's end. Depth, the brackets open, goes
    // on from call to call and from line to line; words, other symbols,
    // literals, comments and directives are passed over with a byte search
    // and no token made for them.
    bool NextSemicolonOutside(PascalToken& token, int& depth);
    // Forgets an open comment (a fresh start in program text).
    void Reset() { comment_ = Comment::none; }

private:
    enum class Comment : uint8_t { none, brace, paren };
    // Passes over comment text from pos_; true when the comment closed.
    bool SkipComment();
    // Opens a comment of Kind whose opener is Length characters at pos_;
    // a directive's opener gives its token.
    bool OpenComment(Comment kind, size_t length, PascalToken& token);
    void ReadString(PascalToken& token);
    // The line's text from From on: a view made with no bounds check, as
    // the reader's positions lie within the line.
    std::string_view Text(size_t from, size_t length) const { return {line_.data() + from, length}; }

    std::string_view line_;
    size_t pos_ = 0;
    Comment comment_ = Comment::none;
};

}  // namespace lorven
