// The walk of directory arguments and the ignore patterns it obeys: a table
// of patterns against paths, and a scratch tree walked as a call names it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/file_walk.h"
#include "cli/ignore_rules.h"
#include "support/string_utils.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

struct PatternCase {
    std::string lines;  // an ignore file's text
    std::string path;   // below the ignore file's directory
    bool isDirectory;
    IgnoreVerdict verdict;
};

TEST(IgnoreRules, PatternsMatchPathsAsIgnoreFilesDo) {
    constexpr auto I = IgnoreVerdict::ignored;
    constexpr auto N = IgnoreVerdict::included;
    constexpr auto U = IgnoreVerdict::unmatched;
    const std::vector<PatternCase> cases = {
        // A name without '/' matches at any depth; '*' never spans a '/'.
        {"*.pas", "x.pas", false, I},
        {"*.pas", "a/b/x.pas", false, I},
        {"*.pas", "x.pp", false, U},
        {"*.PAS", "x.pas", false, U},
        {"*", "a.pas", false, I},
        {"/a*", "ab", true, I},
        {"/a*", "ab/c.pas", false, U},
        {"*a*b.pas", "xayyb.pas", false, I},
        {"*a*b.pas", "xyb.pas", false, U},
        // A '/' at the start or in the middle anchors to the file's directory.
        {"/x.pas", "x.pas", false, I},
        {"/x.pas", "a/x.pas", false, U},
        {"a/x.pas", "a/x.pas", false, I},
        {"a/x.pas", "b/a/x.pas", false, U},
        // A trailing '/' matches directories only.
        {"gen/", "gen", true, I},
        {"gen/", "gen", false, U},
        {"gen/", "a/gen", true, I},
        // The last pattern that matches decides.
        {"*.pas\n!keep.pas", "keep.pas", false, N},
        {"!keep.pas\n*.pas", "keep.pas", false, I},
        {"*.pas\n!keep.pas", "other.pas", false, I},
        // '?', sets and ranges.
        {"?.pas", "a.pas", false, I},
        {"?.pas", "ab.pas", false, U},
        {"[a-c]*.pas", "b1.pas", false, I},
        {"[a-c]*.pas", "d.pas", false, U},
        {"[!a-c].pas", "d.pas", false, I},
        {"[^a-c].pas", "a.pas", false, U},
        {"[]x].pas", "].pas", false, I},
        {"[a", "[a", false, I},
        // "**" as a whole name: any number of directories.
        {"**/gen", "gen", true, I},
        {"**/gen", "a/b/gen", true, I},
        {"a/**/b.pas", "a/b.pas", false, I},
        {"a/**/b.pas", "a/x/y/b.pas", false, I},
        {"a/**/b.pas", "c/a/b.pas", false, U},
        {"a/**", "a", true, U},
        {"a/**", "a/x/y.pas", false, I},
        // Comments, blanks, escapes, a CR LF file.
        {"#x.pas", "#x.pas", false, U},
        {"\\#x.pas", "#x.pas", false, I},
        {"\\!x.pas", "!x.pas", false, I},
        {"\\*.pas", "a.pas", false, U},
        {"\\*.pas", "*.pas", false, I},
        {"x.pas   ", "x.pas", false, I},
        {"x.pas\\ ", "x.pas ", false, I},
        {"x.pas\\ ", "x.pas", false, U},
        {"x.pas\r\ny.pas\r\n", "y.pas", false, I},
        {"\n   \n/\n!\n", "x.pas", false, U},
    };
    for (const PatternCase& c : cases) {
        IgnoreRules rules;
        rules.AddText(c.lines);
        std::vector<std::string> path;
        for (std::string_view name : SplitAt(c.path, '/')) path.emplace_back(name);
        EXPECT_EQ(rules.Match(path, c.isDirectory), c.verdict)
            << "patterns [" << c.lines << "] path " << c.path << (c.isDirectory ? "/" : "");
    }
}

class FileWalkTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "lorven_walk_XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(fs::temp_directory_path().c_str()), 0);
        fs::remove_all(dir_);
    }

    static void Put(const std::string& name, const std::string& bytes = "x:=1;\n") {
        if (fs::path(name).has_parent_path()) fs::create_directories(fs::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // The tree every case walks: what is listed is marked "in".
    static void MakeTree() {
        Put("tree/.lorvenignore", "gen/\n*.inc\n!keep.inc\n/top.pas\n");
        Put("tree/top.pas");         // out: anchored at tree/
        Put("tree/A.PAS");           // in: the extension's case is ignored
        Put("tree/b.pp");            // in
        Put("tree/notes.txt");       // out: no Pascal extension
        Put("tree/.hidden.pas");     // in: only hidden directories are skipped
        Put("tree/.git/x.pas");      // out: hidden directory
        Put("tree/gen/g.pas");       // out: directory rule
        Put("tree/excluded/e.pas");  // out: --exclude excluded
        Put("tree/lib/top.pas");     // in: the anchored rule holds at tree/ only
        Put("tree/lib/gen.pas");     // in: gen/ is for directories
        Put("tree/lib/a.inc");       // out: *.inc
        Put("tree/lib/keep.inc");    // in: negated
        Put("tree/lib/sub/.lorvenignore", "!*.inc\nskip.pas\n");
        Put("tree/lib/sub/s.inc");                        // in: the deeper file re-includes
        Put("tree/lib/sub/skip.pas");                     // out
        Put("tree/lib/sub/z.dpk");                        // out: --exclude lib/sub/z.dpk
        Put("tree/lib/sub/y.dpr");                        // in
        fs::create_directory_symlink(".", "tree/loop");   // a loop: not entered
        fs::create_symlink("b.pp", "tree/link.pas");      // in: a link to a file
        fs::create_symlink("none", "tree/dangling.pas");  // out
    }

    static FileList List(std::vector<std::string> files, const std::string& filesFrom = {}) {
        Options options;
        options.files = std::move(files);
        options.excludes = {"excluded", "lib/sub/z.dpk"};
        options.filesFrom = filesFrom;
        return ListFiles(options);
    }

    std::string dir_;
};

TEST_F(FileWalkTest, ADirectoryGivesItsSourcesSortedWithIgnoreRulesAndExcludesApplied) {
    MakeTree();
    const FileList list = List({"tree/"});
    const std::vector<std::string> expected = {
        "tree/.hidden.pas",   "tree/A.PAS",         "tree/b.pp",        "tree/lib/gen.pas", "tree/lib/keep.inc",
        "tree/lib/sub/s.inc", "tree/lib/sub/y.dpr", "tree/lib/top.pas", "tree/link.pas",
    };
    EXPECT_EQ(list.files, expected);
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
}

TEST_F(FileWalkTest, NamedFilesAndListedPathsAreKeptWhateverTheRulesSay) {
    MakeTree();
    // A listed directory is walked as a directory argument is: the excludes
    // are paths below it, and the ignore files above it are not read.
    Put("list", "tree/lib/a.inc\n\ntree/lib/sub\ntree/.git/x.pas\n");
    const FileList list = List({"tree/top.pas", "tree/gen/g.pas", "missing.pas"}, "list");
    const std::vector<std::string> expected = {
        "tree/top.pas",       "tree/gen/g.pas",     "missing.pas",        "tree/lib/a.inc",
        "tree/lib/sub/s.inc", "tree/lib/sub/y.dpr", "tree/lib/sub/z.dpk", "tree/.git/x.pas",
    };
    EXPECT_EQ(list.files, expected);
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
}

TEST_F(FileWalkTest, WhatCannotBeReadIsReportedAndLeftOut) {
    Put("tree/a.pas");
    Put("tree/sealed/s.pas");
    fs::create_directory("tree/sealed/.lorvenignore");  // opens, and cannot be read
    const FileList list = List({"tree"}, "no-list");
    EXPECT_EQ(list.files, std::vector<std::string>{"tree/a.pas"});
    ASSERT_EQ(list.problems.size(), 2u);
    EXPECT_EQ(list.problems[0], "no-list: cannot read: No such file or directory");
    EXPECT_EQ(list.problems[1], "tree/sealed/.lorvenignore: cannot read: Is a directory");
}

}  // namespace
}  // namespace lorven
