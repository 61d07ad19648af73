// The standard layout's steps: routine nesting, bodies and controlled
// statements.
#include "engine/standard_layout.h"

#include "engine/run_state.h"

namespace lorven {

void StandardLayout::BeginLine() {
    line_ = start_;
    waiting_ |= kUntaken;
}

// Worked out again wherever what they are read from changes (rarely: at
// headings, sections, bodies and the ends of constructs), so that the
// start of each line only copies them.
void StandardLayout::Refresh() {
    start_.nest = Nest();
    start_.inBody = InBody();
    start_.outsideSections = !section_ && !statementPart_;
    start_.inMemberSection = memberSection_ != 0;
    start_.inVariantPart = variantPart_ != 0;
    start_.SumSteps();
}

// The block rules put everything of a declaration part one step in: its
// sections' entries stay there, but what stands between the sections (a
// comment before a heading, a file's opening comment) goes to the part's
// own column, like the headings and section words.
// A line with no token at all takes the steps in force at its end. An
// outdented line between sections stands one step left, not two.
int32_t StandardLayout::LineSteps(bool outdented, bool beganEmpty) const {
    const int32_t steps = StepsTaken() ? takenSteps_ : counting_;
    return line_.fixedSteps - ((beganEmpty & line_.between) | outdented) + steps;
}

// A line whose steps are not taken yet stands by the state as it changes:
// Fact, one of line_'s, becomes Value for it too.
void StandardLayout::SetLineFact(bool& fact, bool value) {
    if (StepsTaken()) return;
    fact = value;
    line_.SumSteps();
}

// A line's steps are those in force at its first token, once that token
// has closed what it closes: an else stands at its if's column, an end at
// its begin's.
void StandardLayout::Snapshot() {
    if (StepsTaken()) return;
    waiting_ &= ~kUntaken;
    takenSteps_ = counting_;
}

int32_t StandardLayout::Nest() const { return routines_.empty() ? 0 : static_cast<int32_t>(routines_.size()) - 1; }

bool StandardLayout::InBody() const { return mainBody_ || (!routines_.empty() && routines_.back().body); }

// The token after a controller begins its statement. Only a statement
// that begins on the next line stands a step in: one that begins on its
// controller's line ("then try", "do with", a label's statement) takes
// the step back, and the lines it holds stand by that line. A begin takes
// it back too (the block stands at the controller's column), and so does
// an if right after else on the next line, so else-if chains stay at one
// column.
void StandardLayout::Settle(Token token) {
    if ((waiting_ & kFreshStep) == 0) return;
    Step& s = steps_.back();
    waiting_ &= ~kFreshStep;
    if (StepsTaken() || token == Token::begin || (token == Token::if_ && s.kind == StepKind::else_)) Uncount(s);
}

// Once through here, nothing waits: the step is settled, the steps taken.
// Most calls are a line's first token with no step waiting: one test
// passes them to the snapshot.
void StandardLayout::TakeFirst(Token token) {
    const uint8_t waiting = waiting_;
    if (waiting != kUntaken) [[unlikely]]
        Settle(token);
    if (waiting & kUntaken) takenSteps_ = counting_;
    waiting_ = 0;
}

void StandardLayout::Push(StepKind kind, size_t level, int32_t depth) {
    steps_.push_back({kind, true, level, depth});
    topLevel_ = level;
    ++counting_;
    waiting_ |= kFreshStep;
}

void StandardLayout::Uncount(Step& step) {
    if (step.counts) --counting_;
    step.counts = false;
}

void StandardLayout::PopStep() {
    if (steps_.back().counts) --counting_;
    steps_.pop_back();
    topLevel_ = steps_.empty() ? kNoStep : steps_.back().level;
    waiting_ &= ~kFreshStep;
}

void StandardLayout::ClearSteps() {
    steps_.clear();
    topLevel_ = kNoStep;
    counting_ = 0;
    waiting_ &= ~kFreshStep;
}

void StandardLayout::Controller(bool isThen, size_t level, int32_t depth) {
    Take(Token::other);
    Push(isThen ? StepKind::then_ : StepKind::do_, level, depth);
}

void StandardLayout::Else(bool caseElse, size_t level, int32_t depth) {
    Settle(Token::other);
    if (caseElse) {
        // The else stands at the case's column and its statements at the
        // labels': its step holds the level until the case's end but
        // moves nothing.
        SetLineFact(line_.outdent, true);
        Snapshot();
        Push(StepKind::caseElse, level, depth);
        Uncount(steps_.back());
        return;
    }
    // The else ends the then part of the innermost if of its level, and
    // whatever that part still held open.
    for (size_t i = steps_.size(); i > 0 && steps_[i - 1].level == level; --i) {
        if (steps_[i - 1].kind == StepKind::then_) {
            while (steps_.size() >= i) PopStep();
            break;
        }
    }
    Snapshot();
    Push(StepKind::else_, level, depth);
}

void StandardLayout::Label(size_t level, int32_t depth) {
    Take(Token::other);
    Push(StepKind::label, level, depth);
}

void StandardLayout::Semicolon(size_t level, int32_t depth) {
    Take(Token::other);
    // A case's else holds a list of statements: only the case's end ends it.
    while (topLevel_ == level && steps_.back().depth >= depth && steps_.back().kind != StepKind::caseElse) PopStep();
}

void StandardLayout::EndStatements(size_t level) {
    Settle(Token::other);
    while (!steps_.empty() && steps_.back().level >= level) PopStep();
    Snapshot();
}

void StandardLayout::Popped(size_t size) {
    while (!steps_.empty() && steps_.back().level > size) PopStep();
    // The type body's end closes its section; that end stands at the
    // body's column.
    if (memberSection_ > size) MemberSectionEnds(memberSection_);
    if (variantPart_ > size) {
        variantPart_ = 0;
        SetLineFact(line_.inVariantPart, false);
        Refresh();
    }
}

void StandardLayout::VariantOpened(size_t level) {
    variantPart_ = level;
    Refresh();
}

void StandardLayout::MemberSection(size_t level) {
    MemberSectionEnds(memberSection_);
    memberSection_ = level;
    Refresh();
}

void StandardLayout::MemberSectionEnds(size_t level) {
    if (memberSection_ == 0 || memberSection_ != level) return;
    memberSection_ = 0;
    SetLineFact(line_.inMemberSection, false);
    Refresh();
}

void StandardLayout::Heading(int32_t column) {
    if (interfacePart_) return;
    // A routine whose body already closed cannot hold another: its end
    // was not seen (a branch of conditional code, a fragment).
    while (!routines_.empty() && routines_.back().body) routines_.pop_back();
    // Whether a heading after another opens a routine nested in it or a
    // second one beside it (the first a declaration of a fragment of an
    // interface part, or written flat) is told by the author's columns: a
    // nested routine stands right of its owner. In a unit or program only
    // a body can follow a heading's local sections, so a heading there at
    // the owner's column is nested too; a fragment may hold unit-level
    // sections after a heading that has no body.
    while (!routines_.empty() && column <= routines_.back().column &&
           !(wholeFile_ && column == routines_.back().column && routines_.back().locals))
        routines_.pop_back();
    routines_.push_back({column});
    // No statement goes on past a heading, however it was left.
    ClearSteps();
    section_ = false;
    Refresh();
    line_.nest = start_.nest;  // the heading belongs to its routine
    line_.SumSteps();
}

void StandardLayout::Section() {
    section_ = true;
    ClearSteps();
    if (!routines_.empty() && !routines_.back().body) routines_.back().locals = true;
    Refresh();
}

void StandardLayout::NoBody() {
    if (!routines_.empty() && !routines_.back().body && !routines_.back().locals) routines_.pop_back();
    Refresh();
}

void StandardLayout::BodyOpened() {
    section_ = false;
    if (!routines_.empty() && !routines_.back().body) routines_.back().body = true;
    else if (statementPart_) return Refresh();  // a compound statement of an initialization part
    else mainBody_ = true;
    Refresh();
    // A body that begins the line moves it; one after a heading on the
    // same line leaves the line at the heading's column.
    SetLineFact(line_.inBody, true);
}

void StandardLayout::BodyClosed() {
    section_ = false;
    if (routines_.empty() || !routines_.back().body) {
        mainBody_ = false;
    } else {
        routines_.pop_back();
        // Its owner holds a routine with a body: it has one too.
        if (!routines_.empty()) routines_.back().locals = true;
    }
    Refresh();
}

void StandardLayout::RestoreFrom(const StandardLayout& saved) {
    const LineFacts line = line_;
    const uint8_t untaken = waiting_ & kUntaken;
    const int32_t takenSteps = takenSteps_;
    *this = saved;
    line_ = line;
    waiting_ = static_cast<uint8_t>((waiting_ & kFreshStep) | untaken);
    takenSteps_ = takenSteps;
}

void StandardLayout::ToUnitLevel(bool statementPart) {
    ClearSteps();
    routines_.clear();
    memberSection_ = variantPart_ = 0;
    mainBody_ = interfacePart_ = section_ = false;
    statementPart_ = statementPart;
    Refresh();
}

bool CarriedShifts::CarriedTo(LineJoins joins, bool endsInAsm, bool outdented, int32_t& shift) const {
    // Most lines start outside everything and go on with nothing: one
    // test of both masks (a line whose own end goes on comes to the tests
    // below, which carry it nothing).
    if (((carry_ | joins) & ~kText) == 0) return false;
    if (carry_ & kInComment) shift = comment_;
    else if ((carry_ & kInAsm) && endsInAsm) shift = 0;  // assembler text keeps its own columns
    else if (carry_ & kInParentheses) shift = parentheses_;
    else if ((carry_ & kGoesOn) || (joins & kContinues) || ((carry_ & kEntryGoesOn) && !outdented)) shift = statement_;
    else return false;
    return true;
}

void CarriedShifts::Moved(LineStart end, LineJoins joins, bool carried, int32_t shift) {
    // Most lines end outside both: that test, on the end alone, comes first.
    if (end & (kInComment | kInParentheses)) [[unlikely]] {
        const uint8_t opened = end & ~carry_;
        if (opened & kInComment) comment_ = shift;
        if (opened & kInParentheses) parentheses_ = shift;
    }
    if (!carried) statement_ = shift;
    // A line of comments alone neither ends nor goes on with a statement.
    const uint8_t joined = (joins & kText ? joins : carry_) & (kGoesOn | kEntryGoesOn);
    carry_ = static_cast<uint8_t>(end | joined);
}

int32_t TextColumn(std::string_view line, size_t textStart) {
    int32_t column = 0;
    for (size_t i = 0; i < textStart && i < line.size(); ++i)
        column = line[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
}

}  // namespace lorven
