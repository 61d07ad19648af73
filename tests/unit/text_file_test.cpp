// The one line reader of the program and the line writer.
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace lorven {
namespace {

std::vector<std::string> LinesOf(LineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesOf(std::string_view bytes) {
    LineReader reader;
    reader.OpenMemory(bytes);
    return LinesOf(reader);
}

using Lines = std::vector<std::string>;

TEST(LineReader, EndsLinesAtCrCrLfAndLoneLfAndStopsAtCtrlZ) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r", {"a", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\x1a", {"a"}},
        {"a\r\n\x1a\x1a", {"a"}},
        {"\x1a", {""}},
    };
    for (const auto& [bytes, want] : cases) EXPECT_EQ(LinesOf(bytes), want) << testing::PrintToString(bytes);
}

TEST(LineReader, StopsAtBytesNoTextFileHolds) {
    struct Case {
        std::string bytes;
        Lines lines;  // read before the stop
        TextProblem problem;
        int64_t line;
    };
    const Case cases[] = {
        {"a\x1a"
         "b\r\n",
         {},
         TextProblem::textAfterCtrlZ,
         1},
        {"a\r\n\x1a"
         "junk",
         {"a"},
         TextProblem::textAfterCtrlZ,
         2},
        {"a\r\n\x1a\x1a\r\n", {"a"}, TextProblem::textAfterCtrlZ, 2},
        {std::string("a\r\nb\0c", 6), {"a"}, TextProblem::nulByte, 2},
        {std::string("\0", 1), {}, TextProblem::nulByte, 1},
        {"\xFF\xFE"
         "a",
         {},
         TextProblem::utf16Mark,
         1},
        {"\xFE\xFF", {}, TextProblem::utf16Mark, 1},
        {"\xFFx\xFE", {"\xFFx\xFE"}, TextProblem::none, 0},
    };
    for (const Case& c : cases) {
        LineReader reader;
        reader.OpenMemory(c.bytes);
        EXPECT_EQ(LinesOf(reader), c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(reader.Problem(), c.problem) << testing::PrintToString(c.bytes);
        EXPECT_EQ(reader.ProblemLine(), c.line) << testing::PrintToString(c.bytes);
    }
}

TEST(LineReader, ToldWhetherAnotherLineFollows) {
    LineReader reader;
    reader.OpenMemory("a\r\nb\r\n");
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_FALSE(reader.AtEnd());
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(LineReader, RemembersTheFirstLineEnd) {
    const std::pair<std::string, LineEnd> cases[] = {
        {"a\nb\r\n", LineEnd::lf}, {"a\r\nb\n", LineEnd::crlf}, {"a\rb", LineEnd::cr}, {"a", LineEnd::none}};
    for (const auto& [bytes, want] : cases) {
        LineReader reader;
        reader.OpenMemory(bytes);
        std::string line;
        reader.ReadLine(line);
        EXPECT_EQ(reader.FirstLineEnd(), want) << testing::PrintToString(bytes);
    }
}

using LinesWithEnds = std::vector<std::pair<std::string, LineEnd>>;

LinesWithEnds LinesWithEndsOf(LineReader& reader) {
    LinesWithEnds lines;
    std::string line;
    LineEnd end = LineEnd::crlf;
    while (reader.ReadLine(line, end)) lines.emplace_back(line, end);
    return lines;
}

TEST(LineReader, TellsEachLinesOwnEnd) {
    using E = LineEnd;
    const std::pair<std::string, LinesWithEnds> cases[] = {
        {"", {{"", E::none}}},
        {"a", {{"a", E::none}}},
        {"a\r\nb\nc\rd", {{"a", E::crlf}, {"b", E::lf}, {"c", E::cr}, {"d", E::none}}},
        {"a\n\r\n", {{"a", E::lf}, {"", E::crlf}}},
        {"a\r\r\n", {{"a", E::cr}, {"", E::crlf}}},
        {"a\n\x1a", {{"a", E::lf}}},
        {"a\x1a", {{"a", E::none}}},
    };
    for (const auto& [bytes, want] : cases) {
        LineReader reader;
        reader.OpenMemory(bytes);
        EXPECT_EQ(LinesWithEndsOf(reader), want) << testing::PrintToString(bytes);
    }
}

TEST(LineReader, TellsACrLfSplitAcrossReadBuffersAfterTheFirstLine) {
    // The CR is the last byte of the first read, the LF the first of the next.
    const std::string path = testing::TempDir() + "lorven_reader_ends_test.txt";
    const std::string longLine(131069, 'x');
    {
        std::ofstream out(path, std::ios::binary);
        out << "a\n" << longLine << "\r\nb\rc";
    }
    LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    const LinesWithEnds want = {
        {"a", LineEnd::lf}, {longLine, LineEnd::crlf}, {"b", LineEnd::cr}, {"c", LineEnd::none}};
    EXPECT_EQ(LinesWithEndsOf(reader), want);
    std::filesystem::remove(path);
}

// A file, read through the padded buffer where most lines are taken by
// a quick path, gives the lines and the stop that the same bytes give
// from memory: every kind of line end after a first line, a CR as the
// last byte of a read, a NUL, a Ctrl-Z with and without text after it,
// the bytes 0x10 and 0x1D that the quick path's search takes for line
// ends at first, lines longer and shorter than the one before.
TEST(LineReader, ReadsAFileAsItReadsTheSameBytesInMemory) {
    const std::string atEdge(131071 - 3, 'x');  // after "a\r\n": its CR ends the first read
    const std::string cases[] = {
        "a\r\nb\nc\rd\r\n\ne\r\rf",
        "a\nb\x10"
        "c\r\na line longer than sixteen\x1d bytes\nshort\n\x10\n\x1d\rlast",
        "a\nb\r\n\x1a",
        "a\nb\x1a\x1a",
        "a\nb\x1a c\n",
        std::string("a\nb\nc\0d\n", 9),
        "a\r\n" + atEdge + "\r\ny\r\n",
        "a\r\n" + atEdge + "\rz\r",
        "a\r\n" + atEdge + "\r",
    };
    const std::string path = testing::TempDir() + "lorven_reader_same_test.txt";
    for (const std::string& bytes : cases) {
        std::ofstream(path, std::ios::binary) << bytes;
        LineReader file, memory;
        ASSERT_TRUE(file.Open(path));
        memory.OpenMemory(bytes);
        const std::string shown = testing::PrintToString(bytes.substr(0, 12));
        EXPECT_EQ(LinesOf(file), LinesOf(memory)) << shown;
        EXPECT_EQ(file.Problem(), memory.Problem()) << shown;
        EXPECT_EQ(file.ProblemLine(), memory.ProblemLine()) << shown;
    }
    std::filesystem::remove(path);
}

TEST(LineReader, KeepsCrLfTogetherAcrossReadBuffersAndLongLinesWhole) {
    // A CR as the last byte of one read and its LF first in the next, and a
    // line far longer than the read buffer.
    const std::string path = testing::TempDir() + "lorven_reader_test.txt";
    std::string bytes(131071, 'x');
    bytes += "\r\n";
    bytes += std::string(300000, 'y') + "\r\nz";
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    const Lines lines = LinesOf(reader);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 131071u);
    EXPECT_EQ(lines[1], std::string(300000, 'y'));
    EXPECT_EQ(lines[2], "z");
    std::filesystem::remove(path);
}

TEST(LineReader, LooksAtEveryByteAfterACtrlZAcrossReadBuffers) {
    // Ctrl-Z padding far longer than one read, then text; a UTF-16 mark in
    // the first read of a file; a FIFO refused without waiting for a writer.
    const std::string path = testing::TempDir() + "lorven_reader_ctrlz.txt";
    for (const auto& [tail, problem] : {std::pair{std::string(""), TextProblem::none},
                                        std::pair{std::string("notes"), TextProblem::textAfterCtrlZ}}) {
        std::ofstream(path, std::ios::binary) << "a\r\n" << std::string(300000, '\x1a') << tail;
        LineReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(LinesOf(reader), Lines{"a"});
        EXPECT_EQ(reader.Problem(), problem) << tail;
    }
    std::ofstream(path, std::ios::binary) << "\xFF\xFE" << std::string(200000, 'a');
    LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(LinesOf(reader), Lines{});
    EXPECT_EQ(reader.Problem(), TextProblem::utf16Mark);
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(reader.Open(path));
    EXPECT_EQ(reader.Problem(), TextProblem::notRegular);
    std::filesystem::remove(path);
}

// The quick look before a run finds a NUL or a Ctrl-Z wherever it stands:
// in any of the blocks it looks at together, in the bytes after the last
// whole one, or in a later read; a file with neither is surely text.
TEST(SurelyText, FindsANulOrCtrlZAnywhereInTheFile) {
    const std::string path = testing::TempDir() + "lorven_surely_text.txt";
    const auto surely = [&path](const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return SurelyText(path);
    };
    const std::string text(300000, 'a');
    EXPECT_TRUE(surely(text));
    for (const char bad : {'\0', '\x1a'}) {
        for (const size_t at : {size_t{0}, size_t{15}, size_t{16}, size_t{47}, size_t{63}, size_t{64}, size_t{130},
                                size_t{131071}, size_t{131072}, size_t{299999}}) {
            std::string bytes = text;
            bytes[at] = bad;
            EXPECT_FALSE(surely(bytes)) << int{bad} << " at " << at;
        }
    }
    EXPECT_FALSE(surely("\xFE\xFF" + text));
    std::filesystem::remove(path);
}

namespace fs = std::filesystem;

// Rewound after part of a read, a reader gives every line again with its
// end, the first line's end and the problem anew.
TEST(LineReader, RewoundReadsTheSameLinesAgainFromMemoryAFileOrADescriptor) {
    // Longer than a read buffer, with a CR LF across its edge.
    std::string bytes = "first\r\n" + std::string((1 << 17) - 8, 'x') + "\r\nlast";
    const fs::path path = fs::path(testing::TempDir()) / ("lorven_rewind_" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << "skipped\n" << bytes;
    auto check = [&](LineReader& reader, const char* how) {
        ASSERT_TRUE(reader.CanRewind()) << how;
        const LinesWithEnds all = LinesWithEndsOf(reader);
        ASSERT_EQ(all.size(), 3u) << how;
        ASSERT_TRUE(reader.Rewind()) << how;
        EXPECT_EQ(LinesWithEndsOf(reader), all) << how;
        ASSERT_TRUE(reader.Rewind()) << how;
        std::string line;
        ASSERT_TRUE(reader.ReadLine(line));
        ASSERT_TRUE(reader.Rewind()) << how;
        EXPECT_EQ(LinesOf(reader), (Lines{"first", all[1].first, "last"})) << how;
        EXPECT_EQ(reader.FirstLineEnd(), LineEnd::crlf) << how;
    };
    LineReader memory;
    memory.OpenMemory(bytes);
    check(memory, "memory");
    LineReader file;
    ASSERT_TRUE(file.Open(path.string()));
    std::string skipped;
    ASSERT_TRUE(file.ReadLine(skipped));
    ASSERT_TRUE(file.Rewind());
    ASSERT_TRUE(file.ReadLine(skipped));
    EXPECT_EQ(skipped, "skipped");
    // A descriptor is rewound to where the reader began on it.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 8, SEEK_SET), 8);
    LineReader descriptor;
    descriptor.OpenDescriptor(fd);
    check(descriptor, "descriptor");
    ::close(fd);
    fs::remove(path);

    const std::string refused("a\nb\0", 5);
    LineReader stopped;
    stopped.OpenMemory(refused);
    EXPECT_EQ(LinesOf(stopped), Lines{"a"});
    ASSERT_TRUE(stopped.Rewind());
    EXPECT_EQ(stopped.Problem(), TextProblem::none);
    EXPECT_EQ(LinesOf(stopped), Lines{"a"});
    EXPECT_EQ(stopped.Problem(), TextProblem::nulByte);
}

TEST(LineReader, APipeCannotBeRewound) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "a\n", 2), 2);
    ::close(fds[1]);
    LineReader reader;
    reader.OpenDescriptor(fds[0]);
    EXPECT_FALSE(reader.CanRewind());
    EXPECT_EQ(LinesOf(reader), Lines{"a"});
    EXPECT_FALSE(reader.Rewind());
    EXPECT_FALSE(reader.Failed());
    ::close(fds[0]);
}

TEST(LineWriter, NeverBeginsAFileWithAUtf16Mark) {
    for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
        std::string out;
        LineWriter writer;
        writer.OpenMemory(&out);
        writer.WriteLine(mark + "x");
        writer.WriteLine(mark);  // later lines are as they are
        EXPECT_TRUE(writer.Close());
        EXPECT_EQ(out, " " + mark + "x\r\n" + mark + "\r\n");
        LineReader reader;
        reader.OpenMemory(out);
        EXPECT_EQ(LinesOf(reader).size(), 2u);
    }
}

// A file written through a descriptor, where most lines go straight into
// the buffer, holds the bytes the same writes give in memory, where every
// line goes piece by piece: the first line's mark, indentation of every
// width, each line end, lines past the buffer's end.
TEST(LineWriter, WritesADescriptorAsItWritesMemory) {
    const auto writeAll = [](LineWriter& writer) {
        writer.WriteLine("\xFF\xFE first");
        for (int i = 0; i < 30000; ++i) {
            if (i % 1000 == 0) writer.SetLineEnd(i % 3000 == 0 ? "\n" : i % 3000 == 1000 ? "\r" : "\r\n");
            writer.WriteLine(std::string(static_cast<size_t>(i % 7), static_cast<char>('a' + i % 26)),
                             static_cast<size_t>(i % 71));
        }
        // Texts of every length up to past two blocks, no byte like another,
        // so that a piece copied to the wrong place shows.
        const std::string_view distinct = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
        for (size_t n = 0; n <= distinct.size(); ++n) writer.WriteLine(distinct.substr(0, n), n % 3);
        writer.WriteRaw("raw");
        writer.WriteLine("", 0);
    };
    std::string want;
    LineWriter memory;
    memory.OpenMemory(&want);
    writeAll(memory);
    ASSERT_TRUE(memory.Close());
    const std::string path = testing::TempDir() + "lorven_writer_test.txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    LineWriter file;
    file.OpenDescriptor(fd);
    writeAll(file);
    EXPECT_TRUE(file.Close());
    ::close(fd);
    std::ifstream in(path, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(got.size(), 1u << 17) << "lines past the buffer's end";
    EXPECT_TRUE(got == want) << "the file differs from memory";
    EXPECT_TRUE(got.starts_with(" \xFF\xFE first\r\n"));
    std::filesystem::remove(path);
}

TEST(LineWriter, EndsEveryLineWithTheChosenEnd) {
    std::string out;
    LineWriter writer;
    writer.OpenMemory(&out);
    writer.WriteLine("a");
    writer.SetLineEnd("\n");
    writer.WriteLine("");
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(out, "a\r\n\n");
}

}  // namespace
}  // namespace lorven
