// The language server's pieces: the framing of its messages, the paths of
// URIs, positions in UTF-16 units and the lines of a range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/lsp_protocol.h"
#include "cli/lsp_server.h"

namespace lorven {
namespace {

using nlohmann::json;

// What a FrameReader reads from Input, written to a pipe in one go.
std::vector<std::string> Frames(const std::string& input) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    FrameReader reader(fds[0]);
    std::vector<std::string> frames;
    std::string body;
    for (FrameResult r; (r = reader.Next(body)) != FrameResult::end;)
        frames.push_back(r == FrameResult::badHeader ? "<bad>" : body);
    close(fds[0]);
    return frames;
}

TEST(LspProtocol, ReadsFramesAndRecoversFromBadHeaders) {
    struct Case {
        std::string input;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {Framed("{}") + Framed("[1]"), {"{}", "[1]"}},
        {"content-length:  2 \r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}", {"{}"}},
        {"\r\nContent-Length: 2\n\n{}", {"{}"}},  // a blank line before, bare LFs
        {"Content-Length: x\r\n\r\n" + Framed("{}"), {"<bad>", "{}"}},
        {"Content-Type: a\r\n\r\n" + Framed("{}"), {"<bad>", "{}"}},
        {"no colon\r\n\r\n" + Framed("{}"), {"<bad>", "{}"}},
        {"Content-Length: 99999999999999999999\r\n\r\n" + Framed("{}"), {"<bad>", "{}"}},
        {"Content-Length: 10\r\n\r\n{}", {}},  // the input ends inside the body
        {"Content-Length: 0\r\n\r\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Frames(c.input), c.frames) << c.input;
}

TEST(LspProtocol, AFrameSplitAcrossReadsIsWhole) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string message = Framed("{\"a\":1}") + Framed("{}");
    FrameReader reader(fds[0]);
    std::string body;
    for (const char c : message) ASSERT_EQ(write(fds[1], &c, 1), 1);
    close(fds[1]);
    ASSERT_EQ(reader.Next(body), FrameResult::message);
    EXPECT_EQ(body, "{\"a\":1}");
    ASSERT_EQ(reader.Next(body), FrameResult::message);
    EXPECT_EQ(body, "{}");
    EXPECT_EQ(reader.Next(body), FrameResult::end);
    close(fds[0]);
}

TEST(LspServer, FileUrisArePercentDecodedPaths) {
    EXPECT_EQ(PathOfUri("file:///home/a/my%20project/x.pas"), "/home/a/my project/x.pas");
    EXPECT_EQ(PathOfUri("file://localhost/tmp/%C3%A9.pas"), "/tmp/\xC3\xA9.pas");
    EXPECT_EQ(PathOfUri("file:///a/100%.pas"), "/a/100%.pas");  // a lone % stays
    EXPECT_EQ(PathOfUri("file:///a/%zz%4"), "/a/%zz%4");
    EXPECT_EQ(PathOfUri("untitled:Untitled-1"), std::nullopt);
    EXPECT_EQ(PathOfUri("file://host-only"), std::nullopt);
}

TEST(LspServer, TheEndPositionCountsUtf16UnitsOfTheLastLine) {
    const auto at = [](int line, int character) { return json{{"line", line}, {"character", character}}; };
    EXPECT_EQ(EndPosition(""), at(0, 0));
    EXPECT_EQ(EndPosition("begin\r\nend."), at(1, 4));
    EXPECT_EQ(EndPosition("a\nb\n"), at(2, 0));
    EXPECT_EQ(EndPosition("a\rb\r\ncd\r"), at(3, 0));  // a lone CR ends a line too
    EXPECT_EQ(EndPosition("a\r\rbc"), at(2, 2));
    EXPECT_EQ(EndPosition("x\n\xC3\xA9t\xC3\xA9"), at(1, 3));          // two bytes, one unit
    EXPECT_EQ(EndPosition("\xE2\x82\xAC\xF0\x9F\x98\x80"), at(0, 3));  // one unit, then a surrogate pair
}

TEST(LspServer, ARangeEndingAtALineStartLeavesThatLineOut) {
    const auto range = [](int l1, int c1, int l2, int c2) {
        return json{{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
    };
    EXPECT_EQ(LinesOfRange(range(2, 0, 4, 0)), (LineRange{3, 4}));
    EXPECT_EQ(LinesOfRange(range(2, 3, 4, 1)), (LineRange{3, 5}));
    EXPECT_EQ(LinesOfRange(range(2, 0, 2, 0)), (LineRange{3, 3}));  // an empty range still names its line
    EXPECT_EQ(LinesOfRange(range(0, 0, 0, 7)), (LineRange{1, 1}));
}

}  // namespace
}  // namespace lorven
