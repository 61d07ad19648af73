// The run's questions about a source line on the headless desktop: the
// line scrolled into the source's window and marked while the box is up,
// the character as the window shows it, and All answering the rest of the
// run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "app/source_viewer.h"
#include "app/source_window.h"
#include "tests/ui/scratch_dir.h"
#include "tv/desk_top.h"
#include "tv/driver/headless_driver.h"

namespace lorven {
namespace {

using namespace tv;
using tv::testing::ScratchDir;
using tv::testing::WorkIn;

// The source's window covers the desktop: its viewer's rows are screen rows
// 2..22, its columns 1..78.
constexpr int kViewTop = 2;
constexpr int kViewHeight = 21;

struct Box {
    std::string text;
    uint16_t options;
    std::vector<std::string> rows;  // the viewer's rows while the box is up
    int markedRow;                  // the row in the selected colour; -1: none
};

class RunQuestionsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    WorkIn workIn{dir.Path()};
    ProgramFiles files{dir.At("lorven")};
    Settings settings;
    HeadlessDriver screen{80, 25};
    TFormatApp app{screen, settings, files};
    std::vector<Box> boxes;
    std::vector<uint16_t> answers;  // to the boxes in turn; then cmYes

    void SetUp() override {
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t options) {
            boxes.push_back({text, options, ViewRows(), MarkedRow()});
            return boxes.size() <= answers.size() ? answers[boxes.size() - 1] : uint16_t{cmYes};
        });
    }
    TSourceViewer& Source() { return *FindFileWindow(*app.DeskTop(), app.Shell(), "q.pas"); }
    std::vector<std::string> ViewRows() {
        app.Flush();
        std::vector<std::string> rows;
        for (int y = 0; y < kViewHeight; ++y) rows.push_back(screen.Text(1, kViewTop + y, 78));
        return rows;
    }
    int MarkedRow() {
        app.Flush();
        int marked = -1;
        for (int y = 0; y < kViewHeight; ++y)
            if (screen.At(1, kViewTop + y).attr == Source().GetColor(2)) marked = y;
        return marked;
    }
    // Formats q.pas from its window, which stays the only one: the target's
    // window would share the desktop with it.
    void Format(const std::string& source) {
        dir.File("q.pas", source);
        std::filesystem::remove(dir.At("q.LVN"));
        app.OpenCommandLineFile({"q.pas"});
        boxes.clear();
        app.FormatCommand();
        for (TView* v : std::vector<TView*>(app.DeskTop()->Views()))
            if (auto* w = dynamic_cast<TSourceWindow*>(v); w != nullptr && w->title != "q.pas") Destroy(w);
    }
    static std::string Padded(std::string text) { return text + std::string(78 - text.size(), ' '); }
};

// 40 lines: invalid characters at lines 30 (é, two bytes of UTF-8), 33 and
// 36, and an "end" too many at line 39.
std::string QuestionSource() {
    std::string text = "program q;\nbegin\n";
    for (int line = 3; line <= 40; ++line) {
        const std::string n = std::to_string(line);
        if (line == 30) text += "x := 1 é 2;\n";
        else if (line == 33) text += "x := 1 ! 2;\n";
        else if (line == 36) text += "x := 1 ? 2;\n";
        else if (line == 38 || line == 39) text += "end;\n";
        else if (line == 40) text += "end.\n";
        else text += "x := " + n + ";\n";
    }
    return text;
}

TEST_F(RunQuestionsTest, AQuestionMarksItsLineInTheSourceWindowShowsTheCharacterAndAllAnswersTheRest) {
    settings.Options.CapitalsBy = kCapitalsByRules;
    answers = {cmYes, cmAll};
    Format(QuestionSource());
    ASSERT_EQ(boxes.size(), 3u) << boxes.back().text;
    constexpr uint16_t kLineBox = mfError | mfYesButton | mfNoButton | mfAllButton;

    // One box for the two bytes of é, which shows as its glyph; its line
    // stands a quarter down the window, with the lines before it above.
    EXPECT_EQ(boxes[0].text, "Invalid character in line 30  (\x82,195). Continue processing?");
    EXPECT_EQ(boxes[0].options, kLineBox);
    EXPECT_EQ(boxes[0].markedRow, 5);
    EXPECT_EQ(std::vector<std::string>(boxes[0].rows.begin() + 2, boxes[0].rows.begin() + 7),
              (std::vector<std::string>{Padded("x := 27;"), Padded("x := 28;"), Padded("x := 29;"),
                                        Padded("x := 1 \x82 2;"), Padded("x := 31;")}));

    EXPECT_EQ(boxes[1].text, "Invalid character in line 33  (!,33). Continue processing?");
    EXPECT_EQ(boxes[1].markedRow, 5);
    EXPECT_EQ(boxes[1].rows[5], Padded("x := 1 ! 2;"));

    // All answered the character at line 36; the indentation is another
    // question.
    EXPECT_EQ(boxes[2].text, "Indentation is negative (improper nesting) at line 40. Continue processing?");
    EXPECT_EQ(boxes[2].options, kLineBox);
    EXPECT_EQ(boxes[2].rows[boxes[2].markedRow], Padded("end."));

    EXPECT_EQ(Source().QuestionLine(), 0);  // the run is over
    EXPECT_EQ(MarkedRow(), -1);
    std::ifstream target(dir.At("q.LVN"));
    const std::string written((std::istreambuf_iterator<char>(target)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(":= 1 ? 2;"), std::string::npos) << written;  // line 36 went on

    answers = {cmNo};
    Format(QuestionSource());  // a new run asks again, from the start
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, 28), "Invalid character in line 30");
    EXPECT_EQ(MarkedRow(), -1);
}

// A file that is not UTF-8 shows the byte itself, as its window does, and
// asks about each byte.
TEST_F(RunQuestionsTest, InAFileThatIsNotUtf8EachByteIsAskedAboutAsItself) {
    settings.Options.CapitalsBy = kCapitalsByRules;
    Format("begin\nx := 1 \xC3\xA9 \xE9;\nend.\n");
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text.substr(0, box.text.find('.') + 1));
    EXPECT_EQ(texts, (std::vector<std::string>{"Invalid character in line 2  (\xC3,195).",
                                               "Invalid character in line 2  (\xA9,169).",
                                               "Invalid character in line 2  (\xE9,233)."}));
}

TEST_F(RunQuestionsTest, ACharacterPastTheRightEdgeIsScrolledIntoTheMiddle) {
    settings.Options.CapitalsBy = kCapitalsByRules;
    std::vector<int> deltas;
    app.SetMessageBoxHandler([&](const std::string&, uint16_t) {
        deltas.push_back(Source().delta.x);
        return uint16_t{cmYes};
    });
    Format("begin\nx := 1" + std::string(100, ' ') + "! 2; {" + std::string(100, '-') + "}\nx := 1 ! 2;\nend.\n");
    // The "!" stands at column 106 of the 78 shown; the next one is in view
    // from there on the left.
    EXPECT_EQ(deltas, (std::vector<int>{106 - 39, 0}));
}

}  // namespace
}  // namespace lorven
