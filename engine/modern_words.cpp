// The word table of today's dialect.
#include "engine/modern_words.h"

#include "caps/reserved_words.h"
#include "engine/block_structure.h"
#include "support/keyword_set.h"

namespace lorven {

namespace {
struct Entry {
    const char* text;
    ModernWord word;
    ModernCase kind;
};

using W = ModernWord;
using C = ModernCase;

// Words of the old dialect keep their case class; these are the words
// whose block meaning or case class today's dialect adds or changes.
constexpr Entry kEntries[] = {
    {"begin", W::begin, C::reserved},
    {"asm", W::asm_, C::reserved},
    {"repeat", W::repeat, C::reserved},
    {"try", W::try_, C::reserved},
    {"case", W::case_, C::reserved},
    {"record", W::record, C::reserved},
    {"object", W::object, C::reserved},
    {"class", W::class_, C::reserved},
    {"interface", W::interface_, C::reserved},
    {"dispinterface", W::typeBody, C::reserved},
    {"objcclass", W::typeBody, C::identifier},
    {"objcprotocol", W::typeBody, C::identifier},
    {"objccategory", W::typeBody, C::identifier},
    {"cppclass", W::typeBody, C::identifier},
    {"type", W::type, C::reserved},
    {"helper", W::helper, C::directive},
    {"abstract", W::bodySkip, C::directive},
    {"sealed", W::bodySkip, C::directive},
    {"name", W::bodySkip, C::externalDirective},
    {"external", W::external, C::directive},
    {"of", W::of, C::reserved},
    {"to", W::to, C::reserved},
    {"end", W::end, C::reserved},
    {"until", W::until, C::reserved},
    {"except", W::except, C::reserved},
    {"finally", W::finally, C::reserved},
    {"private", W::visibility, C::directive},
    {"protected", W::visibility, C::directive},
    {"public", W::visibility, C::directive},
    {"published", W::visibility, C::directive},
    {"automated", W::visibility, C::directive},
    {"strict", W::visibility, C::directive},
    {"var", W::section, C::reserved},
    {"const", W::section, C::reserved},
    {"label", W::section, C::reserved},
    {"exports", W::section, C::reserved},
    {"threadvar", W::section, C::reserved},
    {"resourcestring", W::section, C::reserved},
    {"procedure", W::routine, C::reserved},
    {"function", W::routine, C::reserved},
    {"constructor", W::routine, C::reserved},
    {"destructor", W::routine, C::reserved},
    {"operator", W::routine, C::reserved},
    {"implementation", W::implementation, C::reserved},
    {"initialization", W::initialization, C::reserved},
    {"finalization", W::initialization, C::reserved},
    {"program", W::body, C::reserved},
    {"library", W::body, C::reserved},
    {"unit", W::unit, C::reserved},
    {"property", W::property, C::reserved},
    {"then", W::then_, C::reserved},
    {"do", W::do_, C::reserved},
    {"else", W::else_, C::reserved},
    {"if", W::if_, C::reserved},
    {"forward", W::forward, C::directive},
    {"uses", W::uses, C::reserved},
    {"otherwise", W::otherwise, C::identifier},
    {"and", W::operator_, C::reserved},
    {"or", W::operator_, C::reserved},
    {"xor", W::operator_, C::reserved},
    {"not", W::operator_, C::reserved},
    {"div", W::operator_, C::reserved},
    {"mod", W::operator_, C::reserved},
    {"shl", W::operator_, C::reserved},
    {"shr", W::operator_, C::reserved},
    {"in", W::operator_, C::reserved},
    {"is", W::operator_, C::reserved},
    {"as", W::operator_, C::reserved},
    {"index", W::none, C::indexDirective},
    {"on", W::none, C::onWord},
    {"read", W::none, C::propertyDirective},
    {"write", W::none, C::propertyDirective},
    {"default", W::none, C::propertyDirective},
    {"stored", W::none, C::propertyDirective},
    {"implements", W::none, C::propertyDirective},
    {"nodefault", W::none, C::propertyDirective},
};

// Reserved words and directives of today's dialect with no block meaning.
constexpr const char* kReserved[] = {"generic", "inherited", "out", "raise", "specialize"};
constexpr const char* kDirectives[] = {"cdecl",    "deprecated", "dynamic",  "experimental", "final",
                                       "message",  "overload",   "override", "platform",     "reintroduce",
                                       "register", "safecall",   "static",   "stdcall",      "unimplemented",
                                       "varargs",  "winapi"};

// The case flags of a word that means nothing else: today's dialect's
// from its case rule, the old dialect's from its own table.
uint32_t ModernCaseFlags(ModernCase kind) {
    return kind == C::reserved ? kwReserved : kind == C::directive ? kwDirective : kwNone;
}
uint32_t ClassicCaseFlags(std::string_view w) {
    const uint16_t flags = ClassifyWord(w);
    return (flags & kwDirective) ? kwDirective : (flags & kwReserved) ? kwReserved : kwNone;
}

// The fields of an entry stay apart: the word and its case rule (bits
// 0-11), the readings' bits and each dialect's case flags.
constexpr uint32_t kReadingBits = MeaningBit(BlockReading::modern) | MeaningBit(BlockReading::modernStandard) |
                                  MeaningBit(BlockReading::classicStandard);
constexpr uint32_t kModernFlags = uint32_t{kwReserved | kwDirective} << PlainCaseShift(BlockReading::modern);
constexpr uint32_t kClassicFlags = uint32_t{kwReserved | kwDirective} << PlainCaseShift(BlockReading::classicStandard);
static_assert((kModernFlags & kClassicFlags) == 0 && ((kModernFlags | kClassicFlags) & (kReadingBits | 0xFFFu)) == 0);

uint32_t EntryOf(std::string_view w, ModernWord word, ModernCase kind) {
    // A case rule that depends on where the word stands needs the blocks.
    const bool context = kind > C::directive;
    // The layout's own words mean nothing in the classic layout; a word
    // the old dialect does not know means nothing to it.
    const bool blockWord = word != W::none && word < W::then_;
    const bool classicKnows = ClassifyWord(w) != kwNone;
    uint32_t entry = static_cast<uint32_t>(word) | static_cast<uint32_t>(kind) << 8;
    if (blockWord || context) entry |= MeaningBit(BlockReading::modern);
    if (word != W::none || context) entry |= MeaningBit(BlockReading::modernStandard);
    if (word != W::none && classicKnows) entry |= MeaningBit(BlockReading::classicStandard);
    entry |= ModernCaseFlags(kind) << PlainCaseShift(BlockReading::modern);
    entry |= ClassicCaseFlags(w) << PlainCaseShift(BlockReading::classicStandard);
    return entry;
}

KeywordSet<uint32_t> BuildModernWordTable() {
    KeywordSet<uint32_t> table;
    // A word stored twice would get both values OR-ed: each goes in once,
    // the entries above first.
    auto add = [&table](std::string_view w, ModernWord word, ModernCase kind) {
        if (table.Find(w)) return;
        table.Insert(w, EntryOf(w, word, kind));
    };
    for (const Entry& e : kEntries) add(e.text, e.word, e.kind);
    for (std::string_view w : ReservedWordTable())
        add(w, W::none, ReservedWordKind(w) == WordKind::directive ? C::directive : C::reserved);
    for (const char* w : kReserved) add(w, W::none, C::reserved);
    for (const char* w : kDirectives) add(w, W::none, C::directive);
    return table;
}
}  // namespace

// Built before main, then only read: safe for runs in parallel threads,
// and looked up with no guard.
const KeywordSet<uint32_t> kModernWords = BuildModernWordTable();

}  // namespace lorven
