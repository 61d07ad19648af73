// Whole runs held to the content rule on inputs that once broke it or that
// stretch the line model: every filler byte, long lines, mixed line ends.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"
#include "tests/support/content_rule.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

constexpr const char* kRoutines = "program p;\nprocedure q;\nbegin\nend;\nfunction f: integer;\nbegin\nend;\n";

// The first breach of the content rule by a run over Source, or "".
std::string RuleBreach(const Settings& settings, const std::string& source) {
    const MemoryRunResult run = FormatInMemory(settings, source);
    if (!run.completed) return "the run did not complete";
    const auto breach = CheckContentRule(source, run.target, run.fillerChar, LetterCase::mayChange);
    return breach ? DescribeBreach(*breach) : "";
}

TEST(RunContent, SeparatorLinesOfEveryFillerByteKeepTheTargetsLines) {
    Settings settings;
    settings.Options.LineLength.Set("8");
    for (int filler = 0; filler < 256; ++filler) {
        settings.Options.FillerText.Set(std::string(1, static_cast<char>(filler)));
        EXPECT_EQ(RuleBreach(settings, kRoutines), "") << "filler byte " << filler;
    }
}

TEST(RunContent, LongLinesAndMixedLineEndsKeepEveryCharacter) {
    const Settings settings;
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"line of 300 characters", "begin x:=" + std::string(300, '+') + ";\nend.\n"},
        {"line of 70000 characters", "a:=b" + std::string(70000, ',') + "\n"},
        {"line that grows past 255", "begin" + std::string(200, '=') + "\nend;\n"},
        {"CR, CR LF, LF and Ctrl-Z", std::string("a:=1;\rb:=2;\r\nc:=3;\n\r\nend;\x1A\x1A")},
        {"control and high bytes", std::string("x := \x01\x7f\x80\xff\"%&?\\|~`_y; {\x02} '\xff'\n")},
    };
    for (const auto& c : cases) EXPECT_EQ(RuleBreach(settings, c.source), "") << c.name;
}

}  // namespace
}  // namespace lorven
