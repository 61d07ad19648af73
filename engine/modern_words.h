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

// What the old dialect makes of a word, for a run of the old dialect that
// reads blocks with the construct stack.
enum class ClassicWord : uint8_t { unknown, known, reserved, directive };

struct ModernWordInfo {
    ModernWord word = ModernWord::none;
    ModernCase kind = ModernCase::identifier;
    ClassicWord classic = ClassicWord::unknown;
};

// The word table: values are a ModernWord in the low byte, a ModernCase in
// bits 8-11 and a ClassicWord in bits 12-13, so one lookup serves both
// dialects.
extern const KeywordSet<uint16_t> kModernWords;

// The table's entry for the Length bytes at Word, looked up ignoring case:
// 0 for a word it does not hold (an identifier to both dialects). At least
// 16 bytes past Word must be readable (a line the scanner has padded).
inline uint16_t FindModernWord(const char* word, size_t length) { return kModernWords.FindPadded(word, length); }

// What an entry of the table says.
inline ModernWordInfo DecodeModernWord(uint16_t entry) {
    return {static_cast<ModernWord>(entry & 0xFF), static_cast<ModernCase>((entry >> 8) & 0xF),
            static_cast<ClassicWord>(entry >> 12)};
}

// The same, read out: words the table does not hold are identifiers.
// Inline: most words are told apart by the table's first look.
inline ModernWordInfo ClassifyModernWord(const char* word, size_t length) {
    return DecodeModernWord(FindModernWord(word, length));
}

}  // namespace lorven
