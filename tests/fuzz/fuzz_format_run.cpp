// libFuzzer target over the line loop: the first bytes choose the settings,
// the dialect and the layout, the rest is the source; every run must keep
// the content rule.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "caps/case_rules.h"
#include "engine/format_run.h"
#include "platform/text_file.h"
#include "settings/settings.h"
#include "support/string_utils.h"
#include "tests/support/content_rule.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

// Header layout, one byte each:
//   0  bit 0 Spacing, bit 1 Capitals, bit 2 BreakLines, bit 3 DirectivesReserved,
//      bits 4-5 ReservedWordCase, bits 6-7 IdentifierCase
//   1  IndentSpaces (mod 10)     2  LineLength (5 + mod 123)
//   3  filler character          4  line end written (mod 3), dialect (/ 3 mod 3),
//                                   layout (/ 9 mod 2)
//   5..8  PunctBefore of groups 1..4     9..12  PunctAfter of groups 1..4
constexpr size_t kHeaderSize = 13;

struct FuzzCase {
    Settings settings;
    LineEndMode lineEnd = LineEndMode::crlf;
    Dialect dialect = Dialect::automatic;
    Layout layout = Layout::classic;
    std::string_view source;
};

FuzzCase DecodeCase(const uint8_t* data, size_t size) {
    uint8_t header[kHeaderSize] = {};
    for (size_t i = 0; i < kHeaderSize && i < size; ++i) header[i] = data[i];
    FuzzCase c;
    TOptionsData& o = c.settings.Options;
    o.Adjust = header[0] & 3;
    o.BreakLines = (header[0] >> 2) & 1;
    o.CapitalsBy = kCapitalsByRules;  // table mode would need someone to answer
    o.IndentSpaces.Set(IntToStrTrim(header[1] % 10));
    o.LineLength.Set(IntToStrTrim(5 + header[2] % 123));
    o.FillerText.Set(std::string(1, static_cast<char>(header[3])));
    TCapRulesData& rules = c.settings.CapRules;
    rules.DirectivesReserved = (header[0] >> 3) & 1;
    rules.ReservedWordCase = (header[0] >> 4) & 3;
    rules.IdentifierCase = (header[0] >> 6) & 3;
    c.lineEnd = static_cast<LineEndMode>(header[4] % 3);
    c.dialect = static_cast<Dialect>(header[4] / 3 % 3);
    c.layout = static_cast<Layout>(header[4] / 9 % 2);
    for (size_t g = 0; g < 4; ++g) {
        c.settings.Masks.PunctBefore[g] = header[5 + g];
        c.settings.Masks.PunctAfter[g] = header[9 + g];
    }
    c.settings.UnpackPunctuationMasks();
    if (size > kHeaderSize)
        c.source = std::string_view(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
    return c;
}

// Letters keep their case when no rule can change one: capitals are off and
// no "{+c}" can turn them on, or both rules are Ignore.
LetterCase CaseFreedom(const FuzzCase& c) {
    const TCapRulesData& rules = c.settings.CapRules;
    if (rules.ReservedWordCase == kCaseIgnore && rules.IdentifierCase == kCaseIgnore) return LetterCase::kept;
    if (c.settings.Options.Adjust & 2) return LetterCase::mayChange;
    std::string lower(c.source);
    StrLower(lower);
    return lower.find("{+c}") == std::string::npos ? LetterCase::kept : LetterCase::mayChange;
}

// False for bytes the line reader refuses as no text (a NUL, text after
// a Ctrl-Z, a UTF-16 mark): a run over them is refused, so the content
// rule does not apply.
bool ReadsAsText(std::string_view source) {
    LineReader reader;
    reader.OpenMemory(source);
    std::string line;
    while (reader.ReadLine(line)) {}
    return reader.Problem() == TextProblem::none;
}

[[noreturn]] void Fail(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::abort();
}

}  // namespace
}  // namespace lorven

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lorven;
    const FuzzCase c = DecodeCase(data, size);
    const MemoryRunResult result = FormatInMemory(c.settings, c.source, c.lineEnd, nullptr, c.dialect, c.layout);
    if (!ReadsAsText(c.source)) return 0;
    if (!result.completed) Fail("the run stopped although every question was answered Yes");
    if (const auto breach = CheckContentRule(c.source, result.target, result.fillerChar, CaseFreedom(c)))
        Fail("content rule broken: " + DescribeBreach(*breach));
    return 0;
}
