// Whole runs over the cases in tests/golden, one test each: NAME.pas
// formatted with the settings in NAME.opts must give NAME.out, and NAME.out
// must format to itself (unless NAME.opts says "unstable").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/memory_run.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct GoldenOptions {
    Settings settings;
    Dialect dialect = Dialect::automatic;
    Layout layout = Layout::classic;
    bool stable = true;
};

// One setting per line: "capitals off", "spacing off", "breaklines off",
// "indent N", "length N", "filler C", "reserved RULE", "identifier RULE"
// (RULE: upper, lower, cap, ignore), "directives off", "dialect D" (D:
// classic, modern, automatic), "layout L" (L: classic, standard),
// "unstable".
GoldenOptions ReadOptions(const fs::path& path) {
    GoldenOptions g;
    TOptionsData& o = g.settings.Options;
    std::istringstream in(ReadFile(path));
    std::string key, value;
    const auto rule = [](const std::string& v) -> uint16_t {
        return v == "upper" ? 0 : v == "lower" ? 1 : v == "cap" ? 2 : 3;
    };
    const auto dialect = [&path](const std::string& v) {
        if (v != "classic" && v != "modern" && v != "automatic") ADD_FAILURE() << path << ": unknown dialect " << v;
        return v == "classic" ? Dialect::classic : v == "modern" ? Dialect::modern : Dialect::automatic;
    };
    const auto layout = [&path](const std::string& v) {
        if (v != "classic" && v != "standard") ADD_FAILURE() << path << ": unknown layout " << v;
        return v == "standard" ? Layout::standard : Layout::classic;
    };
    while (in >> key) {
        if (key == "unstable") {
            g.stable = false;
            continue;
        }
        in >> value;
        if (key == "capitals") o.Adjust = static_cast<uint16_t>(o.Adjust & ~2u);
        else if (key == "spacing") o.Adjust = static_cast<uint16_t>(o.Adjust & ~1u);
        else if (key == "breaklines") o.BreakLines = 0;
        else if (key == "indent") o.IndentSpaces.Set(value);
        else if (key == "length") o.LineLength.Set(value);
        else if (key == "filler") o.FillerText.Set(value);
        else if (key == "reserved") g.settings.CapRules.ReservedWordCase = rule(value);
        else if (key == "identifier") g.settings.CapRules.IdentifierCase = rule(value);
        else if (key == "directives") g.settings.CapRules.DirectivesReserved = 0;
        else if (key == "dialect") g.dialect = dialect(value);
        else if (key == "layout") g.layout = layout(value);
        else ADD_FAILURE() << path << ": unknown setting " << key;
    }
    return g;
}

std::vector<fs::path> GoldenCases() {
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(LORVEN_SOURCE_DIR) / "tests/golden"))
        if (entry.path().extension() == ".pas") cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

// LORVEN_UPDATE_GOLDEN=1 in the environment writes each case's output to
// its NAME.out before comparing: to take a wanted change of output into
// the cases, looked over with git diff afterwards.
bool UpdatingGolden() {
    const char* update = std::getenv("LORVEN_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

class GoldenRun : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenRun, FormatsToItsExpectedTextAndThatTextToItself) {
    const fs::path& source = GetParam();
    fs::path opts = source, expected = source;
    opts.replace_extension(".opts");
    expected.replace_extension(".out");
    const GoldenOptions g = fs::exists(opts) ? ReadOptions(opts) : GoldenOptions{};
    const auto format = [&g](const std::string& text) {
        return FormatInMemory(g.settings, text, LineEndMode::lf, nullptr, g.dialect, g.layout).target;
    };
    const std::string got = format(ReadFile(source));
    if (UpdatingGolden()) WriteFile(expected, got);
    const std::string want = ReadFile(expected);
    EXPECT_EQ(got, want);
    if (g.stable) {
        EXPECT_EQ(format(want), want) << "not stable";
    }
}

// The case's file name without .pas, in the characters a test name takes.
std::string CaseName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRun, ::testing::ValuesIn(GoldenCases()), CaseName);

}  // namespace
}  // namespace lorven
