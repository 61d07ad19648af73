// The markers of today's Pascal, looked for over a window of the last few
// tokens: each marker is a word with the tokens around it that old code
// cannot have there, so a word old code may use as a name does not count.
#include "engine/dialect_detection.h"

#include <array>
#include <string_view>

#include "engine/line_scanner.h"
#include "engine/pascal_tokens.h"
#include "platform/byte_search.h"
#include "support/keyword_set.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// What a word does in the markers.
enum Role : uint8_t {
    kTypeWord = 1 << 0,         // after "=": a class-like type
    kTypeFollower = 1 << 1,     // may follow a class-like type word
    kSection = 1 << 2,          // a section word at a line's start
    kBeforeStatement = 1 << 3,  // a statement may follow it
    kInExpression = 1 << 4,     // continues an expression: no name follows a marker there
    kGenericWord = 1 << 5,      // "generic" and "specialize"
};

struct MarkerWord {
    std::string_view name;
    uint8_t roles;
};

constexpr std::array kMarkerWords = {
    MarkerWord{"class", kTypeWord},
    MarkerWord{"interface", kTypeWord},
    MarkerWord{"dispinterface", kTypeWord},
    MarkerWord{"objcclass", kTypeWord},
    MarkerWord{"objcprotocol", kTypeWord},
    MarkerWord{"objccategory", kTypeWord},
    MarkerWord{"cppclass", kTypeWord},
    MarkerWord{"abstract", kTypeFollower},
    MarkerWord{"sealed", kTypeFollower},
    MarkerWord{"helper", kTypeFollower},
    MarkerWord{"external", kTypeFollower},
    MarkerWord{"of", kTypeFollower | kInExpression},
    MarkerWord{"object", 0},
    MarkerWord{"initialization", kSection | kBeforeStatement},
    MarkerWord{"finalization", kSection | kBeforeStatement},
    MarkerWord{"resourcestring", kSection},
    MarkerWord{"threadvar", kSection},
    MarkerWord{"property", 0},
    MarkerWord{"operator", 0},
    MarkerWord{"generic", kGenericWord},
    MarkerWord{"specialize", kGenericWord},
    MarkerWord{"try", kBeforeStatement},
    MarkerWord{"except", kBeforeStatement},
    MarkerWord{"finally", kBeforeStatement},
    MarkerWord{"begin", kBeforeStatement},
    MarkerWord{"repeat", kBeforeStatement},
    MarkerWord{"otherwise", kBeforeStatement},
    MarkerWord{"do", kBeforeStatement | kInExpression},
    MarkerWord{"then", kBeforeStatement | kInExpression},
    MarkerWord{"else", kBeforeStatement | kInExpression},
    MarkerWord{"to", kInExpression},
    MarkerWord{"downto", kInExpression},
    MarkerWord{"until", kInExpression},
    MarkerWord{"and", kInExpression},
    MarkerWord{"or", kInExpression},
    MarkerWord{"xor", kInExpression},
    MarkerWord{"div", kInExpression},
    MarkerWord{"mod", kInExpression},
    MarkerWord{"shl", kInExpression},
    MarkerWord{"shr", kInExpression},
    MarkerWord{"in", kInExpression},
    MarkerWord{"is", kInExpression},
    MarkerWord{"as", kInExpression},
};

// A word's number in kMarkerWords plus one; 0 for any other word.
uint8_t MarkerWordId(std::string_view word) {
    static const KeywordSet<uint8_t> set = [] {
        KeywordSet<uint8_t> s;
        for (size_t i = 0; i < kMarkerWords.size(); ++i) s.Insert(kMarkerWords[i].name, static_cast<uint8_t>(i + 1));
        return s;
    }();
    return set.Find(word);
}

constexpr uint8_t IdOf(std::string_view name) {
    for (size_t i = 0; i < kMarkerWords.size(); ++i)
        if (kMarkerWords[i].name == name) return static_cast<uint8_t>(i + 1);
    return 0;
}

// A token as the window keeps it: no text, which lives only as long as
// its line.
struct Seen {
    TokenKind kind = TokenKind::symbol;
    uint8_t word = 0;         // MarkerWordId of a word
    char symbol[2] = {0, 0};  // a symbol's characters
    bool lineStart = false;   // the first token of its line
    int32_t line = 0;

    bool IsWord() const { return kind == TokenKind::word; }
    bool Is(uint8_t id) const { return IsWord() && word == id; }
    bool Has(uint8_t role) const { return IsWord() && word != 0 && (kMarkerWords[word - 1].roles & role) != 0; }
    bool IsSymbol(std::string_view s) const {
        return kind == TokenKind::symbol && symbol[0] == s[0] && symbol[1] == (s.size() > 1 ? s[1] : 0);
    }
    // A word that can be a name: no word of an expression's syntax.
    bool IsName() const { return IsWord() && !Has(kInExpression); }
    std::string_view Name() const { return kMarkerWords[word - 1].name; }
};

class MarkerSearch {
public:
    MarkerSearch() {
        for (Seen& s : window_) s.lineStart = true;
    }
    bool Found() const { return verdict_.modern; }
    DialectVerdict& Verdict() { return verdict_; }

    void Line(std::string_view line, int32_t lineNo) {
        tokens_.SetLine(line);
        PascalToken token;
        bool first = true;
        while (!Found() && tokens_.Next(token)) {
            if (token.kind == TokenKind::directive) {
                Directive(token.text, lineNo);
                continue;
            }
            Take(Make(token, first, lineNo));
            first = false;
        }
    }
    // After the last line: the last token is followed by a line's end.
    void Finish() {
        Seen end;
        end.lineStart = true;
        if (!Found()) Take(end);
    }

private:
    static Seen Make(const PascalToken& token, bool lineStart, int32_t lineNo) {
        Seen s;
        s.kind = token.kind;
        s.lineStart = lineStart;
        s.line = lineNo;
        if (token.kind == TokenKind::word) s.word = MarkerWordId(token.text);
        if (token.kind == TokenKind::symbol) {
            s.symbol[0] = token.text[0];
            s.symbol[1] = token.text.size() > 1 ? token.text[1] : 0;
        }
        return s;
    }

    void Mark(std::string reason, int32_t line) { verdict_ = {true, std::move(reason), line}; }

    // {$mode objfpc}, {$mode delphi}, {$mode delphiunicode}, {$modeswitch ...}.
    void Directive(std::string_view text, int32_t lineNo) {
        size_t at = 0;
        const std::string_view name = NextWord(text, at);
        const std::string_view value = NextWord(text, at);
        const bool mode = StrEqual(name, "mode");
        if (!mode && !StrEqual(name, "modeswitch")) return;
        if (mode && !StrEqual(value, "objfpc") && !StrEqual(value, "delphi") && !StrEqual(value, "delphiunicode"))
            return;
        std::string reason = "{$" + std::string(name) + " " + std::string(value) + "}";
        StrLower(reason);
        Mark(std::move(reason), lineNo);
    }

    // Each marker is decided by the token that follows its last word: T
    // here, with the two before it in the window.
    void Take(const Seen& t) {
        const Seen& b = window_[0];
        const Seen& c = window_[1];
        if (c.Has(kTypeWord) && (b.IsSymbol("=") || b.IsSymbol(">=")) &&
            (t.lineStart || t.Has(kTypeFollower) || t.IsSymbol("(") || t.IsSymbol(";")))
            Mark(std::string(c.Name()), c.line);
        else if (c.Is(kOf) && t.Is(kObject)) Mark("of object", c.line);
        else if (c.lineStart && (c.Has(kSection) || c.Is(kProperty)) && t.IsName()) Mark(std::string(c.Name()), c.line);
        // FIXME: an old variable named operator given a bracketed value
        // ("operator := (a + b);") looks like the assignment operator's heading.
        else if (b.lineStart && b.Is(kOperator) && !c.IsSymbol("(") && t.IsSymbol("(")) Mark("operator", b.line);
        else if (b.Has(kGenericWord) && c.IsName() && (t.IsSymbol("<") || t.IsSymbol(".")))
            Mark(std::string(b.Name()), b.line);
        else if (tryLine_ != 0 && (c.Is(kExcept) || c.Is(kFinally)) && (t.IsWord() || t.IsSymbol(";")))
            Mark("try ... " + std::string(c.Name()), tryLine_);
        else if (tryLine_ == 0 && c.Is(kTry) && (b.Has(kBeforeStatement) || b.IsSymbol(";") || b.IsSymbol(":")) &&
                 t.IsWord())
            tryLine_ = c.line;
        window_[0] = window_[1];
        window_[1] = t;
    }

    static constexpr uint8_t kOf = IdOf("of");
    static constexpr uint8_t kObject = IdOf("object");
    static constexpr uint8_t kProperty = IdOf("property");
    static constexpr uint8_t kOperator = IdOf("operator");
    static constexpr uint8_t kTry = IdOf("try");
    static constexpr uint8_t kExcept = IdOf("except");
    static constexpr uint8_t kFinally = IdOf("finally");

    PascalTokens tokens_;
    std::array<Seen, 2> window_;
    int32_t tryLine_ = 0;  // the line of the first "try" that stood as a statement
    DialectVerdict verdict_;
};

}  // namespace

DialectVerdict DetectDialect(LineReader& source) {
    MarkerSearch search;
    std::string line;
    int32_t lineNo = 0;
    while (!search.Found() && source.ReadLine(line)) {
        ReservePadding(line);  // for the token reader's byte searches
        search.Line(line, ++lineNo);
    }
    search.Finish();
    return std::move(search.Verdict());
}

}  // namespace lorven
