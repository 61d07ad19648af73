// Case rules for reserved words and identifiers.
#include "caps/case_rules.h"

#include "support/string_utils.h"

namespace lorven {

void ApplyCaseRule(std::span<char> word, uint16_t rule) {
    switch (rule) {
        case kCaseUpper: StrUpper(word); break;
        case kCaseLower: StrLower(word); break;
        case kCaseCap: StrCapitalize(word); break;
        default: break;
    }
}

void ApplyCaseRules(std::span<char> word, WordKind kind, const TCapRulesData& rules) {
    // Only the low byte of DirectivesReserved counts.
    const bool directivesReserved = (rules.DirectivesReserved & 0xFF) != 0;
    const bool reserved =
        kind == WordKind::reserved || (kind == WordKind::directive && directivesReserved);
    ApplyCaseRule(word, reserved ? rules.ReservedWordCase : rules.IdentifierCase);
}

void ApplyCaseRules(std::string& word, const TCapRulesData& rules) {
    ApplyCaseRules(std::span<char>(word), ReservedWordKind(word), rules);
}

}  // namespace lorven
