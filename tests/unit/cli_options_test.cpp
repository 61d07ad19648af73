// Command-line parsing of lorvenfmt: good command lines and bad usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "tests/support/project_version.h"

namespace lorven {
namespace {

std::string Show(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += "[" + a + "] ";
    return s;
}

struct GoodCase {
    std::vector<std::string> args;
    OutputMode mode;
    LineEndMode eol;
    unsigned jobs;
    std::vector<std::string> files;
};

TEST(CliOptions, GoodCommandLinesGiveTheirModeLineEndsJobsAndFiles) {
    using M = OutputMode;
    using E = LineEndMode;
    const std::vector<GoodCase> cases = {
        {{}, M::beside, E::keep, 0, {}},
        {{"a.pas", "b.pas"}, M::beside, E::keep, 0, {"a.pas", "b.pas"}},
        {{"-"}, M::beside, E::keep, 0, {}},
        {{"--stdout", "-"}, M::toStdout, E::keep, 0, {}},
        {{"--stdout", "a.pas"}, M::toStdout, E::keep, 0, {"a.pas"}},
        {{"--check", "a.pas", "--check"}, M::check, E::keep, 0, {"a.pas"}},
        {{"--diff", "a.pas"}, M::diff, E::keep, 0, {"a.pas"}},
        {{"-i", "a.pas"}, M::inPlace, E::keep, 0, {"a.pas"}},
        {{"--in-place", "a.pas"}, M::inPlace, E::keep, 0, {"a.pas"}},
        {{"--eol", "crlf", "a.pas"}, M::beside, E::crlf, 0, {"a.pas"}},
        {{"--eol=lf", "a.pas"}, M::beside, E::lf, 0, {"a.pas"}},
        {{"--eol", "lf", "--eol", "keep", "a.pas"}, M::beside, E::keep, 0, {"a.pas"}},
        {{"-j", "4", "a.pas"}, M::beside, E::keep, 4, {"a.pas"}},
        {{"-j12", "a.pas"}, M::beside, E::keep, 12, {"a.pas"}},
        {{"--jobs", "2", "a.pas"}, M::beside, E::keep, 2, {"a.pas"}},
        {{"--jobs=3", "a.pas"}, M::beside, E::keep, 3, {"a.pas"}},
        {{"--", "-i", "--check"}, M::beside, E::keep, 0, {"-i", "--check"}},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        ASSERT_TRUE(r.Ok()) << Show(c.args) << r.error;
        EXPECT_EQ(r.options.mode, c.mode) << Show(c.args);
        EXPECT_EQ(r.options.eol, c.eol) << Show(c.args);
        EXPECT_EQ(r.options.jobs, c.jobs) << Show(c.args);
        EXPECT_EQ(r.options.files, c.files) << Show(c.args);
        EXPECT_FALSE(r.options.help) << Show(c.args);
    }
}

TEST(CliOptions, SettingsAndDictionaryFilesAreTakenInBothSpellings) {
    const ParseResult r = ParseOptions({"--settings", "my.ini", "--dictionary=my.cap", "a.pas"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.settingsFile, "my.ini");
    EXPECT_EQ(r.options.dictionaryFile, "my.cap");
    EXPECT_EQ(r.options.files, std::vector<std::string>{"a.pas"});
}

TEST(CliOptions, HelpWinsOverWhatFollowsIt) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"a.pas", "--help", "--bogus"}}) {
        const ParseResult r = ParseOptions(args);
        EXPECT_TRUE(r.Ok()) << Show(args);
        EXPECT_TRUE(r.options.help) << Show(args);
    }
}

TEST(CliOptions, VersionWinsOverWhatFollowsItAndHelpOverAVersionAfterIt) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-i", "--version"}, {"--version", "--bogus", "-i"}}) {
        const ParseResult r = ParseOptions(args);
        EXPECT_TRUE(r.Ok()) << Show(args) << r.error;
        EXPECT_TRUE(r.options.version) << Show(args);
        EXPECT_FALSE(r.options.help) << Show(args);
    }
    const ParseResult r = ParseOptions({"--help", "--version"});
    EXPECT_TRUE(r.options.help);
    EXPECT_FALSE(r.options.version);
}

TEST(CliOptions, VersionLineIsTheProgramNameAndTheProjectVersion) {
    const std::string version = ProjectVersion(std::string(LORVEN_SOURCE_DIR) + "/CMakeLists.txt");
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(VersionLine(), "lorvenfmt " + version + "\n");
}

TEST(CliOptions, BadUsageIsRejectedWithItsReason) {
    struct BadCase {
        std::vector<std::string> args;
        std::string reason;  // part of the error text
    };
    const std::vector<BadCase> cases = {
        {{"--bogus", "a.pas"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--check", "--diff", "a.pas"}, "only one of"},
        {{"--stdout", "-i", "a.pas"}, "only one of"},
        {{"--eol", "cr", "a.pas"}, "--eol takes keep, crlf or lf"},
        {{"--eol"}, "--eol needs a value"},
        {{"-j", "0", "a.pas"}, "--jobs takes a number"},
        {{"-j", "two", "a.pas"}, "--jobs takes a number"},
        {{"-j3x", "a.pas"}, "--jobs takes a number"},
        {{"--jobs=-1", "a.pas"}, "--jobs takes a number"},
        {{"-j", "99999", "a.pas"}, "--jobs takes a number"},
        {{"a.pas", "-j"}, "-j needs a value"},
        {{"--settings"}, "--settings needs a value"},
        {{"--stdout", "a.pas", "b.pas"}, "--stdout takes one FILE"},
        {{"-", "a.pas"}, "must be the only FILE"},
        {{"-i"}, "--in-place needs a FILE"},
        {{"-i", "-"}, "--in-place needs a FILE"},
        {{"--check"}, "--check needs a FILE"},
        {{"--diff", "-"}, "--diff needs a FILE"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        EXPECT_FALSE(r.Ok()) << Show(c.args);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << Show(c.args) << "gave: " << r.error;
    }
}

TEST(CliOptions, UsageTextNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--stdout", "--check", "--diff", "--in-place", "--eol", "--jobs", "--settings",
                               "--dictionary", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace lorven
