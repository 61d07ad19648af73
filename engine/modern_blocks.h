// The block structure of today's dialect: a stack of open constructs
// (begin, try, case, record, class …) in place of the old in-record flag,
// fed with the words and symbols of program text as the scanner finds
// them. It moves the run's indentation, marks outdented lines and routine
// headings, and tells the case rules which words are reserved here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/block_structure.h"
#include "engine/modern_words.h"
#include "engine/run_state.h"
#include "engine/standard_layout.h"
#include "settings/run_options.h"

namespace lorven {

// What a symbol means to the construct stack's count of parentheses
// (defined where it is counted).
enum class SymbolEffect : uint8_t;

class ModernBlocks {
public:
    // Back to the start of a source, at the run's first indentation.
    void Reset();
    // How the run reads blocks: Standard feeds the standard layout (every
    // symbol is then taken); ClassicWords keeps the old dialect's words,
    // for a run of the old dialect in the standard layout: a word the old
    // dialect does not know means nothing to the blocks, and the words'
    // case flags are the old dialect's.
    void Configure(bool standard, bool classicWords);
    // Before the first word of a line.
    void BeginLine();
    // Takes the symbols and directives before the current word and then
    // the word itself (run.WordStart .. run.WordEnd); returns the word's
    // case flags for the case rules (kwReserved, kwDirective or none).
    uint16_t TakeWord(FormatRun& run, const RunOptions& options);
    // After the last word: the rest of the line's symbols and directives,
    // and the line's end.
    void EndLine(FormatRun& run, const RunOptions& options);
    // The line held nothing but compiler directives (and blanks or
    // comments), starting at column First: it keeps its own indentation.
    bool OnlyDirectives(const FormatRun& run, size_t first) const;
    // The line held a "<" in program text: it may hold a generic list.
    bool LessSeen() const { return lessSeen_; }
    // How the line's program text, starting at First, meets its
    // neighbours (kText, kContinues, kGoesOn, kEntryGoesOn), for the
    // standard layout: read after the line's end (EndLine), before the
    // next line begins.
    LineJoins Joins(const FormatRun& run, size_t first) const;
    // Open "(" and "[" at this point.
    int32_t Depth() const { return depth_; }
    // After a line's end: the steps the standard layout moves it by.
    int32_t LineSteps(bool outdented) const { return standard_.LineSteps(outdented, lineStartSize_ == 0); }

private:
    enum class Kind : uint8_t { begin, asm_, repeat, try_, case_, variant, record, object, class_, interface_ };
    // Where a case stands between its labels (for the standard layout).
    enum class CaseLabels : uint8_t { beforeOf, labelNext, inLabel };
    // Eight bytes: the stack's size is then read with a shift, where
    // twelve took a multiplication, and the layout reads it at every step.
    struct Construct {
        int32_t line;  // where it opened
        Kind kind;
        bool inExcept = false;  // a try past its except
        CaseLabels labels = CaseLabels::beforeOf;
    };
    static_assert(sizeof(Construct) == 8);
    // The tokens the rules look back at; the rest are "other".
    enum class Token : uint8_t {
        other,
        equals,  // "=", or a ">=" (after a generic list)
        semicolon,
        colon,
        assign,
        comma,
        openParen,
        openBracket,
        close,
        dot,
        word
    };
    // A class-like word after "=" whose body is not decided yet.
    struct PendingBody {
        enum class Phase : uint8_t { afterWord, inParens, afterParen, typeHelper };
        Kind kind = Kind::class_;
        Phase phase = Phase::afterWord;
        int32_t line = 0;
        int32_t parenDepth = 0;  // the depth inside its "("
        // Pushed at a line's end, to be taken back: the stack's size with
        // it, 0 when not pushed (or when something else took it off).
        size_t pushedAt = 0;
    };
    // The block state a conditional branch starts from: a branch may
    // stand inside a declaration's parentheses as well.
    struct BlockState {
        int32_t indent = 0;
        std::vector<Construct> stack;
        int32_t depth = 0;
        std::optional<PendingBody> pending;
        StandardLayout layout;
    };
    // Kept once closed, for the next conditional as deep: saved again, its
    // states reuse the vectors' storage, where each {$IF} allocated them.
    struct Conditional {
        BlockState start;
        BlockState firstBranchEnd;
        bool firstBranchEnded = false;
    };

    // The token before a word, and the word when it is one.
    struct Previous {
        Token token = Token::other;
        ModernWord word = ModernWord::none;
        // Of a line's last token, set by EndLine: it is the line's last
        // symbol, a ";" (as most lines end). Joins reads it. Two bytes, so
        // that the struct has no padding and EndLine stores it in one move.
        uint16_t semicolonEnds = 0;
    };

    // Symbols are looked at one by one only while a decision waits on
    // them (a body, a property or external clause); otherwise only their
    // parentheses are counted, when the depth is needed.
    // The token a symbol character stands for on its own.
    static Token TokenOf(char c);
    // Whether a body, a property or an external clause waits: one flag,
    // set again by Rewatch wherever one of them changes, since every word
    // and every line's end tests it.
    bool TakesEverySymbol() const { return everySymbol_; }
    void Rewatch() { everySymbol_ = pending_ || clauses_ != 0; }
    void WaitForBody(const PendingBody& body) {
        pending_ = body;
        Rewatch();
    }
    void EndPending() {
        pending_.reset();
        Rewatch();
    }
    void TakeSymbolsBefore(FormatRun& run, const RunOptions& options, size_t end);
    // A symbol or directive before End is still to be taken. Most words
    // have none before them: this test costs less than the call it saves.
    bool UntakenBefore(const FormatRun& run, size_t end) const {
        return (symbolsTaken_ < run.SymbolPositions.size() && run.SymbolPositions[symbolsTaken_] < end) ||
               (directivesTaken_ < run.DirectivePositions.size() && run.DirectivePositions[directivesTaken_] < end);
    }
    void TakeSymbol(FormatRun& run, const RunOptions& options, size_t at);
    // CountDepth's table of symbols for a layout.
    static const SymbolEffect* EffectsFor(bool standard);
    // Counts the parentheses of the symbols before End not counted yet.
    void CountDepth(const FormatRun& run, size_t end);
    // Takes the directives before End, each once the depth before it is known.
    void TakeDirectivesBefore(FormatRun& run, size_t end);
    void TakeDirective(FormatRun& run, size_t at);
    Previous PreviousToken(const FormatRun& run) const;
    // Every token goes through here while a body is pending.
    void FeedPending(FormatRun& run, const RunOptions& options, Token token, ModernWord word);
    // The table's entry for the current word (run.WordStart .. run.WordEnd).
    static uint32_t WordEntry(const FormatRun& run) {
        return run.WordIsName ? 0 : FindModernWord(run.CurLine.data() + run.WordStart, run.WordEnd - run.WordStart + 1);
    }
    // TakeWord for a word with symbols or directives before it to take.
    uint16_t TakeWordAfterOthers(FormatRun& run, const RunOptions& options);
    // TakeWord for a word with no meaning in this reading (Entry, its
    // table entry) while no body waits.
    uint16_t TakePlainWord(const FormatRun& run, uint32_t entry);
    // TakeWord for a word with a meaning in this reading (Entry, its
    // table entry), or any word while a body is pending.
    uint16_t TakeOtherWord(FormatRun& run, const RunOptions& options, uint32_t entry);
    // The word at run.WordStart stands right after a dot.
    static bool AfterDot(const FormatRun& run) { return run.WordStart > 0 && run.CurLine[run.WordStart - 1] == '.'; }
    // The case flags of a table entry's word that means nothing else here.
    uint16_t PlainCaseFlags(uint32_t entry) const {
        return static_cast<uint16_t>((entry >> plainCaseShift_) & (kwReserved | kwDirective));
    }
    // The current word is the line's first token. Asked where a rule
    // needs it, which most block words (begin, end …) do not.
    bool FirstOnLine(const FormatRun& run) const {
        return lastWordEnd_ == kNoWord && (run.SymbolPositions.empty() || run.SymbolPositions.front() > run.WordStart);
    }
    static bool TakenByBlockRules(ModernWord word);
    static bool LooksBack(ModernWord word);
    void TakeBlockWord(FormatRun& run, const RunOptions& options, ModernWord word);
    // What a symbol and a word the block rules pass by (starting at Start)
    // tell the standard layout.
    void TakeLayoutSymbol(Token token);
    // The ";" or ":" at At, met while the symbols are only counted.
    [[gnu::noinline]] void TakeLayoutPunctuation(const FormatRun& run, size_t at);
    // Most of them change nothing: no case is open, the line is settled,
    // and a ";" (a symbol not Colon) ends no step. This test costs less
    // than the call.
    bool LayoutPassesBy(bool colon) const {
        return standard_.Settled() && !caseOnTop_ && (colon || !standard_.StepAt(stack_.size()));
    }
    void TakeLayoutWord(ModernWord word, size_t start);
    // The innermost construct when it is a case, or null.
    Construct* OpenCase() { return caseOnTop_ ? &stack_.back() : nullptr; }
    // The stack's top changed other than by a push.
    void TopChanged() { caseOnTop_ = !stack_.empty() && stack_.back().kind == Kind::case_; }
    uint16_t CaseFlags(ModernCase kind) const;
    // The words whose case class depends on where they stand.
    uint16_t ContextCaseFlags(ModernCase kind) const;
    void Push(FormatRun& run, const RunOptions& options, Kind kind, int32_t line);
    void PopTop(FormatRun& run, const RunOptions& options);
    void TakeEnd(FormatRun& run, const RunOptions& options);
    void TakeUntil(FormatRun& run, const RunOptions& options);
    // At a line's end: a body whose start waits on this line is decided.
    void EndPendingBody(FormatRun& run, const RunOptions& options);
    bool EntryLeftOpen(const FormatRun& run) const;
    void ToUnitLevel(FormatRun& run, const RunOptions& options, bool statementPart);
    // The innermost open construct other than a variant part, or null.
    const Construct* Innermost() const;
    bool InTypeBody() const;
    bool InStatements() const;
    bool TopIsTry() const;
    void Save(const FormatRun& run, BlockState& into) const;
    void Restore(FormatRun& run, const BlockState& state);

    std::vector<Construct> stack_;
    // The innermost construct is a case. Only the layout reads it, so a pop
    // keeps it only with the layout on (the classic layout saves the store).
    bool caseOnTop_ = false;
    std::vector<Conditional> conditionals_;  // the open ones first
    size_t openConditionals_ = 0;
    std::optional<PendingBody> pending_;
    Previous lastOfLine_;  // the last token of the lines before
    int32_t depth_ = 0;    // open "(" and "[", across lines
    // The clauses open, as bits.
    enum Clause : uint8_t {
        inProperty = 1,     // from "property" to the line of its ";"
        afterExternal = 2,  // from "external" to its ";"
    };
    uint8_t clauses_ = 0;
    bool propertyEnds_ = false;  // the property's ";" was met: it ends with the line
    bool everySymbol_ = false;   // a body waits or a clause is open: see TakesEverySymbol
    // Per line: how far its symbols and directives were taken, and its
    // last word so far.
    size_t symbolsTaken_ = 0;
    size_t directivesTaken_ = 0;
    size_t lastWordEnd_ = kNoWord;
    ModernWord lastWord_ = ModernWord::none;
    size_t lineStartSize_ = 0;        // the stack's size when the line began
    size_t operatorFirst_ = kNoWord;  // where the line's first word starts, when it is an operator word
    bool lessSeen_ = false;
    bool standardOn_ = false;
    bool classicWords_ = false;
    // The reading's bit and shift in the word table's entries.
    uint32_t meaningBit_ = MeaningBit(BlockReading::modern);
    unsigned plainCaseShift_ = PlainCaseShift(BlockReading::modern);
    // Chosen once: the word loop reads it for most words.
    const SymbolEffect* symbolEffects_ = EffectsFor(false);
    StandardLayout standard_;
};

}  // namespace lorven
