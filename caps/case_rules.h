// The case rules that set a word's letters when capitals are set by rules:
// one rule for reserved words, another for identifiers.
#pragma once

#include <cstdint>
#include <span>

#include "caps/reserved_words.h"
#include "settings/run_options.h"

namespace lorven {

enum : uint16_t { kCaseUpper = 0, kCaseLower = 1, kCaseCap = 2, kCaseIgnore = 3 };

// Applies one TCaseRule in a single pass; Ignore and unknown values leave
// the word as it is.
void ApplyCaseRule(std::span<char> word, uint16_t rule);
// The rule of a word's class.
uint16_t CaseRuleFor(WordKind kind, const CaseRules& rules);
// Same as ApplyCaseRule, for a word inside a buffer that stays readable
// and writable for 16 bytes past the word's end (a line the scanner has
// padded): the case is changed sixteen bytes at a time, and bytes outside
// the word are written back unchanged.
void ApplyCaseRulePadded(std::span<char> word, uint16_t rule);

}  // namespace lorven
