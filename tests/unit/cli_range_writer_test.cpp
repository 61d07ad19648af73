// Formatting line ranges (--lines): the whole source is read for context,
// only the lines in the ranges change, every other line comes out byte
// for byte; separator lines the run drops and writes follow the range
// writer's rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/range_writer.h"
#include "settings/settings.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

using Ranges = std::vector<LineRange>;

std::string FormatRanges(const Settings& settings, std::string_view source, const Ranges& ranges,
                         LineEndMode eol = LineEndMode::keep) {
    RangeWriter writer(ranges);
    return FormatInMemory(settings, source, eol, &writer).target;
}

std::string FormatRanges(std::string_view source, const Ranges& ranges, LineEndMode eol = LineEndMode::keep) {
    return FormatRanges(Settings{}, source, ranges, eol);
}

// The lines of Bytes, each with its own end (CR, LF or CR LF); no line
// follows a final end.
std::vector<std::string> LinesWithEnds(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.emplace_back(bytes.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string Show(const Ranges& ranges) {
    std::string s;
    for (const LineRange& r : ranges) s += std::to_string(r.first) + ":" + std::to_string(r.last) + " ";
    return s;
}

TEST(LineRanges, ParsesFirstColonLastAndRejectsTheRest) {
    EXPECT_EQ(ParseLineRange("1:1"), (LineRange{1, 1}));
    EXPECT_EQ(ParseLineRange("3:12"), (LineRange{3, 12}));
    EXPECT_EQ(ParseLineRange("5:9223372036854775807"), (LineRange{5, INT64_MAX}));
    for (const char* bad : {"", "3", "3:", ":3", "0:3", "4:3", "-1:3", "1:-3", "a:b", "1:2:3", " 1:2", "1:2 ", "+1:2",
                            "1:99999999999999999999"})
        EXPECT_FALSE(ParseLineRange(bad)) << bad;
}

TEST(LineRanges, OverlappingTouchingAndUnorderedRangesAreOneSet) {
    LineRangeSet set({{10, 12}, {3, 4}, {5, 5}, {11, 20}, {30, 30}});
    std::string inside;
    for (int64_t line = 1; line <= 32; ++line) inside += set.Contains(line) ? '#' : '.';
    EXPECT_EQ(inside, "..###....###########.........#..");
}

// program demo; begin writeln(1+2); if a=b then c:=d; end. as one line
// each, formatted whole:
//   program Demo; |   begin |      Writeln(1 + 2); |      if A = B then |      C := D; |   end.
TEST(RangeWriter, OnlyTheLinesInTheRangesChange) {
    const std::string lf = "program demo;\nbegin\nwriteln(1+2);\nif a=b then\nc:=d;\nend.\n";
    struct Case {
        const char* what;
        std::string source;
        Ranges ranges;
        std::string want;
    };
    const Case cases[] = {
        {"the first line", lf, {{1, 1}}, "program Demo;\nbegin\nwriteln(1+2);\nif a=b then\nc:=d;\nend.\n"},
        {"the last line", lf, {{6, 6}}, "program demo;\nbegin\nwriteln(1+2);\nif a=b then\nc:=d;\n   end.\n"},
        {"a line inside takes the nesting computed from line 1",
         lf,
         {{5, 5}},
         "program demo;\nbegin\nwriteln(1+2);\nif a=b then\n      C := D;\nend.\n"},
        {"a range past the end",
         lf,
         {{5, 99}},
         "program demo;\nbegin\nwriteln(1+2);\nif a=b then\n      C := D;\n   end.\n"},
        {"a range wholly past the end", lf, {{7, 9}}, lf},
        {"two touching ranges",
         lf,
         {{2, 3}, {4, 4}},
         "program demo;\n   begin\n      Writeln(1 + 2);\n      if A = B then\nc:=d;\nend.\n"},
        {"overlapping ranges given twice",
         lf,
         {{3, 4}, {2, 3}, {3, 3}},
         "program demo;\n   begin\n      Writeln(1 + 2);\n      if A = B then\nc:=d;\nend.\n"},
        {"CR LF lines",
         "program demo;\r\nbegin\r\nwriteln(1+2);\r\nend.\r\n",
         {{3, 3}},
         "program demo;\r\nbegin\r\n      Writeln(1 + 2);\r\nend.\r\n"},
        {"CR lines",
         "program demo;\rbegin\rwriteln(1+2);\rend.\r",
         {{2, 2}},
         "program demo;\r   begin\rwriteln(1+2);\rend.\r"},
        {"lines outside keep their own ends, lines inside take the run's",
         "program demo;\r\nbegin\nwriteln(1+2);\rif a=b then\nend.",
         {{3, 3}},
         "program demo;\r\nbegin\n      Writeln(1 + 2);\r\nif a=b then\nend."},
        {"a final line without end outside the ranges", "begin\nx:=1;\nend.", {{2, 2}}, "begin\n      X := 1;\nend."},
        {"a final line without end inside the ranges", "begin\nx:=1;\nend.", {{3, 3}}, "begin\nx:=1;\n   end.\n"},
        {"an empty file", "", {{1, 1}}, ""},
        {"one line of blanks, which a whole run empties", "  \n", {{1, 1}}, "\n"},
        {"a byte-order mark before a first line outside the ranges",
         "\xEF\xBB\xBF  " + lf,
         {{2, 2}},
         "\xEF\xBB\xBF  program demo;\n   begin\nwriteln(1+2);\nif a=b then\nc:=d;\nend.\n"},
        {"a byte-order mark before a first line inside the ranges",
         "\xEF\xBB\xBF  " + lf,
         {{1, 1}},
         "\xEF\xBB\xBFprogram Demo;\nbegin\nwriteln(1+2);\nif a=b then\nc:=d;\nend.\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatRanges(c.source, c.ranges), c.want) << c.what;
}

TEST(RangeWriter, LinesInsideTakeTheLineEndAskedFor) {
    EXPECT_EQ(FormatRanges("begin\r\nx:=1;\r\nend.\r\n", {{2, 2}}, LineEndMode::lf),
              "begin\r\n      X := 1;\nend.\r\n");
}

// An old separator line (old), and the separator the run writes before a
// routine (NEW): which of them each choice of ranges keeps.
TEST(RangeWriter, SeparatorLinesAreNeverLostNorDoubled) {
    const std::string old = "(*****)\n";
    const std::string sep = std::string("(") + std::string(70, '*') + ")\n";
    // 1 program p;  2 procedure a;  3 begin  4 end;  5 old  6 procedure b;
    // 7 begin  8 end;  9 begin  10 end.
    const std::string source =
        "program p;\nprocedure a;\nbegin\nend;\n" + old + "procedure b;\nbegin\nend;\nbegin\nend.\n";
    const std::string head = "program p;\nprocedure a;\nbegin\nend;\n";
    const std::string tail = "begin\nend;\nbegin\nend.\n";
    struct Case {
        const char* what;
        Ranges ranges;
        std::string want;
    };
    const Case cases[] = {
        {"none of them: the old one stays",
         {{8, 10}},
         head + old + "procedure b;\nbegin\n   end;\n   begin\n   end.\n"},
        {"the routine's line alone: the old one stands for the new", {{6, 6}}, head + old + "procedure B;\n" + tail},
        {"the old one alone: the new one takes its place", {{5, 5}}, head + sep + "procedure b;\n" + tail},
        {"both: the new one replaces the old", {{5, 6}}, head + sep + "procedure B;\n" + tail},
        {"a routine with no old one gets the new one",
         {{2, 3}},
         "program p;\n" + sep + "procedure A;\n   begin\nend;\n" + old + "procedure b;\n" + tail},
    };
    for (const Case& c : cases) {
        const std::string once = FormatRanges(source, c.ranges);
        EXPECT_EQ(once, c.want) << c.what;
        // The line numbers of the ranges still name the same lines when the
        // number of lines is the same.
        if (LinesWithEnds(once).size() == LinesWithEnds(source).size()) {
            EXPECT_EQ(FormatRanges(once, c.ranges), once) << c.what << ": a second run";
        }
    }
}

// Real sources: each line outside the ranges byte for byte, each line
// inside as a run over the whole file writes it. With separator lines off
// and no old separator line in the source, lines correspond one to one,
// so the lines can be compared by number; with them on, the lines before
// the first range and after the last are compared from both ends.
class RangeWriterOnRealSources : public testing::Test {
protected:
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::vector<std::string> Sources() {
        std::vector<std::string> found;
        for (const char* name : {"rtl/objpas/typinfo.pp", "rtl/objpas/sysutils/sysstr.inc",
                                 "packages/fcl-base/src/inifiles.pp", "rtl/objpas/math.pp"}) {
            const std::string path = std::string("/usr/share/fpcsrc/3.2.2/") + name;
            if (std::filesystem::is_regular_file(path)) found.push_back(path);
        }
        return found;
    }

    static std::vector<Ranges> RangesFor(int64_t lines) {
        const int64_t third = lines / 3;
        return {{{1, 1}},
                {{third, third + 40}},
                {{lines - 5, lines + 10}},
                {{10, 20}, {21, 30}, {third, 2 * third}},
                {{1, lines}}};
    }
};

TEST_F(RangeWriterOnRealSources, LinesCorrespondOneToOneWithoutSeparators) {
    const std::vector<std::string> sources = Sources();
    if (sources.empty()) GTEST_SKIP() << "the Free Pascal sources are not installed";
    Settings settings;
    settings.Options.BreakLines = 0;
    size_t compared = 0;
    for (const std::string& path : sources) {
        const std::string source = Read(path);
        const std::vector<std::string> in = LinesWithEnds(source);
        const std::vector<std::string> whole =
            LinesWithEnds(FormatInMemory(settings, source, LineEndMode::keep).target);
        if (whole.size() != in.size()) continue;  // an old separator line was dropped
        ++compared;
        for (const Ranges& ranges : RangesFor(static_cast<int64_t>(in.size()))) {
            const std::vector<std::string> out = LinesWithEnds(FormatRanges(settings, source, ranges));
            ASSERT_EQ(out.size(), in.size()) << path << " " << Show(ranges);
            LineRangeSet set(ranges);
            for (size_t i = 0; i < in.size(); ++i) {
                const bool inside = set.Contains(static_cast<int64_t>(i) + 1);
                ASSERT_EQ(out[i], inside ? whole[i] : in[i]) << path << " " << Show(ranges) << " line " << i + 1;
            }
        }
    }
    EXPECT_GT(compared, 0u) << "no source had lines one to one";
}

TEST_F(RangeWriterOnRealSources, LinesOutsideTheRangesComeOutByteForByte) {
    const std::vector<std::string> sources = Sources();
    if (sources.empty()) GTEST_SKIP() << "the Free Pascal sources are not installed";
    for (const std::string& path : sources) {
        const std::string source = Read(path);
        const std::vector<std::string> in = LinesWithEnds(source);
        const auto lines = static_cast<int64_t>(in.size());
        EXPECT_EQ(FormatRanges(Settings{}, source, {{1, lines}}),
                  FormatInMemory(Settings{}, source, LineEndMode::keep).target)
            << path << ": all lines";
        for (const Ranges& ranges : RangesFor(lines)) {
            const std::vector<std::string> out = LinesWithEnds(FormatRanges(Settings{}, source, ranges));
            int64_t first = lines + 1, last = 0;
            for (const LineRange& r : ranges) first = std::min(first, r.first), last = std::max(last, r.last);
            const auto before = static_cast<size_t>(first - 1);
            const auto after = static_cast<size_t>(std::max<int64_t>(0, lines - last));
            ASSERT_GE(out.size(), before + after) << path << " " << Show(ranges);
            for (size_t i = 0; i < before; ++i)
                ASSERT_EQ(out[i], in[i]) << path << " " << Show(ranges) << " line " << i + 1;
            for (size_t i = 1; i <= after; ++i)
                ASSERT_EQ(out[out.size() - i], in[in.size() - i])
                    << path << " " << Show(ranges) << " line from end " << i;
        }
    }
}

}  // namespace
}  // namespace lorven
