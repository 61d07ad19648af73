// The case rules that set a word's letters when capitals are set by rules:
// one rule for reserved words, another for identifiers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "caps/reserved_words.h"
#include "settings/settings.h"

namespace lorven {

enum : uint16_t { kCaseUpper = 0, kCaseLower = 1, kCaseCap = 2, kCaseIgnore = 3 };

// Applies one TCaseRule in a single pass; Ignore and unknown values leave
// the word as it is.
void ApplyCaseRule(std::span<char> word, uint16_t rule);
// Classifies Word, then applies the rule of its class.
void ApplyCaseRules(std::string& word, const TCapRulesData& rules);
// Same, for a word whose class the caller already knows.
void ApplyCaseRules(std::span<char> word, WordKind kind, const TCapRulesData& rules);
// Same, for a word inside a buffer that stays readable and writable for 16
// bytes past the word's end (a line the scanner has padded): the case is
// changed sixteen bytes at a time, and bytes outside the word are written
// back unchanged.
void ApplyCaseRulesPadded(std::span<char> word, WordKind kind, const TCapRulesData& rules);

}  // namespace lorven
