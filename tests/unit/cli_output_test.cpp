// The batch formatter's output pieces: unified diffs, the line a check
// names and the in-order writing of parallel outcomes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/file_job.h"
#include "cli/ordered_output.h"
#include "cli/unified_diff.h"
#include "support/line_diff.h"

namespace lorven {
namespace {

// CR, LF and CR LF each end a line, and CR LF counts as one end. No empty piece follows a final
// end: "a\n" gives one piece, "\n\n" gives two.
TEST(CliUnifiedDiff, SplitsAtEveryLineEndAndKeepsIt) {
    struct Case {
        std::string text;
        // These views look into string literals, so they stay valid for as long as the table is
        // used.
        std::vector<std::string_view> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a\n"}},
        {"a\r\nb\rc\nd", {"a\r\n", "b\r", "c\n", "d"}},
        {"\n\n", {"\n", "\n"}},
        {"a\r", {"a\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitKeepingLineEnds(c.text), c.lines) << "text: " << c.text;
}

// The result is wholly empty, without even the two header lines.
TEST(CliUnifiedDiff, EqualTextsGiveNoDiff) { EXPECT_EQ(UnifiedDiff("a.pas", "x\ny\n", "x\ny\n"), ""); }

TEST(CliUnifiedDiff, ChangedLineComesWithThreeLinesOfContext) {
    std::string before;
    std::string after;
    for (int i = 1; i <= 12; ++i) {
        before += std::to_string(i) + "\n";
        after += (i == 5 ? std::string("FIVE") : std::to_string(i)) + "\n";
    }
    EXPECT_EQ(UnifiedDiff("p.pas", before, after),
              "--- p.pas\t(source)\n"
              "+++ p.pas\t(formatted)\n"
              "@@ -2,7 +2,7 @@\n"
              " 2\n 3\n 4\n-5\n+FIVE\n 6\n 7\n 8\n");
}

// Lines compare with their ends, so nothing is common here and both deletions come before both
// insertions. A CR is printed as it stands, ahead of the LF that ends the diff's own line; the
// marker follows directly after the line that lacks an end.
TEST(CliUnifiedDiff, LineEndChangesAndAMissingLastLineEndAreShown) {
    EXPECT_EQ(UnifiedDiff("p.pas", "a\r\nb", "a\nb\n"),
              "--- p.pas\t(source)\n"
              "+++ p.pas\t(formatted)\n"
              "@@ -1,2 +1,2 @@\n"
              "-a\r\n-b\n\\ No newline at end of file\n+a\n+b\n");
}

// Lines "1" to "N", each ending in LF, with the lines in Changed written
// as "xN" instead.
std::string NumberedLines(int n, std::vector<int> changed = {}) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (std::find(changed.begin(), changed.end(), i) != changed.end() ? "x" : "") + std::to_string(i) + "\n";
    return text;
}

TEST(CliUnifiedDiff, EdgesOfTextsAndHunks) {
    struct Case {
        const char* what;
        // Only the hunks are listed; the loop below puts the two header lines in front.
        std::string before, after, hunks;
    };
    const std::vector<Case> cases = {
        {"empty source", "", "a\n", "@@ -0,0 +1,1 @@\n+a\n"},
        {"empty result", "a\nb\n", "", "@@ -1,2 +0,0 @@\n-a\n-b\n"},
        {"source lacks its last line end", "a\nb", "a\nb\n",
         "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        {"result lacks its last line end", "a\nb\n", "a\nc",
         "@@ -1,2 +1,2 @@\n a\n-b\n+c\n\\ No newline at end of file\n"},
        {"common last line without a line end", "x\na", "y\na",
         "@@ -1,2 +1,2 @@\n-x\n+y\n a\n\\ No newline at end of file\n"},
        {"CR-only line ends", "a\rb\rc\r", "a\rB\rc\r", "@@ -1,3 +1,3 @@\n a\r\n-b\r\n+B\r\n c\r\n"},
        {"change at the very start", NumberedLines(9), NumberedLines(9, {1}), "@@ -1,4 +1,4 @@\n-1\n+x1\n 2\n 3\n 4\n"},
        {"change at the very end", NumberedLines(9), NumberedLines(9, {9}), "@@ -6,4 +6,4 @@\n 6\n 7\n 8\n-9\n+x9\n"},
        {"seven common lines between changes: two hunks", NumberedLines(20), NumberedLines(20, {5, 13}),
         "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+x5\n 6\n 7\n 8\n"
         "@@ -10,7 +10,7 @@\n 10\n 11\n 12\n-13\n+x13\n 14\n 15\n 16\n"},
        {"six common lines between changes: one hunk", NumberedLines(20), NumberedLines(20, {5, 12}),
         "@@ -2,14 +2,14 @@\n 2\n 3\n 4\n-5\n+x5\n 6\n 7\n 8\n 9\n 10\n 11\n-12\n+x12\n 13\n 14\n 15\n"},
        {"lines inserted and deleted far apart", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", "a\nB\nb\nc\nd\ne\nf\ng\nh\nj\n",
         "@@ -1,4 +1,5 @@\n a\n+B\n b\n c\n d\n@@ -6,5 +7,4 @@\n f\n g\n h\n-i\n j\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnifiedDiff("p.pas", c.before, c.after), "--- p.pas\t(source)\n+++ p.pas\t(formatted)\n" + c.hunks)
            << c.what;
}

// The length of a longest common subsequence, by the textbook table.
size_t CommonLength(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Cell [i][j] holds the length for the tails a[i..] and b[j..]. The extra last row and column
    // stand for an empty tail and stay zero.
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // Runs backwards because each cell reads its neighbours at i + 1 and j + 1. The test comes
    // before the decrement, so the unsigned index reaches 0 and the loop then stops.
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            table[i][j] = a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
    return table[0][0];
}

// The lines a script keeps, in order: the same on both sides when the
// script turns one into the other.
std::vector<uint32_t> KeptLines(const std::vector<uint32_t>& lines, const std::vector<bool>& changed) {
    std::vector<uint32_t> kept;
    // The flags are indexed by line number without a check, so there must be at least one for each
    // line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!changed[i]) kept.push_back(lines[i]);
    return kept;
}

std::vector<uint32_t> RandomLines(std::minstd_rand& random, size_t count, uint32_t classes) {
    std::vector<uint32_t> lines(count);
    // The remainder needs at least one class; the fewer the classes, the more often a line
    // repeats.
    for (uint32_t& line : lines) line = static_cast<uint32_t>(random() % classes);
    return lines;
}

// Equal kept lines show that the script is valid. A kept count equal to the longest common
// subsequence shows that it is shortest, since deletions plus insertions come to a.size() +
// b.size() minus twice that count.
TEST(CliLineDiff, SmallScriptsAreShortest) {
    // The fixed seed repeats the same sequences on each run, so a reported round can be
    // reproduced.
    std::minstd_rand random(7);
    for (int round = 0; round < 2000; ++round) {
        // One to six classes, with lengths from 0 to 24 below, so empty sides and sides of
        // identical lines can occur.
        const uint32_t classes = 1 + static_cast<uint32_t>(random() % 6);
        const std::vector<uint32_t> a = RandomLines(random, random() % 25, classes);
        const std::vector<uint32_t> b = RandomLines(random, random() % 25, classes);
        const LineChanges changes = DiffLines(a, b);
        const std::vector<uint32_t> kept = KeptLines(a, changes.deleted);
        ASSERT_EQ(kept, KeptLines(b, changes.inserted)) << "round " << round;
        ASSERT_EQ(kept.size(), CommonLength(a, b)) << "round " << round;
    }
}

// Sequences far apart make the search give up on the middle snake and cut
// where it got furthest; the script must still turn one into the other.
TEST(CliLineDiff, CostlySearchesStillGiveAScript) {
    std::minstd_rand random(11);
    for (uint32_t classes : {40u, 400u}) {
        const std::vector<uint32_t> a = RandomLines(random, 12000, classes);
        const std::vector<uint32_t> b = RandomLines(random, 9000, classes);
        const LineChanges changes = DiffLines(a, b);
        // Only validity is checked: the table for the shortest length would need about 108 million
        // cells here.
        EXPECT_EQ(KeptLines(a, changes.deleted), KeptLines(b, changes.inserted)) << classes << " classes";
    }
}

// Reads back what was written to a temporary file's descriptor.
class CapturedFd {
public:
    CapturedFd() : file_(std::tmpfile()) {}
    ~CapturedFd() { std::fclose(file_); }
    // The descriptor still belongs to file_, which closes it in the destructor.
    int Fd() const { return fileno(file_); }
    // Reading to the end also leaves the shared file offset there, so a test can look at the text
    // between deliveries and later writes still land after it.
    std::string Text() const {
        std::string text;
        ::lseek(Fd(), 0, SEEK_SET);
        char buf[4096];
        for (ssize_t n; (n = ::read(Fd(), buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        return text;
    }

private:
    std::FILE* file_;
};

TEST(CliCheck, NamesTheFirstLineThatWouldChange) {
    struct Case {
        const char* source;
        const char* formatted;
        int64_t line;
    };
    const Case cases[] = {
        {"a\nb\nc\n", "a\nB\nc\n", 2},
        {"a\nb\nc\n", "A\nb\nc\n", 1},
        {"a\nb\nc", "a\nb\nC", 3},
        // A change of a line's end alone is a change of that line, whatever
        // the ends are.
        {"a\r\nb\r\n", "a\r\nb\n", 2},
        {"a\nb\n", "a\r\nb\r\n", 1},
        {"a\rb\r", "a\r\nb\r\n", 1},
        {"a\r\nb\r\n", "a\rb\r", 1},
        {"a\nb", "a\nb\n", 2},
        // Lines added or taken at the end: the first past the shorter text.
        {"a\nb\n", "a\nb\nc\n", 3},
        {"a\r\n\x1a", "a\r\n", 2},
        {"", "a\n", 1},
        {"a\n", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstDifferingLine(c.source, c.formatted), c.line) << c.source << " | " << c.formatted;
}

TEST(CliOrderedOutput, WritesOutcomesWholeInFileOrderWhateverOrderTheyEnd) {
    CapturedFd out;
    CapturedFd err;
    OrderedOutput output(3, out.Fd(), err.Fd());
    output.Deliver(2, {"c\n", "c:1: w\nc:2: w\n", false, true});
    EXPECT_EQ(out.Text(), "");  // waits for the files before it
    output.Deliver(0, {"a\n", "", false, false});
    EXPECT_EQ(out.Text(), "a\n");
    // Outcome 1 fills the gap, so this one call also releases outcome 2, held since the start. Its
    // warnings follow the error of file 1. The two flags come from different outcomes, and both
    // must show in the totals.
    output.Deliver(1, {"", "lorvenfmt: b: no such file\n", true, false});
    EXPECT_EQ(out.Text(), "a\nc\n");
    EXPECT_EQ(err.Text(), "lorvenfmt: b: no such file\nc:1: w\nc:2: w\n");
    EXPECT_TRUE(output.AnyFailed());
    EXPECT_TRUE(output.AnyDiffers());
}

TEST(CliOrderedOutput, ManyThreadsNeverInterleaveTheirOutput) {
    constexpr size_t kJobs = 200;
    CapturedFd out;
    CapturedFd err;
    OrderedOutput output(kJobs, out.Fd(), err.Fd());
    std::string expected;
    // Neighbouring jobs use different letters, so swapped or mixed lines would show up in the
    // comparison.
    for (size_t i = 0; i < kJobs; ++i) expected += std::string(100, static_cast<char>('A' + i % 26)) + "\n";
    std::vector<std::jthread> threads;
    // Thread t delivers t, t + 8, t + 16 and so on, 25 jobs each, so each index is delivered once.
    // The lambda copies t because the loop goes on changing it while the threads run.
    for (size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < kJobs; i += 8)
                output.Deliver(i, {std::string(100, static_cast<char>('A' + i % 26)) + "\n", "", false, false});
        });
    // Destroying a jthread joins it, so all deliveries are finished before the text is read.
    threads.clear();
    EXPECT_EQ(out.Text(), expected);
    EXPECT_FALSE(output.AnyFailed());
    EXPECT_FALSE(output.AnyDiffers());
}

}  // namespace
}  // namespace lorven
