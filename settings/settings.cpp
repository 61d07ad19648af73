// Defaults of the settings records and the punctuation table, and the two
// conversions between table flags and masks.
#include "settings/settings.h"

namespace lorven {

namespace {
// Builds the settings a program starts with and keeps the punctuation flags in two forms: a table
// entry for each symbol, and one bit for each symbol in the masks of its group. The constructor
// fills the table and packs it, so both forms agree at first; after a change to one, the matching
// conversion must run. A row's place decides its bit, so reordering the rows would change what
// stored masks mean.
struct BuiltInPunctuation {
    const char* symbol;
    uint8_t before, after, group;
};
constexpr BuiltInPunctuation kBuiltIn[kPunctuationCount] = {
    {"=", 1, 1, 1}, {"<", 1, 1, 1}, {">", 1, 1, 1}, {"<>", 1, 1, 1}, {"<=", 1, 1, 1}, {">=", 1, 1, 1}, {":=", 1, 1, 2},
    {";", 0, 1, 2}, {":", 0, 0, 2}, {",", 0, 1, 2}, {"..", 1, 1, 2}, {"+", 1, 1, 3},  {"-", 1, 1, 3},  {"/", 1, 1, 3},
    {"*", 1, 1, 3}, {"(", 0, 0, 4}, {")", 0, 0, 4}, {"(.", 0, 0, 4}, {".)", 0, 0, 4}, {"[", 0, 0, 4},  {"]", 0, 0, 4},
};
}  // namespace

TOptionsData DefaultOptions() {
    TOptionsData o{};
    o.Adjust = 3;
    o.CapitalsBy = kCapitalsByRules;
    o.BreakLines = 1;
    o.SaveExt.Set(".LVN");
    o.BackupExt.Set(".LVB");
    o.IndentSpaces.Set("3");
    o.LineLength.Set("72");
    o.FillerText.Set("*");
    return o;
}

TCapRulesData DefaultCapRules() { return TCapRulesData{1, 2, 1}; }

Settings::Settings() : Options(DefaultOptions()), CapRules(DefaultCapRules()), Masks{} {
    for (int i = 0; i < kPunctuationCount; ++i) {
        TPunctuationEntry& e = PunctuationTable[static_cast<size_t>(i)];
        e.Symbol.Set(kBuiltIn[i].symbol);
        e.Before = kBuiltIn[i].before;
        e.After = kBuiltIn[i].after;
        e.Group = kBuiltIn[i].group;
    }
    // UnpackParameters rebuilds the flags from the masks even when a file ends before them; masks
    // left at zero would then clear every flag.
    PackPunctuationMasks();
}

void Settings::PackPunctuationMasks() {
    for (size_t g = 0; g < 4; ++g) {
        Masks.PunctBefore[g] = Masks.PunctAfter[g] = 0;
        uint16_t bit = 1;
        // Bits count from the group's first entry: group 2 starts at entry 7, so ";" (entry 8) has
        // the value 2. The built-in flags give that group 17 before and 27 after.
        for (int j = PunctGroupFirst[g]; j <= PunctGroupLast[g]; ++j, bit = static_cast<uint16_t>(bit << 1)) {
            const TPunctuationEntry& e = PunctuationTable[static_cast<size_t>(j - 1)];
            if (e.Before) Masks.PunctBefore[g] |= bit;
            if (e.After) Masks.PunctAfter[g] |= bit;
        }
    }
}

// Bits past a group's last symbol are ignored here and dropped by the next packing.
void Settings::UnpackPunctuationMasks() {
    for (size_t g = 0; g < 4; ++g) {
        uint16_t bit = 1;
        for (int j = PunctGroupFirst[g]; j <= PunctGroupLast[g]; ++j, bit = static_cast<uint16_t>(bit << 1)) {
            TPunctuationEntry& e = PunctuationTable[static_cast<size_t>(j - 1)];
            e.Before = (Masks.PunctBefore[g] & bit) ? 1 : 0;
            e.After = (Masks.PunctAfter[g] & bit) ? 1 : 0;
        }
    }
}

}  // namespace lorven
