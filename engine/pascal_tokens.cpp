// Reading the tokens of one line after another.
#include "engine/pascal_tokens.h"

#include "engine/line_scanner.h"
#include "platform/byte_search.h"

namespace lorven {

namespace {
// The operators written with two characters.
bool IsPairedSymbol(char c, char next) {
    // The caller passes '\0' for Next when the character is the line's last, so a ":" at a line's
    // end stays a symbol of its own.
    switch (c) {
        case ':': return next == '=';
        case '<': return next == '=' || next == '>';
        case '>': return next == '=' || next == '<';
        case '*': return next == '*';
        case '.': return next == '.';
        default: return false;
    }
}

// Where NextSemicolonOutside stops: the brackets and ';', and the openers
// of the literals and comments it passes over.
bool IsBracketStop(char c) {
    // A single '/' stops the search too, since only the caller looks at the character after it.
    // '#' needs no stop: a character code holds no bracket or ';'.
    return c == '(' || c == ')' || c == '[' || c == ']' || c == ';' || c == '\'' || c == '{' || c == '/';
}

// The first stop from P on, sixteen bytes at a time over the padded line.
const char* FindBracketStop(const char* p, const char* end) {
    return FindBytePadded(
        p, end,
        [](auto block) {
#if defined(__SSE2__)
            // '\'', '(' and ')' are one range; '[' and '{' differ only in
            // the bit 0x20.
            const __m128i quoteOrParen = BytesInRange(block, '\'', ')');
            // Setting the bit 0x20 turns '[' (0x5B) into '{' (0x7B) and leaves '{' as it is, so
            // one comparison finds both. These stops must stay the same as IsBracketStop's.
            const __m128i openers = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(0x20)), _mm_set1_epi8('{'));
            const __m128i others = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(']')), _mm_cmpeq_epi8(block, _mm_set1_epi8(';'))),
                _mm_cmpeq_epi8(block, _mm_set1_epi8('/')));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quoteOrParen, openers), others)));
#else
            return 0u;
#endif
        },
        IsBracketStop);
}
}  // namespace

// Depth belongs to the caller and carries over from line to line, as comment_ does: on false the
// line is used up, but its brackets are counted. Token is written only on true.
bool PascalTokens::NextSemicolonOutside(PascalToken& token, int& depth) {
    const size_t n = line_.size();
    for (;;) {
        if (comment_ != Comment::none && !SkipComment()) return false;
        pos_ = static_cast<size_t>(FindBracketStop(line_.data() + pos_, line_.data() + n) - line_.data());
        if (pos_ >= n) return false;
        const char c = line_[pos_];
        const char next = pos_ + 1 < n ? line_[pos_ + 1] : '\0';
        if (c == '\'') {
            // A doubled quote closes the literal and opens the next: the
            // same end as Next's.
            const size_t close = line_.find('\'', pos_ + 1);
            // In 'a'';' the first pass ends after the second quote; the third then opens a new
            // literal, which hides the ';'. A literal left open ends with its line.
            pos_ = close == std::string_view::npos ? n : close + 1;
            continue;
        }
        // Tested before the brackets are counted, or "(*" would raise the depth with no ")" to
        // lower it.
        if (c == '{' || (c == '(' && next == '*')) {
            // A directive is passed over as a comment is.
            comment_ = c == '{' ? Comment::brace : Comment::paren;
            pos_ += c == '{' ? 1 : 2;
            continue;
        }
        if (c == '/') {
            if (next == '/') {
                pos_ = n;
                return false;
            }
            ++pos_;
            continue;
        }
        if (c == '(' || c == '[') ++depth;
        else if (c == ')' || c == ']') --depth;
        else if (depth == 0) {
            // Only ';' gets this far, as each other stop was dealt with above.
            token.kind = TokenKind::symbol;
            token.text = Text(pos_, 1);
            token.column = pos_++;
            return true;
        }
        ++pos_;
    }
}

// Returns false at the line's end. The column may have been written by then, so the token counts
// only on true.
bool PascalTokens::Next(PascalToken& token) {
    const size_t n = line_.size();
    for (;;) {
        if (comment_ != Comment::none && !SkipComment()) return false;
        while (pos_ < n && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
        if (pos_ >= n) return false;
        const char c = line_[pos_];
        const char next = pos_ + 1 < n ? line_[pos_ + 1] : '\0';
        token.column = pos_;
        if (IsIdentChar(c)) {
            const char* const begin = line_.data();
            const size_t end = static_cast<size_t>(SkipIdentChars(begin + pos_ + 1, begin + n) - begin);
            token.kind = TokenKind::word;
            token.text = Text(pos_, end - pos_);
            pos_ = end;
            return true;
        }
        if (c == '\'' || c == '#') {
            ReadString(token);
            return true;
        }
        if (c == '{' || (c == '(' && next == '*')) {
            // False means a plain comment: the next turn of the loop skips it, or ends the line
            // inside it.
            if (OpenComment(c == '{' ? Comment::brace : Comment::paren, c == '{' ? 1 : 2, token)) return true;
            continue;
        }
        if (c == '/' && next == '/') {
            pos_ = n;
            return false;
        }
        const size_t length = IsPairedSymbol(c, next) ? 2 : 1;
        token.kind = TokenKind::symbol;
        token.text = Text(pos_, length);
        pos_ += length;
        return true;
    }
}

// Comments do not nest, and the other kind's opener is comment text.
bool PascalTokens::SkipComment() {
    const size_t close = comment_ == Comment::brace ? line_.find('}', pos_) : line_.find("*)", pos_);
    if (close == std::string_view::npos) {
        // comment_ stays set, so the next line starts inside the comment.
        pos_ = line_.size();
        return false;
    }
    pos_ = close + (comment_ == Comment::brace ? 1 : 2);
    comment_ = Comment::none;
    return true;
}

// Returns true only for a directive, whose '$' must follow the opener at once.
bool PascalTokens::OpenComment(Comment kind, size_t length, PascalToken& token) {
    comment_ = kind;
    pos_ += length;
    if (pos_ >= line_.size() || line_[pos_] != '$') return false;
    const size_t textStart = pos_ + 1;
    SkipComment();
    // An unclosed directive has no closer to cut off: its text runs to the line's end, and later
    // lines are skipped as comment. For "{$IFDEF X}" at column 0, textStart is 2 and pos_ ends at
    // 10, so the length is 10 - 1 - 2 = 7: "IFDEF X".
    const size_t closeLength = comment_ != Comment::none ? 0 : kind == Comment::brace ? 1 : 2;
    token.kind = TokenKind::directive;
    token.text = Text(textStart, pos_ - closeLength - textStart);
    return true;
}

void PascalTokens::ReadString(PascalToken& token) {
    const size_t n = line_.size();
    size_t p = pos_;
    // Literals and character codes that touch make one token, as in 'a'#13#$0A'b'. Its text keeps
    // the quotes and codes as written.
    while (p < n && (line_[p] == '\'' || line_[p] == '#')) {
        if (line_[p] == '#') {
            ++p;
            const bool hex = p < n && line_[p] == '$';
            if (hex) ++p;
            while (p < n && (hex ? IsHexDigit(line_[p]) : IsDigit(line_[p]))) ++p;
            continue;
        }
        // A quote doubled inside the literal stands for one quote.
        for (++p; p < n; ++p) {
            if (line_[p] != '\'') continue;
            // Steps onto the second quote of the pair, and the loop's own step then passes it.
            if (p + 1 < n && line_[p + 1] == '\'') ++p;
            else break;
        }
        // P is at the closing quote here, or at N when the literal is not closed on this line.
        if (p < n) ++p;
    }
    token.kind = TokenKind::string;
    token.text = Text(pos_, p - pos_);
    pos_ = p;
}

}  // namespace lorven
