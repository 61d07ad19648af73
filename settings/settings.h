// The three settings records, each the exact byte image that its dialog
// transfers and the parameter file stores, and the punctuation table that
// the spacing of a run reads.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorven {

static_assert(std::endian::native == std::endian::little, "settings records are stored as little-endian byte images");

// A length byte followed by N character bytes, as the records hold strings.
template <int N>
struct PackedString {
    uint8_t Length = 0;
    char Text[N] = {};

    // The text, with a length byte above N read as N.
    std::string_view View() const { return std::string_view(Text, Length > N ? N : Length); }
    void Set(std::string_view s) {
        Length = static_cast<uint8_t>(s.size() > N ? N : s.size());
        for (int i = 0; i < N; ++i) Text[i] = i < Length ? s[static_cast<size_t>(i)] : '\0';
    }
};

#pragma pack(push, 1)
struct TOptionsData {
    uint16_t Adjust;      // bit 0 Spacing, bit 1 Capitals
    uint16_t CapitalsBy;  // 0 Table, 1 Rules
    uint16_t BreakLines;  // bit 0: separator lines before routines
    PackedString<4> SaveExt;
    PackedString<4> BackupExt;
    PackedString<1> IndentSpaces;
    PackedString<3> LineLength;
    PackedString<1> FillerText;
};

struct TCapRulesData {
    uint16_t ReservedWordCase;
    uint16_t IdentifierCase;
    uint16_t DirectivesReserved;  // readers use the low byte only
};

struct TPunctuationMasks {
    uint16_t PunctBefore[4];
    uint16_t PunctAfter[4];
};

struct TPunctuationEntry {
    PackedString<4> Symbol;
    uint8_t Before;
    uint8_t After;
    uint8_t Group;
};
#pragma pack(pop)

static_assert(sizeof(TOptionsData) == 24);
static_assert(sizeof(TCapRulesData) == 6);
static_assert(sizeof(TPunctuationMasks) == 16);

enum : uint16_t { kCapitalsByTable = 0, kCapitalsByRules = 1 };

inline constexpr int kPunctuationCount = 21;
// First and last table entry (1-based) of groups 1..4.
inline constexpr std::array<int, 4> PunctGroupFirst = {1, 7, 12, 16};
inline constexpr std::array<int, 4> PunctGroupLast = {6, 11, 15, 21};

TOptionsData DefaultOptions();
TCapRulesData DefaultCapRules();

struct Settings {
    Settings();

    TOptionsData Options;
    TCapRulesData CapRules;
    TPunctuationMasks Masks;
    // Entries 1..21 are at indexes 0..20.
    std::array<TPunctuationEntry, kPunctuationCount> PunctuationTable;

    // Masks from the table flags.
    void PackPunctuationMasks();
    // Table flags from the masks.
    void UnpackPunctuationMasks();
};

}  // namespace lorven
