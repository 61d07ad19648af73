// The one line reader of the program and the line writer.
#include "platform/text_file.h"

#include <gtest/gtest.h>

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
        {"a\x1a" "b\r\n", {"a"}},
        {"a\r\n\x1a" "junk", {"a"}},
        {"\x1a", {""}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
    };
    for (const auto& [bytes, want] : cases) EXPECT_EQ(LinesOf(bytes), want) << testing::PrintToString(bytes);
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
