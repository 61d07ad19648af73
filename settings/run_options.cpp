// Reading the run options out of the settings records.
#include "settings/run_options.h"

#include <string_view>

#include "support/string_utils.h"

namespace lorven {

namespace {
// "As a number": the low 16 bits of the settings text's value.
int32_t NumberOf(std::string_view text) { return static_cast<int16_t>(StrToIntDef(text)); }

// An empty filler would make separator lines that are never recognised
// again, a line-end filler would cut them into pieces, and a Ctrl-Z or NUL
// would make the target a file no reader takes as text: the default stands
// in for them.
char FillerOf(std::string_view text) {
    const bool usable = !text.empty() && text[0] != '\r' && text[0] != '\n' && text[0] != '\x1a' && text[0] != '\0';
    return usable ? text[0] : '*';
}
}  // namespace

CaseRules MakeCaseRules(const TCapRulesData& rules) {
    // Only the low byte of DirectivesReserved counts.
    return {rules.ReservedWordCase, rules.IdentifierCase, (rules.DirectivesReserved & 0xFF) != 0};
}

RunOptions MakeRunOptions(const Settings& settings) {
    const TOptionsData& o = settings.Options;
    RunOptions r;
    r.SpacingAdjust = (o.Adjust & 1) != 0;
    r.CapsAdjust = (o.Adjust & 2) != 0;
    r.CapitalsBy = o.CapitalsBy == kCapitalsByRules ? CaseSource::rules : CaseSource::table;
    r.Rules = MakeCaseRules(settings.CapRules);
    // Exactly 1: other values of the word ask for no separator lines.
    r.BreakLines = o.BreakLines == 1;
    r.IndentStep = NumberOf(o.IndentSpaces.View());
    r.SeparatorLength = NumberOf(o.LineLength.View());
    r.FillerChar = FillerOf(o.FillerText.View());
    r.RunSaveExt = std::string(o.SaveExt.View());
    r.RunBackupExt = std::string(o.BackupExt.View());
    for (size_t i = 0; i < r.Spacing.size(); ++i) {
        const TPunctuationEntry& e = settings.PunctuationTable[i];
        r.Spacing[i] = {e.Before != 0, e.After != 0};
    }
    return r;
}

}  // namespace lorven
