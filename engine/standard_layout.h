// The standard layout: how far a line stands from the column the construct
// stack gives it. A routine's begin stands under its heading (the stack
// puts it one step in), nested routines one step in from their owner, and
// a statement controlled by then, else, do or a case label one step in
// from its controller while it runs on. Lines that begin inside open
// parentheses or a comment move by as much as the line that opened them;
// an assembler block's own lines keep their columns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lorven {

class StandardLayout {
public:
    // The token kinds the layout tells apart; a token with no meaning of
    // its own to the layout is "other".
    enum class Token : uint8_t { other, begin, if_ };

    // Before the first token of a line.
    void BeginLine();
    // The steps the line stands right (or left) of the stack's column;
    // Outdented: the block rules put it one step left (counted here);
    // BeganEmpty: no construct was open when the line began.
    int32_t LineSteps(bool outdented, bool beganEmpty) const;

    // Every token of program text comes through one of these, in order;
    // Level is the construct stack's size, Depth the open parentheses.
    // Inline: most tokens find the line's steps taken and nothing fresh,
    // and most others are a line's first with no step waiting.
    void Take(Token token) {
        if (waiting_ == kUntaken) {
            takenSteps_ = counting_;
            waiting_ = 0;
        } else if (waiting_ != 0) {
            TakeFirst(token);
        }
    }
    // Take, once the line is known not settled. The word loop calls it
    // direct: Take's inline part there cost the classic layout's words.
    void TakeFirst(Token token);
    // A token now would change nothing: the line's steps are taken and no
    // step waits for its statement to begin.
    bool Settled() const { return waiting_ == 0; }
    // The innermost step belongs to the construct stack's Level.
    bool StepAt(size_t level) const { return topLevel_ == level; }
    // "then" and "do": the statement after them is one step in until it
    // ends. A call of its own, like Label: inlined, its push grew the word
    // path that takes it.
    [[gnu::noinline]] void Controller(bool isThen, size_t level, int32_t depth);
    // "else" of an if, or of a case (CaseElse: its statements run to the
    // case's end).
    void Else(bool caseElse, size_t level, int32_t depth);
    // A case label's ":".
    // A call of its own: its push would have every symbol the layout
    // takes save the registers it needs.
    [[gnu::noinline]] void Label(size_t level, int32_t depth);
    // ";": the statements of this level end.
    void Semicolon(size_t level, int32_t depth);
    // "except" or "finally": the statements of the try's level end.
    void EndStatements(size_t level);
    // The construct stack shrank to Size.
    void Popped(size_t size);

    // A routine heading outside the interface part, its text at Column in
    // the source.
    void Heading(int32_t column);
    // A section word (var, const, type, uses …): its entries follow, one
    // step in, until the next heading or body.
    void Section();
    // A section word (const, type, var …) that begins a line of the type
    // body at construct Level: its entries follow one step in, until a
    // line of that body begins with a member of another kind.
    void MemberSection(size_t level);
    // A line of the type body at Level begins with a method, a property,
    // a visibility word or "class": the body's section ends before it.
    void MemberSectionEnds(size_t level);
    // A record's variant part (its case) opened at construct Level outside
    // parentheses: its labels stand one step in, until the record's end.
    void VariantOpened(size_t level);
    // "forward" or "external": the routine whose heading came last has no
    // body.
    void NoBody();
    // A begin or asm opened on an empty stack (a body), and closed.
    void BodyOpened();
    void BodyClosed();
    // The unit's interface part starts: its headings have no bodies.
    void InterfacePart() { interfacePart_ = true; }
    // The file begins with unit, program or library, not a fragment.
    void WholeFile() { wholeFile_ = true; }
    // Inside an initialization or finalization part.
    bool InStatementPart() const { return statementPart_; }
    // A conditional branch goes back to the state Saved had; the current
    // line's facts stay.
    void RestoreFrom(const StandardLayout& saved);
    // implementation, initialization, finalization: nothing stays open;
    // StatementPart for the last two, whose begin is no body.
    void ToUnitLevel(bool statementPart);

private:
    enum class StepKind : uint8_t { then_, do_, else_, label, caseElse };
    struct Step {
        StepKind kind;
        bool counts;  // a statement that begins with begin takes no step
        size_t level;
        int32_t depth;
    };
    struct Routine {
        int32_t column;
        bool locals = false;
        bool body = false;
    };
    // What a line stands by, of the state apart from the steps.
    struct LineFacts {
        int32_t nest = 0;
        bool inBody = false;
        bool outsideSections = false;  // no section open (of a declaration part, or a statement part)
        bool outdent = false;          // a case's else: at the case's column
        bool inMemberSection = false;  // one step in: an entry of a type body's section
        bool inVariantPart = false;    // one step in: a label of a variant part
        // Outside sections and bodies: a line that begins on an empty
        // stack, and that the block rules did not outdent, stands a step
        // left.
        bool between = false;
        // The steps the facts above give, summed wherever one of them
        // changes (rarely), so that each line's steps take one read.
        int32_t fixedSteps = 0;
        void SumSteps() {
            fixedSteps =
                nest - (outdent ? 1 : 0) + (inMemberSection ? 1 : 0) + (inVariantPart ? 1 : 0) - (inBody ? 1 : 0);
            between = outsideSections && !inBody;
        }
    };

    void Settle(Token token);
    void Push(StepKind kind, size_t level, int32_t depth);
    // Every change of a step's count goes through these, so that
    // counting_ stays the number of steps that count.
    void Uncount(Step& step);
    void PopStep();
    void ClearSteps();
    void Snapshot();
    bool StepsTaken() const { return (waiting_ & kUntaken) == 0; }
    void SetLineFact(bool& fact, bool value);
    void Refresh();
    int32_t Nest() const;
    bool InBody() const;

    static constexpr size_t kNoStep = SIZE_MAX;
    std::vector<Step> steps_;
    size_t topLevel_ = kNoStep;  // the innermost step's level, kept by every push and pop
    int32_t counting_ = 0;
    // What the next token would change, as bits of one byte, so that the
    // test every token makes is a single load: the line's steps are not
    // taken yet (kUntaken), or the innermost step's statement has not
    // begun (kFreshStep). Only the innermost can wait so: the token after
    // a step's controller settles it before anything pushes another.
    enum : uint8_t { kUntaken = 1, kFreshStep = 2 };
    uint8_t waiting_ = kUntaken;
    int32_t takenSteps_ = 0;  // the steps in force at the line's first token
    std::vector<Routine> routines_;
    bool mainBody_ = false;       // a program's (or old unit's) begin … end.
    bool interfacePart_ = false;  // between interface and implementation
    bool wholeFile_ = false;      // a unit's, program's or library's heading was read
    bool statementPart_ = false;  // an initialization or finalization part
    bool section_ = false;        // a declaration part's section is open
    size_t memberSection_ = 0;    // the level of the type body whose section is open, or 0
    size_t variantPart_ = 0;      // the level of the open variant part, or 0
    // The facts of the current line.
    LineFacts line_;
    // The facts a line that begins now starts with.
    LineFacts start_{.outsideSections = true, .between = true};
};

// What the standard layout reads of a line, as bits of one mask, so that
// a line that stands and joins as most do is told by one test.
enum LineBit : uint8_t {
    // Where a line stood when it began: what the standard layout moves by
    // the shift of the line that opened it.
    kInComment = 1,
    kInAsm = 2,
    kInParentheses = 4,  // or brackets
    // How a line's program text meets its neighbours: it goes on with the
    // statement of the line before (it begins with an operator), or its own
    // statement goes on past its end (it ends in one), or the declaration it
    // holds does (it ends in "=", ":", ")" or "of").
    kText = 8,  // the line holds program text
    kContinues = 16,
    kGoesOn = 32,
    kEntryGoesOn = 64,  // read only of a line without kGoesOn, and set only there
};
// kInComment, kInAsm and kInParentheses.
using LineStart = uint8_t;
// kText, kContinues, kGoesOn and kEntryGoesOn.
using LineJoins = uint8_t;

// The shifts lines carry to the lines inside what they opened.
class CarriedShifts {
public:
    // The shift a line that starts as Start() and meets the line before as
    // Joins gets from the line that opened what it starts in, or from the
    // first line of the statement or declaration it goes on with; false
    // for a line that starts one. Outdented: the block rules begin
    // something new with it (an end, a section, a visibility word).
    bool CarriedTo(LineJoins joins, bool endsInAsm, bool outdented, int32_t& shift) const;
    // A line that ends as End moved by Shift: the lines inside what it
    // opens move as much.
    void Moved(LineStart end, LineJoins joins, bool carried, int32_t shift);
    // Where the next line of text starts: where the last one ended.
    LineStart Start() const { return carry_ & (kInComment | kInAsm | kInParentheses); }

private:
    // Where the last line of text ended, and whether it left its statement
    // (kGoesOn) or declaration (kEntryGoesOn) open.
    uint8_t carry_ = 0;
    int32_t statement_ = 0;
    int32_t comment_ = 0;
    int32_t parentheses_ = 0;
};

// The symbols that join a line to its neighbour where they end or begin
// it: the operators and the comma.
inline constexpr std::array<bool, 256> kJoiningSymbols = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("+-*/=<>,")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();
inline bool JoinsAtEdge(char c) { return kJoiningSymbols[static_cast<unsigned char>(c)]; }

// The column the text of Line starts at, counting a tab to the next
// multiple of 8.
int32_t TextColumn(std::string_view line, size_t textStart);

}  // namespace lorven
