// The batch formatter's output pieces: unified diffs, backup names and the
// in-order writing of parallel outcomes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cli/file_job.h"
#include "cli/ordered_output.h"
#include "cli/unified_diff.h"

namespace lorven {
namespace {

TEST(CliUnifiedDiff, SplitsAtEveryLineEndAndKeepsIt) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a\n"}},
        {"a\r\nb\rc\nd", {"a\r\n", "b\r", "c\n", "d"}},
        {"\n\n", {"\n", "\n"}},
        {"a\r", {"a\r"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitKeepingLineEnds(c.text), c.lines) << "text: " << c.text;
}

TEST(CliUnifiedDiff, EqualTextsGiveNoDiff) {
    EXPECT_EQ(UnifiedDiff("a.pas", "x\ny\n", "x\ny\n"), "");
}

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

TEST(CliUnifiedDiff, LineEndChangesAndAMissingLastLineEndAreShown) {
    EXPECT_EQ(UnifiedDiff("p.pas", "a\r\nb", "a\nb\n"),
              "--- p.pas\t(source)\n"
              "+++ p.pas\t(formatted)\n"
              "@@ -1,2 +1,2 @@\n"
              "-a\r\n-b\n\\ No newline at end of file\n+a\n+b\n");
}

TEST(CliBackupName, ReplacesTheExtensionOfTheFileNamePartOnly) {
    struct Case {
        const char* source;
        const char* backup;
    };
    const Case cases[] = {
        {"a.pas", "a.LVB"},
        {"dir/prog.PAS", "dir/prog.LVB"},
        {"a.b.pas", "a.b.LVB"},
        {"noext", "noext.LVB"},
        {"dir.d/noext", "dir.d/noext.LVB"},
        {"./.hidden", "./.LVB"},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupName(c.source, ".LVB"), c.backup) << c.source;
}

// Reads back what was written to a temporary file's descriptor.
class CapturedFd {
public:
    CapturedFd() : file_(std::tmpfile()) {}
    ~CapturedFd() { std::fclose(file_); }
    int Fd() const { return fileno(file_); }
    std::string Text() const {
        std::string text;
        ::lseek(Fd(), 0, SEEK_SET);
        char buf[4096];
        for (ssize_t n; (n = ::read(Fd(), buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        return text;
    }

private:
    std::FILE* file_;
};

TEST(CliOrderedOutput, WritesOutcomesWholeInFileOrderWhateverOrderTheyEnd) {
    CapturedFd out;
    CapturedFd err;
    OrderedOutput output(3, out.Fd(), err.Fd());
    output.Deliver(2, {"c\n", "c:1: w\nc:2: w\n", false, true});
    EXPECT_EQ(out.Text(), "");  // waits for the files before it
    output.Deliver(0, {"a\n", "", false, false});
    EXPECT_EQ(out.Text(), "a\n");
    output.Deliver(1, {"", "lorvenfmt: b: File not found.\n", true, false});
    EXPECT_EQ(out.Text(), "a\nc\n");
    EXPECT_EQ(err.Text(), "lorvenfmt: b: File not found.\nc:1: w\nc:2: w\n");
    EXPECT_TRUE(output.AnyFailed());
    EXPECT_TRUE(output.AnyDiffers());
}

TEST(CliOrderedOutput, ManyThreadsNeverInterleaveTheirOutput) {
    constexpr size_t kJobs = 200;
    CapturedFd out;
    CapturedFd err;
    OrderedOutput output(kJobs, out.Fd(), err.Fd());
    std::string expected;
    for (size_t i = 0; i < kJobs; ++i) expected += std::string(100, static_cast<char>('A' + i % 26)) + "\n";
    std::vector<std::jthread> threads;
    for (size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < kJobs; i += 8)
                output.Deliver(i, {std::string(100, static_cast<char>('A' + i % 26)) + "\n", "", false,
                                   false});
        });
    threads.clear();
    EXPECT_EQ(out.Text(), expected);
    EXPECT_FALSE(output.AnyFailed());
    EXPECT_FALSE(output.AnyDiffers());
}

}  // namespace
}  // namespace lorven
