// Command-line parsing of lorvenfmt: good command lines and bad usage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/options.h"
#include "tests/support/project_version.h"

namespace lorven {
namespace {

// Feeds ParseOptions argument lists, without the program name, and checks either the options it
// fills in or the text of its error. Most tests are tables: a loop parses each row, asks Ok()
// first and then compares the fields that matter. Show puts every argument in brackets for the
// failure messages, so the failing row can be found and an empty or blank argument is still
// visible. Parsing works on the words alone: the sources, settings files and lists named here are
// never created.
std::string Show(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += "[" + a + "] ";
    return s;
}

// One accepted command line and what it must give. The fields not listed here, such as warnings or
// layout, have tests of their own.
struct GoodCase {
    std::vector<std::string> args;
    OutputMode mode;
    std::optional<LineEndMode> eol;  // nullopt: none given, the settings decide
    // 0 when no number was given. It can't be mistaken for a request, because -j 0 is refused as
    // bad usage.
    unsigned jobs;
    std::vector<std::string> files;
};

// Besides the plain spellings, the rows hold some rules: "-" means standard input and leaves files
// empty, the same mode may be given twice, the last --eol counts, and after "--" even -i is a file
// name.
TEST(CliOptions, GoodCommandLinesGiveTheirModeLineEndsJobsAndFiles) {
    using M = OutputMode;
    using E = LineEndMode;
    // Empty, which is not the same as E::keep: "--eol lf --eol keep" must give keep, a choice that
    // outranks a settings file, while N leaves the choice to the settings.
    const std::optional<LineEndMode> N;
    const std::vector<GoodCase> cases = {
        {{}, M::beside, N, 0, {}},
        {{"a.pas", "b.pas"}, M::beside, N, 0, {"a.pas", "b.pas"}},
        {{"-"}, M::beside, N, 0, {}},
        {{"--stdout", "-"}, M::toStdout, N, 0, {}},
        {{"--stdout", "a.pas"}, M::toStdout, N, 0, {"a.pas"}},
        {{"--check", "a.pas", "--check"}, M::check, N, 0, {"a.pas"}},
        {{"--diff", "a.pas"}, M::diff, N, 0, {"a.pas"}},
        {{"-i", "a.pas"}, M::inPlace, N, 0, {"a.pas"}},
        {{"--in-place", "a.pas"}, M::inPlace, N, 0, {"a.pas"}},
        {{"--eol", "crlf", "a.pas"}, M::beside, E::crlf, 0, {"a.pas"}},
        {{"--eol=lf", "a.pas"}, M::beside, E::lf, 0, {"a.pas"}},
        {{"--eol", "lf", "--eol", "keep", "a.pas"}, M::beside, E::keep, 0, {"a.pas"}},
        {{"-j", "4", "a.pas"}, M::beside, N, 4, {"a.pas"}},
        {{"-j12", "a.pas"}, M::beside, N, 12, {"a.pas"}},
        {{"--jobs", "2", "a.pas"}, M::beside, N, 2, {"a.pas"}},
        {{"--jobs=3", "a.pas"}, M::beside, N, 3, {"a.pas"}},
        {{"--", "-i", "--check"}, M::beside, N, 0, {"-i", "--check"}},
        {{"--print-settings"}, M::printSettings, N, 0, {}},
        {{"--print-settings", "a.pas"}, M::printSettings, N, 0, {"a.pas"}},
        {{"--print-settings", "-"}, M::printSettings, N, 0, {}},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        // Stops at the first row that is refused, since its options would only add misleading
        // failures; the checks below go on after a mismatch.
        ASSERT_TRUE(r.Ok()) << Show(c.args) << r.error;
        EXPECT_EQ(r.options.mode, c.mode) << Show(c.args);
        EXPECT_EQ(r.options.eol, c.eol) << Show(c.args);
        EXPECT_EQ(r.options.jobs, c.jobs) << Show(c.args);
        EXPECT_EQ(r.options.files, c.files) << Show(c.args);
        EXPECT_FALSE(r.options.help) << Show(c.args);
    }
}

TEST(CliOptions, ExcludesAddUpAndAListOfFilesStandsForTheFiles) {
    // src stands between two excludes to show that --exclude takes just one value. The "-" after
    // --files-from= is that option's value, not the FILE for standard input.
    const ParseResult r = ParseOptions({"--exclude", "gen/", "src", "--exclude=*.inc", "--files-from=-", "--check"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.excludes, (std::vector<std::string>{"gen/", "*.inc"}));
    EXPECT_EQ(r.options.files, std::vector<std::string>{"src"});
    EXPECT_EQ(r.options.filesFrom, "-");
    // --check and -i are refused without a FILE, so these rows pass only because --files-from
    // stands in for one. The parser keeps the list's name and doesn't open it, which is why files
    // stays empty.
    for (const auto& args : {std::vector<std::string>{"--files-from", "list", "--check"},
                             std::vector<std::string>{"-i", "--files-from", "list"}}) {
        const ParseResult listed = ParseOptions(args);
        ASSERT_TRUE(listed.Ok()) << Show(args) << listed.error;
        EXPECT_TRUE(listed.options.files.empty()) << Show(args);
        EXPECT_EQ(listed.options.filesFrom, "list") << Show(args);
    }
}

TEST(CliOptions, SettingsAndDictionaryFilesAreTakenInBothSpellings) {
    const ParseResult r = ParseOptions({"--settings", "my.ini", "--dictionary=my.cap", "a.pas"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.settingsFile, "my.ini");
    EXPECT_EQ(r.options.dictionaryFile, "my.cap");
    // Were a value not taken by its option, my.ini would turn up here as a file.
    EXPECT_EQ(r.options.files, std::vector<std::string>{"a.pas"});
}

// -q and --warnings set the same field, so whichever comes last decides: "-q --warnings=all" gives
// all, and "--warnings=summary -q" gives none.
TEST(CliOptions, WarningsAreAllUnlessQuietOrAskedForAndTheLastOneGiven) {
    using W = WarningMode;
    const std::pair<std::vector<std::string>, WarningMode> cases[] = {
        {{"a.pas"}, W::all},
        {{"-q", "a.pas"}, W::none},
        {{"--warnings=none", "a.pas"}, W::none},
        {{"--warnings", "summary", "a.pas"}, W::summary},
        {{"-q", "--warnings=all", "a.pas"}, W::all},
        {{"--warnings=summary", "-q"}, W::none},
    };
    for (const auto& [args, warnings] : cases) {
        const ParseResult r = ParseOptions(args);
        ASSERT_TRUE(r.Ok()) << Show(args) << r.error;
        EXPECT_EQ(r.options.warnings, warnings) << Show(args);
    }
}

// The layout given is kept apart from the settings' one: nullopt leaves it
// to them.
TEST(CliOptions, TheDialectIsAutoAndTheLayoutTheSettingsUnlessGivenAndTheLastOneCounts) {
    using D = Dialect;
    using L = Layout;
    const std::optional<Layout> N;
    // Auto is a word the user can give, so "--dialect auto" after modern leads back to the same
    // value as no option at all. --layout has no such word; once given it can be changed but not
    // withdrawn, and only an empty optional says that it was absent.
    const std::tuple<std::vector<std::string>, Dialect, std::optional<Layout>> cases[] = {
        {{"a.pas"}, D::automatic, N},
        {{"--dialect", "modern", "a.pas"}, D::modern, N},
        {{"--dialect=classic", "--layout", "standard", "-"}, D::classic, L::standard},
        {{"--dialect=modern", "--dialect", "auto", "--lsp"}, D::automatic, N},
        {{"--layout=standard", "--layout", "classic", "--lsp"}, D::automatic, L::classic},
    };
    for (const auto& [args, dialect, layout] : cases) {
        const ParseResult r = ParseOptions(args);
        ASSERT_TRUE(r.Ok()) << Show(args) << r.error;
        EXPECT_EQ(r.options.dialect, dialect) << Show(args);
        EXPECT_EQ(r.options.layout, layout) << Show(args);
        EXPECT_FALSE(r.options.verbose) << Show(args);
    }
    // Checked apart from the table, whose rows all expect verbose to be off.
    EXPECT_TRUE(ParseOptions({"--verbose", "--check", "a.pas"}).options.verbose);
}

// The parser keeps the assignments as plain text and neither merges nor checks them. Both indent
// entries must survive in order, because the settings apply them one after the other and the last
// one wins; an unknown key is reported later, by BatchSettings::Load.
TEST(CliOptions, SettingAssignmentsAreKeptInTheirOrderInBothSpellings) {
    const ParseResult r =
        ParseOptions({"-C", "indent=2", "-Cline_length=80", "--no-config", "-C", "indent=4", "a.pas"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.settingAssignments, (std::vector<std::string>{"indent=2", "line_length=80", "indent=4"}));
    EXPECT_TRUE(r.options.noConfig);
    EXPECT_FALSE(ParseOptions({"a.pas"}).options.noConfig);
}

TEST(CliOptions, EditorOptionsTakeTheirValuesInBothSpellings) {
    const ParseResult r = ParseOptions({"--lines", "3:4", "--stdin-filename", "src/a.pas", "--lines=1:10", "-"});
    ASSERT_TRUE(r.Ok()) << r.error;
    // Ranges stay in the order given, neither sorted nor joined, though 3:4 lies inside 1:10.
    EXPECT_EQ(r.options.lines, (std::vector<LineRange>{{3, 4}, {1, 10}}));
    EXPECT_EQ(r.options.stdinFilename, "src/a.pas");
    EXPECT_TRUE(r.options.files.empty());
    // --stdin-filename names what comes from standard input, so it is refused beside a FILE. The
    // same line without it passes below, which shows that neither --lines nor -i is the cause. 2:2
    // is a valid range of one line.
    const ParseResult one = ParseOptions({"--lines=2:2", "-i", "a.pas", "--stdin-filename=b.pas"});
    EXPECT_FALSE(one.Ok());
    const ParseResult file = ParseOptions({"--lines=2:2", "-i", "a.pas"});
    ASSERT_TRUE(file.Ok()) << file.error;
    EXPECT_EQ(file.options.lines, (std::vector<LineRange>{{2, 2}}));
}

// --lsp goes together with the options that choose settings; files, output modes, --lines and
// --verbose beside it are in the table of bad usage.
TEST(CliOptions, LspServesWithTheSettingsOptions) {
    const ParseResult r = ParseOptions({"--lsp", "--no-config", "-C", "indent=2"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.lsp);
    EXPECT_TRUE(r.options.noConfig);
    EXPECT_FALSE(ParseOptions({"a.pas"}).options.lsp);
}

// --bogus alone is an error, so the last row passes only if parsing ends at --help.
TEST(CliOptions, HelpWinsOverWhatFollowsIt) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"a.pas", "--help", "--bogus"}}) {
        const ParseResult r = ParseOptions(args);
        EXPECT_TRUE(r.Ok()) << Show(args);
        EXPECT_TRUE(r.options.help) << Show(args);
    }
}

// --version also spares what comes before it from the final checks: -i without a FILE is bad usage
// by itself, yet "-i --version" is accepted.
TEST(CliOptions, VersionWinsOverWhatFollowsItAndHelpOverAVersionAfterIt) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-i", "--version"}, {"--version", "--bogus", "-i"}}) {
        const ParseResult r = ParseOptions(args);
        EXPECT_TRUE(r.Ok()) << Show(args) << r.error;
        EXPECT_TRUE(r.options.version) << Show(args);
        EXPECT_FALSE(r.options.help) << Show(args);
    }
    // The first of the two ends the parsing, so the version flag is never set.
    const ParseResult r = ParseOptions({"--help", "--version"});
    EXPECT_TRUE(r.options.help);
    EXPECT_FALSE(r.options.version);
}

TEST(CliOptions, VersionLineIsTheProgramNameAndTheProjectVersion) {
    // The expected number is read from the project's CMakeLists.txt, so a new version needs no
    // change here. LORVEN_SOURCE_DIR has to be defined by the build.
    const std::string version = ProjectVersion(std::string(LORVEN_SOURCE_DIR) + "/CMakeLists.txt");
    // Catches a version that could not be read here, rather than as a puzzling mismatch in the
    // line below.
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(VersionLine(), "lorvenfmt " + version + "\n");
}

// Being refused is not enough: a row could fail for some other reason than the one it is there
// for, so each also names a piece of the message it expects.
TEST(CliOptions, BadUsageIsRejectedWithItsReason) {
    struct BadCase {
        std::vector<std::string> args;
        std::string reason;  // part of the error text
    };
    // A wrong value is reported under the long name, as "-j 0" gives "--jobs takes a number", but
    // a missing value under the spelling typed, as in "-j needs a value". Values must match in
    // full and in case: 3x is no number and Modern no dialect. An empty value after "=" counts as
    // given and is then refused by the option's own rule. Of several --lines the message quotes
    // the wrong one, here x:4 and not 1:2.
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
        {{"--warnings=loud", "a.pas"}, "--warnings takes none, summary or all, not 'loud'"},
        {{"--warnings"}, "--warnings needs a value"},
        {{"-qq", "a.pas"}, "unknown option -qq"},
        {{"a.pas", "-C"}, "-C needs a value"},
        {{"--print-settings", "a.pas", "b.pas"}, "--print-settings takes one FILE"},
        {{"--print-settings", "--check", "a.pas"}, "only one of"},
        {{"--exclude"}, "--exclude needs a value"},
        {{"--files-from"}, "--files-from needs a value"},
        {{"--files-from="}, "--files-from needs a FILE"},
        {{"--files-from", "list", "-"}, "- (standard input) is no FILE with --files-from"},
        {{"--stdout", "--files-from", "list"}, "--stdout takes one FILE"},
        {{"--lines", "5:3"}, "--lines takes FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '5:3'"},
        {{"--lines=0:3"}, "--lines takes FIRST:LAST"},
        {{"--lines", "3", "a.pas"}, "--lines takes FIRST:LAST"},
        {{"--lines", "1:2", "--lines", "x:4"}, "not 'x:4'"},
        {{"--lines"}, "--lines needs a value"},
        {{"--lines", "1:2", "a.pas", "b.pas"}, "--lines takes one FILE"},
        {{"--stdin-filename", "x.pas", "a.pas"}, "--stdin-filename takes no FILE"},
        {{"--stdin-filename"}, "--stdin-filename needs a value"},
        {{"--lsp", "a.pas"}, "--lsp takes no FILE"},
        {{"--lsp", "--files-from", "list"}, "--lsp takes no FILE"},
        {{"--lsp", "--check"}, "--lsp takes no --stdout"},
        {{"--lines", "1:2", "--lsp"}, "--lsp takes no --stdout"},
        {{"--lsp", "--verbose"}, "--lsp takes no --stdout"},
        {{"--dialect", "delphi", "a.pas"}, "--dialect takes auto, classic or modern, not 'delphi'"},
        {{"--dialect=", "a.pas"}, "--dialect takes auto, classic or modern, not ''"},
        {{"--dialect=Modern", "a.pas"}, "not 'Modern'"},
        {{"a.pas", "--dialect"}, "--dialect needs a value"},
        {{"--layout", "modern", "a.pas"}, "--layout takes classic or standard, not 'modern'"},
        {{"--layout=", "a.pas"}, "--layout takes classic or standard, not ''"},
        {{"a.pas", "--layout"}, "--layout needs a value"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        EXPECT_FALSE(r.Ok()) << Show(c.args);
        // find gives npos when the reason is absent. The whole error is printed then, so a
        // reworded message is easy to tell from a wrong one.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << Show(c.args) << "gave: " << r.error;
    }
}

// Looks for the bare spelling anywhere in the text and says nothing about its description. The
// list is kept by hand: a new option needs an entry here as well as in the usage text.
TEST(CliOptions, UsageTextNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--stdout",
                               "--check",
                               "--diff",
                               "--in-place",
                               "--eol",
                               "--jobs",
                               "--settings",
                               "--dictionary",
                               "-q",
                               "--warnings",
                               "--help",
                               "-C",
                               "--no-config",
                               "--print-settings",
                               "--exclude",
                               "--files-from",
                               "--stdin-filename",
                               "--lines",
                               "--version",
                               "--lsp",
                               "--dialect",
                               "--layout",
                               "--verbose"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace lorven
