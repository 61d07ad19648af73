// Tests of directory listings, name masks, path normalisation and shown file names.
#include "tv/directory_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ui/scratch_dir.h"

namespace lorven::tv::testing {
namespace {

// Turns a listing into text with one name per line and directories in brackets, so {"src", true}
// gives "[src]". A comparison then covers names, order and kind at once, and a failure prints
// readably.
std::string Show(const std::vector<DirEntry>& entries) {
    std::string s;
    for (const DirEntry& e : entries) s += (e.isDirectory ? "[" + e.name + "]" : e.name) + "\n";
    return s;
}

TEST(DirectoryMaskTest, MatchesWildcardsIgnoringCaseAcrossPatternLists) {
    // The mask is a list of patterns separated by semicolons, and a name matches when at least one
    // of them does.
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"demo.pas", "*.PAS", true},
        {"Demo.Pas", "*.PAS", true},
        {"DEMO.PAS", "*.pas", true},
        {"demo.pas.bak", "*.PAS", false},
        {"demopas", "*.PAS", false},
        {".pas", "*.pas", true},
        {"a.pas", "?.pas", true},
        {"ab.pas", "?.pas", false},
        {".pas", "?.pas", false},
        {"unit1.pp", "unit?.pp", true},
        {"unit.pp", "unit?.pp", false},
        {"x.pp", "*.PAS;*.PP", true},
        {"x.pas", "*.PAS;*.PP", true},
        {"x.inc", "*.PAS;*.PP", false},
        {"x.pp", ";;*.pp;", true},
        {"x.pp", "*.pas; *.pp ", true},  // blanks around a pattern do not count
        {"x.inc", "*.pas; *.pp ", false},
        {"name", " ; ", true},
        {"anything at all", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"name", "", true},
        {"name", ";", true},
        {"abcabd", "*abd", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
        {"a*b", "a*b", true},
        {"\xC3\xA9", "?", false},
        {"\xC3\xA9", "??", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << "name: '" << c.name << "' mask: '" << c.mask << "'";
    }
}

TEST(DirectoryMaskTest, FinishesOnAPathologicalMaskAgainstALongName) {
    // A matcher that tried every way of sharing the letters among the eleven stars would
    // practically never end on this name. The first check has no "b" to find, so every attempt
    // must fail; the second shows that the same mask still matches once the "b" is there.
    const std::string name(100000, 'a');
    EXPECT_FALSE(MatchesMask(name, "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(MatchesMask(name + "b", "*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(DirectoryMaskTest, SeesWildcardsOnlyForStarAndQuestionMark) {
    EXPECT_TRUE(HasWildcards("*.pas"));
    EXPECT_TRUE(HasWildcards("a?c"));
    EXPECT_FALSE(HasWildcards("/home/demo.pas"));
    EXPECT_FALSE(HasWildcards(""));
}

class DirectoryListingTest : public ::testing::Test {
protected:
    // Builds the same tree for each test: names differing only in case, a blank, a non-ASCII
    // letter, hidden entries, a directory whose name fits the file mask, and links to a directory,
    // to a file and to nothing. Alpha.pas and alpha.pas need a file system that tells case apart;
    // elsewhere they would be one file and the counts below would be off.
    void SetUp() override {
        for (const char* f : {"beta.PAS", "alpha.pas", "Alpha.pas", "GAMMA.pas", "my file.pas", "caf\xC3\xA9.pas",
                              "notes.txt", ".hidden.pas"}) {
            dir.File(f);
        }
        dir.File(longName);
        for (const char* d : {"src", "Docs", ".git", "zeta.pas"}) dir.Dir(d);
        // The first argument is what the link points to, the second the link's own name.
        dir.Link("src", "linkdir");
        dir.Link("nowhere", "dangling.pas");
        dir.Link("Alpha.pas", "alias.pas");
    }

    ScratchDir dir;
    // 200 bytes long, within the usual limit of 255 bytes for a file name.
    const std::string longName = std::string(196, 'n') + ".pas";
};

TEST_F(DirectoryListingTest, ListsParentThenDirectoriesThenMatchingFilesInOneFixedOrder) {
    // The mask applies to files, while directories are listed whatever their names. Within each
    // group the order ignores case, and names equal but for case fall back to byte order, which
    // puts "Alpha.pas" before "alpha.pas". A link to a directory counts as a directory, and a
    // broken link is still listed, as a file.
    const DirListing listing = ReadDirectory(dir.Path(), "*.pas");
    const std::vector<DirEntry> expected = {
        {"..", true},
        {"Docs", true},
        {"linkdir", true},
        {"src", true},
        {"zeta.pas", true},
        {"alias.pas", false},
        {"Alpha.pas", false},
        {"alpha.pas", false},
        {"beta.PAS", false},
        {"caf\xC3\xA9.pas", false},
        {"dangling.pas", false},
        {"GAMMA.pas", false},
        {"my file.pas", false},
        {longName, false},
    };
    EXPECT_TRUE(listing.readable);
    EXPECT_EQ(Show(listing.entries), Show(expected));
}

TEST_F(DirectoryListingTest, ListsEveryVisibleFileForAStarMask) {
    const DirListing listing = ReadDirectory(dir.Path(), "*");
    // One parent entry, four directories and ten files: seven visible plain ones, the long name
    // and two links. "notes.txt" comes last because "no" sorts after the long name's "nn".
    ASSERT_EQ(listing.entries.size(), 15u) << Show(listing.entries);
    EXPECT_EQ(listing.entries.back().name, "notes.txt");
}

TEST_F(DirectoryListingTest, ListsSubdirectoriesWithLinksAndWithoutHiddenOnes) {
    // Unlike ReadDirectory, this leaves out the parent entry, and it gives an empty list for a
    // directory that cannot be read.
    EXPECT_EQ(SubDirectories(dir.Path()), (std::vector<std::string>{"Docs", "linkdir", "src", "zeta.pas"}));
    EXPECT_TRUE(SubDirectories(dir.At("missing")).empty());
}

TEST_F(DirectoryListingTest, StatsFollowingLinksAndFailsOnBrokenOnes) {
    dir.File("sized.pas", "12345");
    // utimensat takes the access time first and the modification time second. Setting them to a
    // whole known second lets the check below compare exactly and not against the clock.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.At("sized.pas").c_str(), times, 0), 0);

    const auto sized = StatEntry(dir.At("sized.pas"));
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(sized->size, 5);
    EXPECT_EQ(sized->modified, 1000000000);
    EXPECT_FALSE(sized->isDirectory);

    const auto linked = StatEntry(dir.At("linkdir"));
    ASSERT_TRUE(linked.has_value());
    EXPECT_TRUE(linked->isDirectory);
    // Following the link finds no target, so there is no entry, even though a listing still shows
    // the link's name.
    EXPECT_FALSE(StatEntry(dir.At("dangling.pas")).has_value());
    EXPECT_FALSE(StatEntry(dir.At("missing")).has_value());

    EXPECT_TRUE(IsDirectory(dir.At("src")));
    EXPECT_TRUE(IsDirectory(dir.At("linkdir")));
    EXPECT_FALSE(IsDirectory(dir.At("alpha.pas")));
    EXPECT_FALSE(IsDirectory(dir.At("dangling.pas")));
}

TEST(DirectoryReadTest, GivesNoParentEntryAtTheRoot) {
    const DirListing listing = ReadDirectory("/", "*");
    EXPECT_TRUE(listing.readable);
    // What the root holds differs between machines, so the check is just that no parent entry
    // appears.
    for (const DirEntry& e : listing.entries) EXPECT_NE(e.name, "..");
}

TEST(DirectoryReadTest, ReportsAMissingDirectoryAsUnreadableWithOnlyTheParent) {
    ScratchDir dir;
    const DirListing listing = ReadDirectory(dir.At("missing"), "*");
    EXPECT_FALSE(listing.readable);
    // The parent entry stays even when nothing could be read, which leaves a way up out of the
    // directory.
    EXPECT_EQ(Show(listing.entries), Show({{"..", true}}));
}

TEST(DirectoryReadTest, ReportsADirectoryWithoutReadPermissionAsUnreadable) {
    // Permission bits do not stop root from reading, so the directory would turn out readable and
    // the test would fail for the wrong reason.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
    ScratchDir dir;
    dir.Dir("locked");
    dir.File("locked/inside.pas");
    ASSERT_EQ(chmod(dir.At("locked").c_str(), 0), 0);
    const DirListing listing = ReadDirectory(dir.At("locked"), "*");
    // The permissions come back before the checks, so the directory is accessible again whatever
    // they find.
    chmod(dir.At("locked").c_str(), 0755);
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(Show(listing.entries), Show({{"..", true}}));
    EXPECT_TRUE(SubDirectories(dir.At("locked")).empty());
}

TEST(DirectoryReadTest, ReadsFiftyThousandFilesInOrder) {
    ScratchDir dir;
    constexpr int count = 50000;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // Five digits with leading zeros make the order by name the same as the order by number;
        // unpadded, "f10" would come before "f2".
        std::snprintf(name, sizeof name, "f%05d", i);
        const int fd = open(dir.At(name).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << name;
        // Closing each file at once keeps the loop from running into the limit on open
        // descriptors.
        close(fd);
    }
    const DirListing listing = ReadDirectory(dir.Path(), "*");
    // The extra entry is the parent at index 0, so the first file stands at index 1.
    ASSERT_EQ(listing.entries.size(), static_cast<size_t>(count) + 1);
    EXPECT_EQ(listing.entries[1].name, "f00000");
    EXPECT_EQ(listing.entries.back().name, "f49999");
}

TEST(DirectoryPathTest, NormalizesAgainstTheBaseLikeAShellCd) {
    struct Case {
        const char* path;
        const char* base;
        const char* normalized;
    };
    // A relative path is appended to the base, then empty and "." parts are dropped and ".."
    // removes the part before it, stopping at the root. "a/../../b" on /home/me becomes
    // /home/me/a/../../b: the first ".." removes a, the second me, which leaves /home/b. "..." is
    // an ordinary name, and "~" means the home directory only as the whole first part.
    const Case cases[] = {
        {"/a/b/../c", "/x", "/a/c"},
        {"/..", "/x", "/"},
        {"/../../a", "/x", "/a"},
        {"/", "/x", "/"},
        {"//a///b//", "/x", "/a/b"},
        {"/a/./b/.", "/x", "/a/b"},
        {"src", "/home/me", "/home/me/src"},
        {"src/", "/", "/src"},
        {"..", "/home/me", "/home"},
        {"../..", "/home/me", "/"},
        {"../../..", "/home/me", "/"},
        {".", "/home/me/", "/home/me"},
        {"", "/home/me", "/home/me"},
        {"a/../../b", "/home/me", "/home/b"},
        {"...", "/x", "/x/..."},
        {"~", "/x", "/home/tester"},
        {"~/src/..", "/x", "/home/tester"},
        {"~other", "/x", "/x/~other"},
        {"a/~", "/x", "/x/a/~"},
    };
    const char* saved = std::getenv("HOME");
    // The value is copied before HOME changes, because setenv may invalidate the pointer getenv
    // returned. From here on the pointer is used just to tell whether HOME was set at all.
    const std::string oldHome = saved != nullptr ? saved : "";
    // The trailing slash is deliberate: the expected results show it removed from the expanded
    // path.
    setenv("HOME", "/home/tester/", 1);
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizePath(c.path, c.base), c.normalized) << "path: '" << c.path << "' base: '" << c.base << "'";
    }
    // A home that is not an absolute path cannot stand for "~", so the tilde is kept as a plain
    // name under the base. An unset HOME gives the same result.
    setenv("HOME", "relative", 1);
    EXPECT_EQ(NormalizePath("~/a", "/x"), "/x/~/a");
    unsetenv("HOME");
    EXPECT_EQ(NormalizePath("~", "/x"), "/x/~");
    if (saved != nullptr) setenv("HOME", oldHome.c_str(), 1);
}

TEST(DirectoryPathTest, JoinsWithExactlyOneSlash) {
    EXPECT_EQ(JoinPath("/", "etc"), "/etc");
    EXPECT_EQ(JoinPath("/home/me", "a b.pas"), "/home/me/a b.pas");
    // Joining does not normalise, so ".." remains in the result, and a base that already ends in a
    // slash gets no second one.
    EXPECT_EQ(JoinPath("/home/me/", ".."), "/home/me/..");
}

TEST(DirectoryPathTest, ReportsTheCurrentDirectoryAbsoluteWithoutTrailingSlash) {
    ScratchDir dir;
    // The current directory belongs to the whole process, so it is put back for the tests that run
    // after this one.
    const fs::path saved = fs::current_path();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    const std::string inside = CurrentDirectory();
    ASSERT_EQ(chdir("/"), 0);
    const std::string atRoot = CurrentDirectory();
    fs::current_path(saved);
    EXPECT_EQ(inside, dir.Path());
    EXPECT_EQ(atRoot, "/");
}

// A shown name without '?' comes back to the name; one with '?' lost bytes,
// so it may not stand in for the name.
TEST(DirectoryDisplayNameTest, ShowsOnlyCodePage437BytesAndNoControlsAndComesBackWhenExact) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"demo file.pas", "demo file.pas"},
        {"caf\xC3\xA9.pas", "caf\x82.pas"},
        {"\xC3\x9C"
         "ber",
         "\x9A"
         "ber"},
        {"\xE2\x96\x91", "\xB0"},  // light shade
        {"a\x01"
         "b\x1B"
         "c\x7F",
         "a?b?c?"},                     // control bytes
        {"caf\xE9.pas", "caf?.pas"},    // Latin-1, not UTF-8
        {"\x80x", "?x"},                // stray continuation byte
        {"\xC3", "?"},                  // truncated at the end
        {"\xC0\xAF", "??"},             // overlong '/'
        {"\xED\xA0\x80", "???"},        // surrogate
        {"\xF4\x90\x80\x80", "????"},   // beyond U+10FFFF
        {"\xE4\xB8\xAD.pas", "?.pas"},  // CJK, not in code page 437
        {"\xF0\x9F\x98\x80", "?"},      // emoji
    };
    for (const Case& c : cases) {
        const std::string name(c.name);
        EXPECT_EQ(DisplayName(name), c.shown) << "name: " << ::testing::PrintToString(name);
        const bool exact = std::string_view(c.shown).find('?') == std::string_view::npos;
        // The exact form is empty as soon as one character was lost, so a caller can tell a
        // faithful name from one fit just for showing.
        EXPECT_EQ(ExactDisplayName(name), exact ? c.shown : "") << "name: " << ::testing::PrintToString(name);
        if (exact) {
            // The way back is checked for exact names alone: "caf\x82.pas" returns to its UTF-8
            // spelling, while a question mark could stand for many different bytes.
            EXPECT_EQ(NameFromDisplay(c.shown), name) << "name: " << ::testing::PrintToString(name);
        }
    }
}

}  // namespace
}  // namespace lorven::tv::testing
