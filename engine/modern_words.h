// The words today's dialect gives a meaning: what each does to the block
// structure, and which case rule its letters follow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/keyword_set.h"

namespace lorven {

// What a word does to the block structure of today's dialect.
enum class ModernWord : uint8_t {
    none,
    begin,
    asm_,
    repeat,
    try_,
    case_,
    record,
    object,
    class_,
    interface_,
    typeBody,  // objcclass, objcprotocol, objccategory, cppclass, dispinterface
    type,
    helper,
    bodySkip,  // abstract, sealed, name: skipped when looking for a body
    external,
    of,
    to,
    end,
    until,
    except,
    finally,
    visibility,  // private, protected, public, published, automated, strict
    section,     // var, const, label, exports, threadvar, resourcestring
    routine,     // procedure, function, constructor, destructor, operator
    implementation,
    initialization,  // initialization, finalization
    body,            // program, library
    unit,
    property,
    // Words only the standard layout looks at; to every other rule they
    // are plain words. They come last, so one comparison tells them.
    then_,
    do_,
    else_,
    if_,
    forward,
    uses,
    otherwise,
    operator_,  // and, or, xor, not, div, mod, shl, shr, in, is, as
};

// Which case rule a word follows; some are directives only in a context.
enum class ModernCase : uint8_t {
    identifier,
    reserved,
    directive,
    propertyDirective,  // read, write, default, stored, implements, nodefault
    externalDirective,  // name
    indexDirective,     // index: on a property line or after external
    onWord,             // on: reserved inside an except part
};

struct ModernWordInfo {
    ModernWord word = ModernWord::none;
    ModernCase kind = ModernCase::identifier;
};

// How a run reads blocks with the construct stack: today's dialect in the
// classic layout or in the standard one, or the old dialect in the
// standard layout (with the old dialect's words and case classes).
enum class BlockReading : uint8_t { modern, modernStandard, classicStandard };

// The word table, one lookup for every reading. An entry holds a
// ModernWord in bits 0-7 and a ModernCase in bits 8-11. Per reading, bit
// 16 + the reading is set when the word means anything there (to the
// blocks, the layout, or a case rule that depends on where it stands);
// and the case flags of a word that does not (kwReserved, kwDirective, as
// the case rules take them) stand PlainCaseShift bits up: today's
// dialect's case class at 16, the old dialect's at 20.
extern const KeywordSet<uint32_t> kModernWords;

constexpr uint32_t MeaningBit(BlockReading reading) { return uint32_t{1} << (16 + static_cast<unsigned>(reading)); }
constexpr unsigned PlainCaseShift(BlockReading reading) { return reading == BlockReading::classicStandard ? 20 : 16; }

// The table's entry for the Length bytes at Word, looked up ignoring case:
// 0 for a word it does not hold (an identifier to both dialects). At least
// 16 bytes past Word must be readable (a line the scanner has padded).
inline uint32_t FindModernWord(const char* word, size_t length) { return kModernWords.FindPadded(word, length); }

// What an entry of the table says of the word in today's dialect.
inline ModernWordInfo DecodeModernWord(uint32_t entry) {
    return {static_cast<ModernWord>(entry & 0xFF), static_cast<ModernCase>((entry >> 8) & 0xF)};
}

// The same, read out: words the table does not hold are identifiers.
// Inline: most words are told apart by the table's first look.
inline ModernWordInfo ClassifyModernWord(const char* word, size_t length) {
    return DecodeModernWord(FindModernWord(word, length));
}

}  // namespace lorven
