// What a format run takes from the settings, typed: read once from the
// records' byte images when the run starts, so the stages never look at a
// length byte, a bit of Adjust or the text of a number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/settings.h"

namespace lorven {

// The line ends a run writes: the source's own (its first; CR LF when it
// has none), CR LF or LF.
enum class LineEndMode : uint8_t { keep, crlf, lf };

// Which Pascal a run reads: the old dialect's block rules, today's (classes,
// exceptions, generics), or the one a look at the source suggests.
enum class Dialect : uint8_t { automatic, classic, modern };

// How a run indents: the old house style, or the one most Pascal written
// today follows (a routine's begin under its heading, unit-level words at
// column 0, a controlled statement one step in).
enum class Layout : uint8_t { classic, standard };

// Where a word's capitals come from.
enum class CaseSource : uint8_t { table, rules };

// The case rules of words when capitals are set by rules: a rule (kCaseUpper
// .. kCaseIgnore of caps/case_rules.h; other values leave a word as it is)
// for reserved words and one for identifiers.
struct CaseRules {
    uint16_t ReservedWordCase = 1;
    uint16_t IdentifierCase = 2;
    bool DirectivesReserved = true;  // directives follow the reserved words' rule
};

// Whether a punctuation symbol wants a space before and after it.
struct SymbolSpacing {
    bool Before = false;
    bool After = false;
};

// The defaults are those of a program that has not formatted yet (the
// desktop's Replace reads the extensions of the last run).
struct RunOptions {
    bool SpacingAdjust = true;  // punctuation spacing and re-indentation
    bool CapsAdjust = true;     // capitals at the start of the run
    CaseSource CapitalsBy = CaseSource::rules;
    CaseRules Rules;
    bool BreakLines = true;  // a separator line before each routine heading
    int32_t IndentStep = 3;
    int32_t SeparatorLength = 72;
    char FillerChar = '*';
    std::string RunSaveExt = ".LVN";
    std::string RunBackupExt = ".$BU";
    // Entries 1..21 of the punctuation table at indexes 0..20; by default
    // no symbol asks for a space.
    std::array<SymbolSpacing, kPunctuationCount> Spacing{};
};

CaseRules MakeCaseRules(const TCapRulesData& rules);
RunOptions MakeRunOptions(const Settings& settings);

}  // namespace lorven
