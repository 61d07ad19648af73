// The construct stack of today's dialect.
#include "engine/modern_blocks.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/block_structure.h"
#include "engine/line_scanner.h"
#include "platform/byte_search.h"
#include "support/keyword_set.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
// Unclosed conditionals deeper than this are not followed: the block
// state goes on as if they were plain comments, and memory stays flat.
constexpr size_t kDeepestConditional = 256;

// A set of words as one bit each, tested with a shift in place of a
// comparison with each.
static_assert(static_cast<unsigned>(ModernWord::operator_) < 64);
constexpr uint64_t WordBits(std::initializer_list<ModernWord> words) {
    uint64_t bits = 0;
    for (const ModernWord w : words) bits |= uint64_t{1} << static_cast<unsigned>(w);
    return bits;
}
bool InWordBits(uint64_t bits, ModernWord word) { return ((bits >> static_cast<unsigned>(word)) & 1) != 0; }

// What a compiler directive does to the conditional branches.
enum ConditionalKind : uint8_t { notConditional, opensBranch, otherBranch, closesBranch };

// Where the name of the directive that opens at At ("{$" or "(*$") starts.
size_t DirectiveName(std::string_view line, size_t at) { return at + (line[at] == '{' ? 2 : 3); }

// Most directives are others (a mode, a switch, an include): the first
// letter of their name rules them out.
bool MayBeConditional(std::string_view line, size_t at) {
    return WordMayBeginWith(line, DirectiveName(line, at), "ie");
}

// The conditional meaning of the directive that opens at At.
ConditionalKind ConditionalOf(std::string_view line, size_t at) {
    static const KeywordSet<ConditionalKind> kinds = [] {
        KeywordSet<ConditionalKind> k;
        for (const char* w : {"if", "ifdef", "ifndef", "ifopt"}) k.Insert(w, opensBranch);
        for (const char* w : {"else", "elseif"}) k.Insert(w, otherBranch);
        for (const char* w : {"endif", "ifend"}) k.Insert(w, closesBranch);
        return k;
    }();
    if (!MayBeConditional(line, at)) return notConditional;
    // The run pads its line before the words: the name is looked up in
    // place, its end found sixteen bytes a look.
    const char* name = line.data() + SkipBlanks(line, DirectiveName(line, at));
    const size_t length = static_cast<size_t>(SkipIdentChars(name, line.data() + line.size()) - name);
    return kinds.FindPadded(name, length);
}
}  // namespace

// Most symbols are none of these: one look in a table passes them, where
// comparing with each would cost a test each. The standard layout's table
// adds the statement's ";" and a label's ":", so it needs no look at
// every symbol.
// The layout's two come last, so that one comparison finds either.
enum class SymbolEffect : uint8_t { none, opens, closes, less, semicolon, colon };

namespace {
using Effects = std::array<SymbolEffect, 256>;
constexpr Effects kEffects = [] {
    using enum SymbolEffect;
    Effects t{};
    t['('] = t['['] = opens;
    t[')'] = t[']'] = closes;
    t['<'] = less;
    return t;
}();
constexpr Effects kSemicolonEffects = [] {
    Effects t = kEffects;
    t[';'] = SymbolEffect::semicolon;
    return t;
}();
constexpr Effects kLayoutEffects = [] {
    Effects t = kSemicolonEffects;
    t[':'] = SymbolEffect::colon;
    return t;
}();
}  // namespace

const SymbolEffect* ModernBlocks::EffectsFor(bool standard) {
    return standard ? kLayoutEffects.data() : kEffects.data();
}

void ModernBlocks::Reset() { *this = ModernBlocks(); }

void ModernBlocks::Configure(bool standard, bool classicWords) {
    standardOn_ = standard;
    classicWords_ = classicWords;
    const BlockReading reading = classicWords ? BlockReading::classicStandard
                                 : standard   ? BlockReading::modernStandard
                                              : BlockReading::modern;
    meaningBit_ = MeaningBit(reading);
    plainCaseShift_ = PlainCaseShift(reading);
    // With the layout off its state is settled here for good (only the
    // layout's own calls unsettle it): the word loop's one look at
    // Settled() then passes every word without a look at standardOn_.
    if (!standard) standard_.Take(StandardLayout::Token::other);
    symbolEffects_ = EffectsFor(standard);
}

void ModernBlocks::BeginLine() {
    if (standardOn_) {
        standard_.BeginLine();
        lineStartSize_ = stack_.size();
    }
    symbolsTaken_ = directivesTaken_ = 0;
    lessSeen_ = false;
    lastWordEnd_ = operatorFirst_ = kNoWord;
    lastWord_ = ModernWord::none;
}

void ModernBlocks::TakeSymbolsBefore(FormatRun& run, const RunOptions& options, size_t end) {
    const std::vector<uint32_t>& symbols = run.SymbolPositions;
    const std::vector<uint32_t>& directives = run.DirectivePositions;
    for (;;) {
        // Directives are rare: the symbols up to the next one go in a
        // tight loop.
        const size_t directive = directivesTaken_ < directives.size() ? directives[directivesTaken_] : kNoWord;
        const size_t stop = directive < end ? directive : end;
        while (symbolsTaken_ < symbols.size() && symbols[symbolsTaken_] < stop)
            TakeSymbol(run, options, symbols[symbolsTaken_++]);
        if (directive >= end) return;
        ++directivesTaken_;
        TakeDirective(run, directive);
    }
}

// Forced inline: the word loop calls it for most words of today's
// dialect, and once the loop grew the compiler stopped inlining it.
[[gnu::always_inline]] inline void ModernBlocks::CountDepth(const FormatRun& run, size_t end) {
    const std::vector<uint32_t>& symbols = run.SymbolPositions;
    const char* line = run.CurLine.data();
    using enum SymbolEffect;
    const SymbolEffect* effects = symbolEffects_;
    int32_t depth = depth_;
    // Walked by pointer: an index would have the vector's size worked out
    // again on every symbol.
    const uint32_t* const first = symbols.data();
    const uint32_t* const last = first + symbols.size();
    const uint32_t* at = first + symbolsTaken_;
    for (; at != last && *at < end; ++at) {
        const SymbolEffect effect = effects[static_cast<unsigned char>(line[*at])];
        if (effect == none) continue;
        // The layout's symbols first: a statement's ";" is the commonest.
        if (effect >= semicolon) {
            if (LayoutPassesBy(effect == colon)) {
                // Nothing up to the next layout step changes what
                // LayoutPassesBy reads: from here on only a ";" that ends
                // a step is looked at again.
                effects = standard_.StepAt(stack_.size()) ? kSemicolonEffects.data() : kEffects.data();
            } else {
                depth_ = depth;
                TakeLayoutPunctuation(run, *at);
                effects = kLayoutEffects.data();
            }
        } else if (effect == opens) ++depth;
        else if (effect == closes && depth > 0) --depth;
        else if (effect == less) lessSeen_ = true;
    }
    symbolsTaken_ = static_cast<size_t>(at - first);
    depth_ = depth;
}

void ModernBlocks::TakeDirectivesBefore(FormatRun& run, size_t end) {
    const std::vector<uint32_t>& directives = run.DirectivePositions;
    while (directivesTaken_ < directives.size() && directives[directivesTaken_] < end) {
        const size_t at = directives[directivesTaken_++];
        // Only a conditional reads the block state: the depth is counted
        // up to no other directive.
        if (!MayBeConditional(run.CurLine, at)) continue;
        CountDepth(run, at);
        TakeDirective(run, at);
    }
}

ModernBlocks::Token ModernBlocks::TokenOf(char c) {
    static constexpr std::array<Token, 256> kTokens = [] {
        std::array<Token, 256> t{};
        t['='] = Token::equals;
        t[';'] = Token::semicolon;
        t[':'] = Token::colon;
        t[','] = Token::comma;
        t['('] = Token::openParen;
        t['['] = Token::openBracket;
        t[')'] = t[']'] = Token::close;
        t['.'] = Token::dot;
        return t;
    }();
    return kTokens[static_cast<unsigned char>(c)];
}

void ModernBlocks::TakeSymbol(FormatRun& run, const RunOptions& options, size_t at) {
    const std::string& s = run.CurLine;
    const char c = s[at];
    Token token = TokenOf(c);
    // Operators are no tokens to these rules, except ">=" (">" closing a
    // generic list, then "="); "<=" and "<>" only take their "=" or ">".
    if (c == '<') lessSeen_ = true;
    if (token == Token::other && c != '>' && c != '<') return;
    if (c == ':' || c == '>' || c == '<') {
        const char next = at + 1 < s.size() && run.MaskLine[at + 1] == kFree ? s[at + 1] : ' ';
        if (next == '=' || (c == '<' && next == '>')) {
            if (symbolsTaken_ < run.SymbolPositions.size() && run.SymbolPositions[symbolsTaken_] == at + 1)
                ++symbolsTaken_;
            token = c == ':' ? Token::assign : c == '>' ? Token::equals : Token::other;
        }
        if (token == Token::other) return;
    }
    if (pending_) FeedPending(run, options, token, ModernWord::none);
    if (token == Token::openParen || token == Token::openBracket) ++depth_;
    if (token == Token::close && depth_ > 0) --depth_;
    if (token == Token::semicolon && depth_ == 0) {
        clauses_ &= ~afterExternal;
        if (clauses_ & inProperty) propertyEnds_ = true;
        Rewatch();
    }
    if (standardOn_) TakeLayoutSymbol(token);
}

void ModernBlocks::TakeLayoutPunctuation(const FormatRun& run, size_t at) {
    const std::string& s = run.CurLine;
    if (s[at] == ';') return TakeLayoutSymbol(Token::semicolon);
    const bool assign = at + 1 < s.size() && s[at + 1] == '=' && run.MaskLine[at + 1] == kFree;
    if (!assign) TakeLayoutSymbol(Token::colon);
}

void ModernBlocks::TakeLayoutSymbol(Token token) {
    Construct* open = OpenCase();
    if (token == Token::semicolon) {
        standard_.Semicolon(stack_.size(), depth_);
        if (open && depth_ == 0) open->labels = CaseLabels::labelNext;
    } else if (token == Token::colon && open && open->labels == CaseLabels::labelNext && depth_ == 0) {
        standard_.Label(stack_.size(), depth_);
        open->labels = CaseLabels::inLabel;
    } else {
        standard_.Take(StandardLayout::Token::other);
    }
}

// Left to the compiler to inline, as TakeBlockWord is: its one caller is
// out of the word loop, and a call of its own cost each word of the
// layout (then, do, else, of …) its registers saved and restored.
void ModernBlocks::TakeLayoutWord(ModernWord word, size_t start) {
    using W = ModernWord;
    using T = StandardLayout::Token;
    Construct* open = OpenCase();
    switch (word) {
        case W::operator_:
            if (lastWordEnd_ == kNoWord) operatorFirst_ = start;
            standard_.Take(T::other);
            break;
        case W::then_:
        case W::do_: standard_.Controller(word == W::then_, stack_.size(), depth_); break;
        case W::else_:
        case W::otherwise: {
            const bool caseElse = open && open->labels == CaseLabels::labelNext;
            if (caseElse) open->labels = CaseLabels::inLabel;
            if (caseElse || word == W::else_) standard_.Else(caseElse, stack_.size(), depth_);
            else standard_.Take(T::other);
            break;
        }
        case W::of:
            if (open && open->labels == CaseLabels::beforeOf) open->labels = CaseLabels::labelNext;
            standard_.Take(T::other);
            break;
        case W::if_: standard_.Take(T::if_); break;
        default: standard_.Take(T::other); break;
    }
}

// Looks back over the line's symbols taken so far to the last token, or
// the last word, or the last token of the lines before. Its callers have
// taken every symbol before the current word (or the line's end) and none
// after it, so the count taken is where the look starts.
ModernBlocks::Previous ModernBlocks::PreviousToken(const FormatRun& run) const {
    const std::vector<uint32_t>& symbols = run.SymbolPositions;
    const std::string& s = run.CurLine;
    size_t k = symbolsTaken_;
    while (k > 0) {
        const size_t at = symbols[--k];
        if (lastWordEnd_ != kNoWord && at < lastWordEnd_) break;
        if (s[at] == '=' && k > 0 && symbols[k - 1] + 1 == at) {
            if (s[at - 1] == ':') return {Token::assign};
            if (s[at - 1] != '<') return {Token::equals};  // ">="
            --k;                                           // "<=" is an operator
            continue;
        }
        const Token token = TokenOf(s[at]);
        if (token != Token::other) return {token};  // else an operator
    }
    if (lastWordEnd_ != kNoWord) return {Token::word, lastWord_};
    return lastOfLine_;
}

void ModernBlocks::TakeDirective(FormatRun& run, size_t at) {
    switch (ConditionalOf(run.CurLine, at)) {
        case opensBranch: {
            if (openConditionals_ == kDeepestConditional) break;
            if (openConditionals_ == conditionals_.size()) conditionals_.emplace_back();
            Conditional& opened = conditionals_[openConditionals_++];
            Save(run, opened.start);
            opened.firstBranchEnded = false;
            break;
        }
        case otherBranch: {
            if (openConditionals_ == 0) break;
            Conditional& open = conditionals_[openConditionals_ - 1];
            if (!open.firstBranchEnded) {
                Save(run, open.firstBranchEnd);
                open.firstBranchEnded = true;
            }
            Restore(run, open.start);
            break;
        }
        case closesBranch: {
            if (openConditionals_ == 0) break;
            const Conditional& closed = conditionals_[--openConditionals_];
            if (closed.firstBranchEnded) Restore(run, closed.firstBranchEnd);
            break;
        }
        case notConditional: break;
    }
}

void ModernBlocks::Save(const FormatRun& run, BlockState& into) const {
    into.indent = run.BlockIndent;
    into.stack = stack_;
    into.depth = depth_;
    into.pending = pending_;
    into.layout = standard_;
}

void ModernBlocks::Restore(FormatRun& run, const BlockState& state) {
    run.BlockIndent = state.indent;
    stack_ = state.stack;
    TopChanged();
    depth_ = state.depth;
    pending_ = state.pending;
    Rewatch();
    standard_.RestoreFrom(state.layout);
    run.InAsm = !stack_.empty() && stack_.back().kind == Kind::asm_;
}

void ModernBlocks::Push(FormatRun& run, const RunOptions& options, Kind kind, int32_t line) {
    if (standardOn_ && stack_.empty() && (kind == Kind::begin || kind == Kind::asm_)) standard_.BodyOpened();
    stack_.push_back({line, kind});
    caseOnTop_ = kind == Kind::case_;
    if (kind != Kind::variant) run.BlockIndent += options.IndentStep;
    else if (standardOn_ && depth_ == 0) standard_.VariantOpened(stack_.size());
}

void ModernBlocks::PopTop(FormatRun& run, const RunOptions& options) {
    if (stack_.back().kind != Kind::variant) run.BlockIndent -= options.IndentStep;
    const Kind kind = stack_.back().kind;
    stack_.pop_back();
    if (!standardOn_) return;
    TopChanged();
    standard_.Popped(stack_.size());
    if (stack_.empty() && (kind == Kind::begin || kind == Kind::asm_)) standard_.BodyClosed();
}

const ModernBlocks::Construct* ModernBlocks::Innermost() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->kind != Kind::variant) return &*it;
    return nullptr;
}

bool ModernBlocks::InTypeBody() const {
    const Construct* c = Innermost();
    return c && (c->kind == Kind::record || c->kind == Kind::object || c->kind == Kind::class_ ||
                 c->kind == Kind::interface_);
}

// Inside a statement part: a routine's or program's body.
bool ModernBlocks::InStatements() const {
    const Construct* c = Innermost();
    return c && (c->kind == Kind::begin || c->kind == Kind::repeat || c->kind == Kind::try_ || c->kind == Kind::case_);
}

bool ModernBlocks::TopIsTry() const { return !stack_.empty() && stack_.back().kind == Kind::try_; }

void ModernBlocks::FeedPending(FormatRun& run, const RunOptions& options, Token token, ModernWord word) {
    if (!pending_) return;
    PendingBody& p = *pending_;
    using Phase = PendingBody::Phase;
    switch (p.phase) {
        case Phase::typeHelper:
            if (token == Token::word && word == ModernWord::helper) Push(run, options, Kind::class_, p.line);
            EndPending();
            return;
        case Phase::afterWord:
            if (token == Token::word && (word == ModernWord::bodySkip || word == ModernWord::external)) return;
            if (token == Token::semicolon || (token == Token::word && word == ModernWord::of)) {
                EndPending();
                return;
            }
            if (token == Token::openParen) {
                p.phase = Phase::inParens;
                p.parenDepth = depth_ + 1;
                return;
            }
            break;
        case Phase::inParens:
            if (token == Token::close && depth_ == p.parenDepth) {
                // Only the entry pushed for it, if nothing closed it since.
                if (p.pushedAt != 0 && stack_.size() == p.pushedAt) PopTop(run, options);
                p.pushedAt = 0;
                p.phase = Phase::afterParen;
            }
            return;
        case Phase::afterParen:
            if (token == Token::semicolon) {
                EndPending();
                return;
            }
            break;
    }
    // Anything else means a body.
    Push(run, options, p.kind, p.line);
    EndPending();
}

// Most words mean nothing to the blocks in this reading: identifiers the
// table does not hold, reserved words such as "while" or "nil". They are
// only another token to the layout and the line's last word, and the
// table's look gave their case flags.
inline uint16_t ModernBlocks::TakePlainWord(const FormatRun& run, uint32_t entry) {
    // The layout is told only while the line is not settled (its first
    // word, or a statement's after then, do …): the test costs less than
    // the call it saves on every other word. With the layout off it is
    // always settled (see Configure).
    if (!standard_.Settled()) standard_.TakeFirst(StandardLayout::Token::other);
    lastWordEnd_ = run.WordEnd;
    lastWord_ = ModernWord::none;
    const uint16_t flags = PlainCaseFlags(entry);
    // Today's dialect cases a word right after a dot as a name.
    return flags != kwNone && !classicWords_ && AfterDot(run) ? uint16_t{kwNone} : flags;
}

uint16_t ModernBlocks::TakeWord(FormatRun& run, const RunOptions& options) {
    // Most words have nothing before them to take (symbols are taken one
    // by one only in a clause or while a body waits, and most lines hold
    // no directive), and then no body waits either.
    if (TakesEverySymbol() || !run.DirectivePositions.empty()) return TakeWordAfterOthers(run, options);
    const uint32_t entry = WordEntry(run);
    if ((entry & meaningBit_) == 0) return TakePlainWord(run, entry);
    return TakeOtherWord(run, options, entry);
}

// Out of the word loop: a word with symbols or directives before it to
// take first, which may leave a body waiting.
[[gnu::noinline]] uint16_t ModernBlocks::TakeWordAfterOthers(FormatRun& run, const RunOptions& options) {
    if (TakesEverySymbol()) {
        if (UntakenBefore(run, run.WordStart)) TakeSymbolsBefore(run, options, run.WordStart);
    } else {
        TakeDirectivesBefore(run, run.WordStart);
    }
    const uint32_t entry = WordEntry(run);
    if ((entry & meaningBit_) == 0 && !pending_) return TakePlainWord(run, entry);
    return TakeOtherWord(run, options, entry);
}

// A call of its own: only the words with a meaning here and the words
// met while a body is pending come here, and the word loop stays small
// enough for the compiler to keep its stages in line.
[[gnu::noinline]] uint16_t ModernBlocks::TakeOtherWord(FormatRun& run, const RunOptions& options, uint32_t entry) {
    // A word right after a dot is a name (a unit's, a field's): it means
    // nothing to the blocks and is cased as an identifier, except that the
    // old dialect's case classes hold for every word, after a dot too, as
    // its own rules have them.
    const bool afterDot = AfterDot(run);
    if (afterDot && !classicWords_) entry = 0;
    ModernWordInfo info = DecodeModernWord(entry);
    // The layout's own words are plain words to every other rule, and a
    // word the old dialect does not know is one to the old dialect.
    if (afterDot || (entry & meaningBit_) == 0) info.word = ModernWord::none;
    if (run.InAsm) {
        // Inside an assembler block only its end counts.
        if (info.word == ModernWord::end) TakeEnd(run, options);
    } else if (info.word != ModernWord::none) {
        CountDepth(run, run.WordStart);
        if (pending_) FeedPending(run, options, Token::word, info.word);
        // The block rules' words reach the standard layout from there.
        if (TakenByBlockRules(info.word)) TakeBlockWord(run, options, info.word);
        else if (standardOn_) TakeLayoutWord(info.word, run.WordStart);
    } else {
        if (pending_) FeedPending(run, options, Token::word, info.word);
        if (!standard_.Settled()) standard_.Take(StandardLayout::Token::other);
    }
    lastWordEnd_ = run.WordEnd;
    lastWord_ = info.word;
    // A routine word outside a type body (no method is external) tells the
    // run to look for an external routine's name.
    const bool heading = info.word == ModernWord::routine && !InTypeBody();
    const uint16_t caseFlags = classicWords_ ? PlainCaseFlags(entry) : CaseFlags(info.kind);
    return caseFlags | (heading ? uint16_t{kwHeading} : uint16_t{kwNone});
}

uint16_t ModernBlocks::CaseFlags(ModernCase kind) const {
    switch (kind) {
        case ModernCase::identifier: return kwNone;
        case ModernCase::reserved: return kwReserved;
        case ModernCase::directive: return kwDirective;
        default: return ContextCaseFlags(kind);
    }
}

uint16_t ModernBlocks::ContextCaseFlags(ModernCase kind) const {
    switch (kind) {
        case ModernCase::propertyDirective: return clauses_ & inProperty ? kwDirective : kwNone;
        case ModernCase::externalDirective: return clauses_ & afterExternal ? kwDirective : kwNone;
        case ModernCase::indexDirective: return clauses_ != 0 ? kwDirective : kwNone;
        case ModernCase::onWord: return TopIsTry() && stack_.back().inExcept ? kwReserved : kwNone;
        default: return kwNone;
    }
}

// The words TakeBlockWord passes by (its default case): they skip the
// look back at the token before them, which only its cases read.
bool ModernBlocks::TakenByBlockRules(ModernWord word) {
    using W = ModernWord;
    constexpr uint64_t kPassed = WordBits(
        {W::helper, W::bodySkip, W::of, W::to, W::then_, W::do_, W::else_, W::if_, W::otherwise, W::operator_});
    return !InWordBits(kPassed, word);
}

// The words whose meaning TakeBlockWord reads from the token before them.
bool ModernBlocks::LooksBack(ModernWord word) {
    using W = ModernWord;
    constexpr uint64_t kLookingBack =
        WordBits({W::object, W::class_, W::interface_, W::typeBody, W::type, W::section, W::routine});
    return InWordBits(kLookingBack, word);
}

// Left to the compiler to inline: its one caller, TakeOtherWord, is out
// of the word loop already, and a call of its own cost every block word
// its registers saved and restored.
void ModernBlocks::TakeBlockWord(FormatRun& run, const RunOptions& options, ModernWord word) {
    using W = ModernWord;
    const int32_t line = run.LineNo;
    // Most of these words (begin, end …) mean the same after any token:
    // only the others look back for it.
    const Previous prev = LooksBack(word) ? PreviousToken(run) : Previous{};
    const bool afterEquals = prev.token == Token::equals;
    // A line of a type body that begins with a method, a property, a
    // visibility word or "class" (class var …) ends the body's own section.
    // The word is tested first: most block words are none of these.
    constexpr uint64_t kOtherMembers = WordBits({W::visibility, W::routine, W::property, W::class_});
    if (InWordBits(kOtherMembers, word) && standardOn_ && FirstOnLine(run) && InTypeBody())
        standard_.MemberSectionEnds(stack_.size());
    switch (word) {
        case W::begin: Push(run, options, Kind::begin, line); break;
        case W::repeat: Push(run, options, Kind::repeat, line); break;
        case W::try_: Push(run, options, Kind::try_, line); break;
        case W::asm_:
            Push(run, options, Kind::asm_, line);
            run.InAsm = true;
            break;
        case W::case_:
            // A case inside a record is its variant part: no level of its own.
            Push(run, options, InTypeBody() ? Kind::variant : Kind::case_, line);
            break;
        case W::record: Push(run, options, Kind::record, line); break;
        case W::object:
            // No type body stands inside parentheses: there "object" is a
            // name (of a parameter, in headers taken from C).
            if (prev.word != W::of && depth_ == 0) Push(run, options, Kind::object, line);
            break;
        case W::class_:
        case W::interface_:
        case W::typeBody:
            if (afterEquals) {
                const Kind kind = word == W::interface_ ? Kind::interface_ : Kind::class_;
                WaitForBody({kind, PendingBody::Phase::afterWord, line});
            } else if (word == W::interface_ && depth_ == 0) {
                run.OutdentLine = true;  // the unit's interface section
                if (standardOn_) standard_.InterfacePart();
            }
            break;
        case W::type:
            if (afterEquals) {
                WaitForBody({Kind::class_, PendingBody::Phase::typeHelper, line});
                break;
            }
            [[fallthrough]];
        case W::section:
            if (depth_ == 0 && !afterEquals && prev.word != W::of && prev.word != W::class_ &&
                !(InTypeBody() && !FirstOnLine(run)) && !InStatements()) {
                // The standard layout keeps a type body's own sections at
                // its members' column, their entries one step in.
                if (standardOn_ && InTypeBody()) {
                    standard_.MemberSection(stack_.size());
                    break;
                }
                run.OutdentLine = true;
                if (standardOn_) standard_.Section();
            }
            break;
        case W::end: TakeEnd(run, options); break;
        case W::until: TakeUntil(run, options); break;
        case W::except:
        case W::finally:
            if (TopIsTry()) {
                if (FirstOnLine(run)) run.OutdentLine = true;
                if (word == W::except) stack_.back().inExcept = true;
                if (standardOn_) standard_.EndStatements(stack_.size());
            }
            break;
        case W::visibility:
            if (FirstOnLine(run) && InTypeBody()) run.OutdentLine = true;
            break;
        case W::routine:
            // Procedural types, parameters and anonymous routines are no
            // headings; methods inside a class body are none either.
            if (!InTypeBody() && depth_ == 0 && !afterEquals && prev.token != Token::colon &&
                prev.token != Token::assign && prev.token != Token::openParen && prev.token != Token::comma &&
                prev.word != W::to && prev.word != W::of) {
                run.OutdentLine = true;
                run.RoutineSeen = true;
                if (standardOn_) standard_.Heading(TextColumn(run.CurLine, LeadingBlanks(run.CurLine)));
            }
            break;
        case W::implementation:
            ToUnitLevel(run, options, false);
            run.OutdentLine = run.RoutineSeen = run.BodyStarted = true;
            break;
        case W::initialization:
            ToUnitLevel(run, options, true);
            run.OutdentLine = true;
            break;
        case W::body: run.BodyStarted = true; [[fallthrough]];
        case W::unit:
            run.OutdentLine = true;
            if (standardOn_) standard_.WholeFile();
            break;
        case W::property:
            clauses_ |= inProperty;
            propertyEnds_ = false;
            Rewatch();
            break;
        case W::external:
            clauses_ |= afterExternal;
            Rewatch();
            [[fallthrough]];
        case W::forward:
            if (standardOn_ && depth_ == 0 && stack_.empty() && !pending_) standard_.NoBody();
            break;
        case W::uses:
            // Unit and program level: column 0 in the standard layout.
            if (depth_ == 0 && stack_.empty()) {
                run.OutdentLine = true;
                standard_.Section();
            }
            break;
        default: break;
    }
    if (standardOn_) standard_.Take(word == W::begin ? StandardLayout::Token::begin : StandardLayout::Token::other);
}

// The unit-level words stand outside every construct: whatever is still
// open (a construct these rules did not see close) is closed there.
void ModernBlocks::ToUnitLevel(FormatRun& run, const RunOptions& options, bool statementPart) {
    if (standardOn_) standard_.ToUnitLevel(statementPart);
    stack_.clear();
    caseOnTop_ = false;
    EndPending();
    depth_ = 0;
    run.InAsm = false;
    run.BlockIndent = run.LineIndent = options.IndentStep;
}

void ModernBlocks::TakeEnd(FormatRun& run, const RunOptions& options) {
    while (!stack_.empty() && stack_.back().kind == Kind::variant) stack_.pop_back();
    TopChanged();
    if (stack_.empty()) {
        run.BlockIndent -= options.IndentStep;
        run.OutdentLine = true;
    } else {
        const Construct closed = stack_.back();
        PopTop(run, options);
        if (closed.line < run.LineNo) run.OutdentLine = true;
        if (closed.kind == Kind::asm_) {
            run.InAsm = false;
            return;
        }
    }
    if (stack_.empty() && IsProgramEnd(run.CurLine, run.WordEnd)) run.AfterProgramEnd = true;
}

void ModernBlocks::TakeUntil(FormatRun& run, const RunOptions& options) {
    size_t at = stack_.size();
    while (at > 0 && stack_[at - 1].kind != Kind::repeat) --at;
    if (at == 0) {
        run.BlockIndent -= options.IndentStep;
        run.OutdentLine = true;
        return;
    }
    if (stack_[at - 1].line < run.LineNo) run.OutdentLine = true;
    while (stack_.size() >= at) PopTop(run, options);
}

void ModernBlocks::EndLine(FormatRun& run, const RunOptions& options) {
    if (TakesEverySymbol()) {
        if (UntakenBefore(run, kNoWord)) TakeSymbolsBefore(run, options, kNoWord);
    } else {
        if (!run.DirectivePositions.empty()) TakeDirectivesBefore(run, kNoWord);
        if (!run.SymbolPositions.empty()) CountDepth(run, kNoWord);
    }
    // Most lines end in a ";" after their last word.
    const std::vector<uint32_t>& symbols = run.SymbolPositions;
    // One comparison: kNoWord + 1 wraps to 0, so a line with no word has
    // its last symbol after its last word.
    if (!symbols.empty() && size_t{symbols.back()} + 1 > lastWordEnd_ + 1) {
        if (run.CurLine[symbols.back()] == ';') {
            lastOfLine_ = {Token::semicolon, ModernWord::none, true};
        } else {
            lastOfLine_ = PreviousToken(run);
            lastOfLine_.semicolonEnds = false;  // the look back may reach the lines before
        }
    } else if (lastWordEnd_ != kNoWord) lastOfLine_ = {Token::word, lastWord_};
    // Only while every symbol is looked at can a property end or a body
    // wait (a directive above may have brought one back): one test for
    // the lines with neither.
    if (!TakesEverySymbol()) return;
    if (propertyEnds_) {
        clauses_ &= ~inProperty;
        propertyEnds_ = false;
        Rewatch();
    }
    if (pending_) EndPendingBody(run, options);
}

namespace {
// Words and symbols are all the scanner records of program text: what
// else stands after the line's last symbol, apart from blanks and a
// comment, is a literal (a number, a string, a character code), and the
// line ends in that, not in the symbol.
// Most such lines end with the symbol itself: one comparison passes them.
inline bool LiteralAfter(std::string_view line, size_t at) {
    if (at + 1 == line.size()) return false;
    const size_t next = SkipBlanks(line, at + 1);
    if (next >= line.size()) return false;
    const std::string_view rest = line.substr(next);
    return !rest.starts_with('{') && !rest.starts_with("(*") && !rest.starts_with("//");
}
}  // namespace

LineJoins ModernBlocks::Joins(const FormatRun& run, size_t first) const {
    const std::vector<uint32_t>& symbols = run.SymbolPositions;
    const bool noSymbol = symbols.empty();
    // A line with no program text leaves its neighbours' joins alone.
    if (noSymbol && lastWordEnd_ == kNoWord) return 0;
    const char* const s = run.CurLine.data();
    // It goes on with the line before when its first token is an operator.
    const bool continues = !noSymbol && symbols.front() == first ? JoinsAtEdge(s[first]) : operatorFirst_ == first;
    const LineJoins joins = kText | (continues ? kContinues : 0);
    // EndLine has read its last token: one test for the lines that end in ";".
    if (lastOfLine_.semicolonEnds) return joins;
    // Its last token: a symbol after the last word (kNoWord + 1 wraps to
    // 0, so with no word every symbol is after it), or that word. A
    // declaration left open is read only of a line that does not go on
    // with its statement.
    if (!noSymbol && size_t{symbols.back()} + 1 > lastWordEnd_ + 1) {
        // A literal after it ("X := 0", "A = 5") ends the line's
        // statement or entry.
        if (JoinsAtEdge(s[symbols.back()])) return LiteralAfter(run.CurLine, symbols.back()) ? joins : joins | kGoesOn;
    } else if (lastWord_ == ModernWord::operator_) {
        return joins | kGoesOn;
    }
    return EntryLeftOpen(run) ? joins | kEntryGoesOn : joins;
}

// A declaration (a type, a variable, a heading …) goes on past a line that
// ends in "=", ":", ")" or "of", and a property past every line before
// its ";": "of object" after a procedural type's
// parameters, a type after its name's ":". A line that opens or closes a
// construct (a class body after its parent's ")", a variant part after its
// "of") leaves none open; nor does a statement.
bool ModernBlocks::EntryLeftOpen(const FormatRun& run) const {
    // A property goes on to its ";", whatever the line ends in (its type,
    // a read or write clause).
    if (clauses_ & inProperty) [[unlikely]]
        return true;
    switch (lastOfLine_.token) {
        case Token::equals:
        case Token::colon: break;
        case Token::close:
            if (run.CurLine[run.SymbolPositions.back()] != ')') return false;
            break;
        case Token::word:
            if (lastOfLine_.word != ModernWord::of) return false;
            break;
        default: return false;  // most lines end in ";"
    }
    return stack_.size() == lineStartSize_ && !run.InAsm && !InStatements() && !standard_.InStatementPart();
}

void ModernBlocks::EndPendingBody(FormatRun& run, const RunOptions& options) {
    using Phase = PendingBody::Phase;
    PendingBody& p = *pending_;
    if (p.phase == Phase::afterWord || p.phase == Phase::afterParen) {
        // The line's end after the word (or its parentheses) means a body.
        Push(run, options, p.kind, p.line);
        EndPending();
    } else if (p.phase == Phase::inParens && p.pushedAt == 0) {
        // The parentheses go on: the lines inside are the body's until
        // their ")" decides.
        Push(run, options, p.kind, p.line);
        p.pushedAt = stack_.size();
    }
}

bool ModernBlocks::OnlyDirectives(const FormatRun& run, size_t first) const {
    return lastWordEnd_ == kNoWord && run.SymbolPositions.empty() && !run.DirectivePositions.empty() &&
           run.DirectivePositions.front() == first && !run.InBraceComment && !run.InParenComment;
}

}  // namespace lorven
