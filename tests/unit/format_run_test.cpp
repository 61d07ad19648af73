// Whole format runs on files: the start-up checks with their exact
// messages, the target's name and place, stops, and table mode.
#include "engine/format_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

// Formats real files in a scratch directory and compares the target written, the questions asked
// and the result returned. Write puts a source in place, Run formats it with a new Formatter built
// from settings_, layout_ and seam_ and notes the target's name, and Read fetches what came out.
// seam_ lasts for the whole test: answers are queued in it before a run, and a test that checks
// the questions run by run clears seam_.asked in between.
class FormatRunTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory. Tests in one process share the name, so the directory is emptied before each
        // one; a target left over would bring up the overwrite question.
        dir_ = fs::path(testing::TempDir()) / ("lorven_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
        // statement, so the text is in the file before the next Run opens it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as "", just as an empty one does; where the difference
    // matters, the tests ask fs::exists.
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Run(const std::string& name) {
        // A dictionary made for this run alone: words told in it reach a later run only through
        // LORVEN.CAP. Tests that follow one dictionary over several runs pass their own to the
        // other overload.
        CapDictionary dictionary(Path("LORVEN.CAP"));
        return Run(name, dictionary);
    }
    bool Run(const std::string& name, CapDictionary& dictionary) {
        Formatter formatter(settings_, dictionary, seam_);
        formatter.SetLayout(layout_);
        // An empty name is passed on as it is. Path("") would give the scratch directory, and the
        // "No file specified." check would not be reached.
        const bool result = formatter.FormatSource(name.empty() ? name : Path(name));
        targetName_ = formatter.Run().TargetName;
        return result;
    }

    fs::path dir_;
    Layout layout_ = Layout::classic;  // of the runs Run makes
    Settings settings_;
    QueuedSeam seam_;
    std::string targetName_;
};

TEST_F(FormatRunTest, WritesTheTargetBesideTheSourceWithCrLfAndLeavesTheSourceAlone) {
    Write("demo.pas", "begin\nx:=1\nend.\n");
    ASSERT_TRUE(Run("demo.pas"));
    EXPECT_EQ(targetName_, Path("demo.LVN"));
    // The LF source comes out with CR LF. The program level starts one step of 3 columns in, so
    // "begin" stands at column 3 and its statement at 6.
    EXPECT_EQ(Read("demo.LVN"), "   begin\r\n      X := 1\r\n   end.\r\n");
    EXPECT_EQ(Read("demo.pas"), "begin\nx:=1\nend.\n");
    EXPECT_TRUE(seam_.asked.empty());
    EXPECT_EQ(seam_.lastProgressLine, 3);
}

TEST_F(FormatRunTest, CountsDroppedDirectiveAndExcludedLinesInTheProgress) {
    Write("count.pas", "(*****)\n{-s}\n{+e}\nx\n{-e}\ny\n");
    ASSERT_TRUE(Run("count.pas"));
    EXPECT_EQ(seam_.lastProgressLine, 6);
    // Six lines are read and five written: the separator (*****) is dropped but still counted. "x"
    // is copied untouched between {+e} and {-e}, while "y" is capitalized but not indented,
    // because {-s} is still in force.
    EXPECT_EQ(Read("count.LVN"), "{-s}\r\n{+e}\r\nx\r\n{-e}\r\nY\r\n");
}

TEST_F(FormatRunTest, RefusesWithTheExactMessages) {
    struct Case {
        std::string source;
        std::string message;
        uint16_t options;
    };
    Write("same.LVN", "x");
    // The refusal is blind to case: same.lvn is refused too, although its target would be spelled
    // same.LVN. It also comes before the question about a non-Pascal extension, since each case
    // allows exactly one message.
    Write("same.lvn", "x");
    // A directory at the target's name fails the create even for root.
    Write("blocked.pas", "x");
    fs::create_directory(Path("blocked.LVN"));
    const uint16_t error = mfError | mfOKButton;
    const Case cases[] = {
        {"", "No file specified.", error},
        {"missing.pas", "File not found.", error},
        // The name tried is not the one given: it is named.
        {"missing", "File not found: " + Path("missing.pas") + ".", error},
        {"blocked.pas", "Cannot open output file " + Path("blocked.LVN") + ": Is a directory.", error},
        {"same.LVN", "Source and Target files must be different. " + Path("same.LVN"), error},
        {"same.lvn", "Source and Target files must be different. " + Path("same.lvn"), error},
    };
    for (const Case& c : cases) {
        seam_.asked.clear();
        EXPECT_FALSE(Run(c.source)) << c.source;
        ASSERT_EQ(seam_.asked.size(), 1u) << c.source;
        EXPECT_EQ(seam_.asked[0].text, c.message);
        EXPECT_EQ(seam_.asked[0].options, c.options);
    }
    // The source is looked for before the target is created, so a failed run leaves no empty
    // target behind.
    EXPECT_FALSE(fs::exists(Path("missing.LVN")));
}

TEST_F(FormatRunTest, AsksBeforeFormattingANonPascalNameOrOverwritingATarget) {
    Write("notes.txt", "x");
    seam_.messageAnswers = {cmNo};
    EXPECT_FALSE(Run("notes.txt"));
    ASSERT_EQ(seam_.asked.size(), 1u);
    EXPECT_EQ(seam_.asked[0].text,
              Path("notes.txt") + "\rSource extension is not '.PAS'.   LORVEN assumes valid Pascal.  Continue?");
    EXPECT_EQ(seam_.asked[0].options, mfWarning | mfYesButton | mfNoButton);

    Write("old.pas", "x");
    Write("old.LVN", "keep");
    seam_.asked.clear();
    // Cancel refuses the overwrite as No would; the old target must keep its text.
    seam_.messageAnswers = {cmCancel};
    EXPECT_FALSE(Run("old.pas"));
    EXPECT_EQ(seam_.Texts(), std::vector<std::string>{"Overwrite " + Path("old.LVN") + " ?"});
    EXPECT_EQ(Read("old.LVN"), "keep");

    // With neither spacing nor capitals to adjust, the run would change nothing. This question
    // comes before the overwrite one: old.LVN still exists, yet a single No ends the run with one
    // question asked.
    settings_.Options.Adjust = 0;
    seam_.asked.clear();
    seam_.messageAnswers = {cmNo};
    EXPECT_FALSE(Run("old.pas"));
    EXPECT_EQ(seam_.Texts(), std::vector<std::string>{"Should have either margin or capitalization adjusted, or Format "
                                                      "will do nothing.  Do you want to continue?"});
}

TEST_F(FormatRunTest, FormatsEveryPascalExtensionWithoutAskingInAnyCase) {
    // Each name has its own stem, so no target of an earlier turn brings up the overwrite
    // question.
    for (const char* name : {"a.pas", "b.PP", "c.inc", "d.Lpr", "e.DPR", "f.dpk"}) {
        Write(name, "x");
        seam_.asked.clear();
        EXPECT_TRUE(Run(name)) << name;
        // The message after << is built only when the expectation fails, that is, when asked has a
        // first element to show.
        EXPECT_TRUE(seam_.asked.empty()) << name << ": " << seam_.asked[0].text;
    }
}

// The name rules themselves are in file_names_test.
TEST_F(FormatRunTest, ReadsANameWithoutExtensionAsNamePas) {
    Write("FILE.pas", "x");
    ASSERT_TRUE(Run("FILE"));
    EXPECT_EQ(Read("FILE.LVN"), "   X\r\n");
}

TEST_F(FormatRunTest, ARunStoppedAtAQuestionLeavesNoTargetAndAnOldOneAsItWas) {
    struct Case {
        const char* source;
        const char* question;
    };
    const Case cases[] = {
        {"end;\nend;\nx;\n", "Indentation is negative (improper nesting) at line 2."},
        {"a;\nb % c;\nd;\n", "Invalid character in line 2"},
    };
    // The standard layout plans its lines apart from the classic one: a
    // question there stops the run as well.
    for (const Layout layout : {Layout::classic, Layout::standard}) {
        layout_ = layout;
        for (const Case& c : cases) {
            for (const bool oldTarget : {false, true}) {
                Write("s.pas", c.source);
                // The turn before may have left its "old" target here, which would bring up an
                // overwrite question that this turn has no answer for.
                std::filesystem::remove(dir_ / "s.LVN");
                if (oldTarget) Write("s.LVN", "old");
                seam_.asked.clear();
                seam_.messageAnswers = {cmNo};
                // The overwrite question comes before any line is formatted, so its answer must
                // stand ahead of the No meant for the question in the source.
                if (oldTarget) seam_.messageAnswers.push_front(cmYes);  // to "Overwrite ...?"
                EXPECT_FALSE(Run("s.pas")) << c.source;
                EXPECT_TRUE(seam_.Texts().back().starts_with(c.question)) << seam_.Texts().back();
                if (oldTarget) EXPECT_EQ(Read("s.LVN"), "old") << c.source;
                else EXPECT_FALSE(std::filesystem::exists(dir_ / "s.LVN")) << c.source;
            }
        }
    }
}

// The standard layout plans a line that ends inside a comment too; a
// question there ends the run before that line is written, as one at a
// line of text does (whose spacing comes first).
TEST_F(FormatRunTest, AStandardRunStoppedAtAQuestionWritesNothingFromThatLineOn) {
    CapDictionary dictionary(Path("LORVEN.CAP"));
    for (const char* source : {"end;\nend (* c\n*) ;\nend;\n", "end;\nend;\nend;\n"}) {
        seam_.asked.clear();
        seam_.messageAnswers = {cmNo};
        LineReader reader;
        reader.OpenMemory(source);
        std::string out;
        LineWriter writer;
        writer.OpenMemory(&out);
        Formatter formatter(settings_, dictionary, seam_);
        formatter.SetLayout(Layout::standard);
        formatter.FormatLines(reader, writer);
        writer.Close();
        EXPECT_TRUE(formatter.Run().StopRun) << source;
        EXPECT_EQ(out, "end;\r\n") << source;
        ASSERT_EQ(seam_.Texts().size(), 1u) << source;
        EXPECT_TRUE(seam_.Texts().back().starts_with("Indentation is negative (improper nesting) at line 2."))
            << seam_.Texts().back();
    }
}

TEST_F(FormatRunTest, AFileThatIsNoTextIsRefusedAndNothingWritten) {
    struct Case {
        std::string bytes;
        std::string message;  // after the name; empty: formatted
    };
    // The explicit length carries the NUL into the string; a plain literal would end there. The
    // UTF-16 literal is split after \xFE because the "a" that follows would be read as one more
    // hex digit. Ctrl-Z is accepted when nothing but further Ctrl-Z bytes follow, as in the last
    // two cases; even a line end after it counts as text.
    const Case cases[] = {
        {std::string("a;\nb\0c;\n", 9), " is not a text file: a NUL byte in line 2."},
        {"a;\n\x1a"
         "notes\n",
         " is not a text file: text follows the end-of-file mark (Ctrl-Z) in line 2."},
        {"a;\x1a\r\n", " is not a text file: text follows the end-of-file mark (Ctrl-Z) in line 1."},
        {"\xFF\xFE"
         "a\0;\0",
         " is not a text file: it begins with a UTF-16 byte-order mark."},
        {"\xFE\xFF\0a\0;", " is not a text file: it begins with a UTF-16 byte-order mark."},
        {"a;\r\n\x1a\x1a\x1a", ""},
        {"a;\x1a", ""},
    };
    for (const Case& c : cases) {
        Write("t.pas", c.bytes);
        // Without this the second accepted case would meet the target of the first, and a refused
        // case could not show that it wrote nothing.
        fs::remove(dir_ / "t.LVN");
        seam_.asked.clear();
        const bool formatted = Run("t.pas");
        EXPECT_EQ(formatted, c.message.empty()) << testing::PrintToString(c.bytes);
        EXPECT_EQ(fs::exists(dir_ / "t.LVN"), c.message.empty()) << testing::PrintToString(c.bytes);
        if (!c.message.empty()) {
            EXPECT_EQ(seam_.Texts(), std::vector<std::string>{Path("t.pas") + c.message});
        }
    }
}

TEST_F(FormatRunTest, OnlyARegularFileIsFormatted) {
    ASSERT_EQ(::mkfifo(Path("fifo.pas").c_str(), 0600), 0);
    fs::create_directory(dir_ / "dir.pas");
    for (const char* name : {"fifo.pas", "dir.pas"}) {
        seam_.asked.clear();
        EXPECT_FALSE(Run(name)) << name;  // a FIFO is not waited on
        EXPECT_EQ(seam_.Texts(), std::vector<std::string>{Path(name) + " is not a regular file."});
    }
    // The FIFO and the directory are the only entries: neither refusal created a target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FormatRunTest, AnEmptyFileStaysEmpty) {
    Write("e.pas", "");
    ASSERT_TRUE(Run("e.pas"));
    EXPECT_EQ(Read("e.LVN"), "");
}

TEST_F(FormatRunTest, AnEmptySaveExtensionIsRefused) {
    Write("demo.pas", "x;\n");
    // With nothing put in place of ".pas", the target would be named "demo". This file stands
    // there to show that the run is refused before it touches it, and without asking to overwrite.
    Write("demo", "program");
    settings_.Options.SaveExt.Set("");
    EXPECT_FALSE(Run("demo.pas"));
    EXPECT_EQ(seam_.Texts(), std::vector<std::string>{"Save extension must not be empty."});
    EXPECT_EQ(Read("demo"), "program");
}

TEST_F(FormatRunTest, NoLineIsIndentedPastColumn255AndTheRunSaysSoOnce) {
    std::string source;
    for (int i = 0; i < 200; ++i) source += "begin\n";
    for (int i = 0; i < 200; ++i) source += "end;\n";
    Write("deep.pas", source);
    ASSERT_TRUE(Run("deep.pas"));
    std::istringstream lines(Read("deep.LVN"));
    size_t deepest = 0;
    for (std::string line; std::getline(lines, line);) deepest = std::max(deepest, line.find_first_not_of(' '));
    EXPECT_EQ(deepest, 255u);
    EXPECT_EQ(seam_.Texts(),
              std::vector<std::string>{"Indentation deeper than 255 columns at line 86; deeper lines stay there. "
                                       "Continue processing?"});
    // Once per run: the desktop's one formatter says it again in its next run.
    CapDictionary dictionary(Path("LORVEN.CAP"));
    Formatter formatter(settings_, dictionary, seam_);
    seam_.asked.clear();
    ASSERT_TRUE(formatter.FormatSource(Path("deep.pas")));
    ASSERT_TRUE(formatter.FormatSource(Path("deep.pas")));
    const auto texts = seam_.Texts();
    // deep.LVN exists by now, so the texts also hold overwrite questions; those about depth are
    // counted apart, one for each run.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.starts_with("Indentation deeper"); }),
              2);
}

TEST_F(FormatRunTest, TableModeAsksEachNewWordOnceAndSavesTheDictionarySorted) {
    settings_.Options.CapitalsBy = kCapitalsByTable;
    Write("t.pas", "begin writeln; WriteLn end.\n");
    // Three answers serve four words: the second "WriteLn" is found under the "writeln" already
    // told, whatever its case. The number at the end of each expected label is the word's length.
    seam_.inputAnswers = {{cmOK, "begin"}, {cmOK, "WriteLn"}, {cmOK, "end"}};
    ASSERT_TRUE(Run("t.pas"));
    EXPECT_EQ(seam_.inputLabels,
              (std::vector<std::string>{"Capitalize:begin:5", "Capitalize:writeln:7", "Capitalize:end:3"}));
    EXPECT_EQ(Read("t.LVN"), "begin WriteLn; WriteLn end.\r\n");  // "end" outdents the line
    // The order ignores case: by plain character codes the capital W would put "WriteLn" first.
    EXPECT_EQ(Read("LORVEN.CAP"), "begin\r\nend\r\nWriteLn\r\n");
}

// By rules a run leaves the dictionary alone: its file is neither read nor
// written, and nothing is asked.
TEST_F(FormatRunTest, ByRulesTheDictionaryFileIsNeitherReadNorWrittenAndNothingIsAsked) {
    // The stored spelling differs from what the rules give, so "begin" in the target shows that
    // the file had no say.
    Write("LORVEN.CAP", "BEGIN\r\n");
    Write("r.pas", "BEGIN WriteLn END.\n");
    CapDictionary dictionary(Path("LORVEN.CAP"));
    ASSERT_TRUE(Run("r.pas", dictionary));
    EXPECT_EQ(Read("r.LVN"), "begin Writeln end.\r\n");
    EXPECT_FALSE(dictionary.InMemory());
    EXPECT_EQ(Read("LORVEN.CAP"), "BEGIN\r\n");
    EXPECT_TRUE(seam_.asked.empty());
    EXPECT_TRUE(seam_.inputLabels.empty());
}

// A run by rules between two runs by table neither drops nor reloads the
// dictionary: the second table run finds the word the first one was told.
TEST_F(FormatRunTest, ARunByRulesKeepsTheDictionaryInMemoryForTheNextRunByTable) {
    Write("w.pas", "writeln\n");
    CapDictionary dictionary(Path("LORVEN.CAP"));
    settings_.Options.CapitalsBy = kCapitalsByTable;
    seam_.inputAnswers = {{cmOK, "WriteLn"}};
    ASSERT_TRUE(Run("w.pas", dictionary));
    settings_.Options.CapitalsBy = kCapitalsByRules;
    ASSERT_TRUE(Run("w.pas", dictionary));
    EXPECT_TRUE(dictionary.InMemory());
    fs::remove(Path("LORVEN.CAP"));  // a reload would find no words
    settings_.Options.CapitalsBy = kCapitalsByTable;
    ASSERT_TRUE(Run("w.pas", dictionary));
    EXPECT_EQ(Read("w.LVN"), "   WriteLn\r\n");
    EXPECT_EQ(seam_.inputLabels, std::vector<std::string>{"Capitalize:writeln:7"});
}

// Every way into a run chooses the dialect when it is left Automatic, from
// the whole source, before anything is written; a set dialect reads nothing.
TEST_F(FormatRunTest, EveryEntryPointChoosesTheDialectWhenAutomaticAndFormatsTheWholeSource) {
    const std::string source = "unit u;\ninterface\ntype t = class(tobject)\nend;\nimplementation\nend.\n";
    Write("u.pas", source);
    CapDictionary dictionary(Path("LORVEN.CAP"));
    using Entry = std::function<bool(Formatter&, std::string&)>;
    // Each entry wraps one way in behind the same call, which leaves the target's text in its
    // string, so one loop can check them all.
    const std::pair<const char*, Entry> entries[] = {
        {"FormatSource",
         [&](Formatter& f, std::string& out) {
             const bool ok = f.FormatSource(Path("u.pas"));
             out = Read("u.LVN");
             return ok;
         }},
        {"FormatSourceTo",
         [&](Formatter& f, std::string& out) {
             LineWriter writer;
             writer.OpenMemory(&out);
             const bool ok = f.FormatSourceTo(Path("u.pas"), writer);
             // Close stands first so that the writer is closed even when the run failed; with the
             // operands swapped, a false ok would skip it.
             return writer.Close() && ok;
         }},
        {"FormatLines",
         [&](Formatter& f, std::string& out) {
             LineReader reader;
             reader.OpenMemory(source);
             LineWriter writer;
             writer.OpenMemory(&out);
             const bool ok = f.FormatLines(reader, writer);
             return writer.Close() && ok;
         }},
    };
    struct Want {
        Dialect dialect;
        bool modern;
        const char* reason;
        int32_t line;
    };
    // The reason and line are filled in when the dialect was looked for; a set dialect leaves them
    // empty and 0.
    const Want wants[] = {
        {Dialect::automatic, true, "class", 3},
        {Dialect::classic, false, "", 0},
        {Dialect::modern, true, "", 0},
    };
    for (const auto& [name, entry] : entries) {
        for (const Want& w : wants) {
            // FormatSource would otherwise find its target from the turn before and ask about
            // overwriting it.
            fs::remove(Path("u.LVN"));
            Formatter formatter(settings_, dictionary, seam_);
            formatter.SetDialect(w.dialect);
            std::string out;
            ASSERT_TRUE(entry(formatter, out)) << name;
            EXPECT_EQ(formatter.Verdict().modern, w.modern) << name;
            EXPECT_EQ(formatter.Run().Modern, w.modern) << name;
            EXPECT_EQ(formatter.Verdict().reason, w.reason) << name;
            EXPECT_EQ(formatter.Verdict().line, w.line) << name;
            // The look for markers left the source at its start.
            EXPECT_TRUE(out.starts_with("unit U;\r\n")) << name << ": " << out;
            EXPECT_TRUE(out.ends_with("\r\nend.\r\n")) << name << ": " << out;
        }
    }
}

// A source that cannot be read twice (a pipe) is read as Classic.
TEST_F(FormatRunTest, AutomaticReadsASourceThatCannotGoBackAsClassic) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string source = "{$mode objfpc}\nbegin\nend.\n";
    // The short source fits in the pipe's buffer, so this write returns although nobody is reading
    // yet. Closing the write end afterwards lets the reader see the end of the source.
    ASSERT_EQ(::write(fds[1], source.data(), source.size()), static_cast<ssize_t>(source.size()));
    ::close(fds[1]);
    LineReader reader;
    reader.OpenDescriptor(fds[0]);
    std::string out;
    LineWriter writer;
    writer.OpenMemory(&out);
    CapDictionary dictionary(Path("LORVEN.CAP"));
    Formatter formatter(settings_, dictionary, seam_);
    ASSERT_TRUE(formatter.FormatLines(reader, writer));
    writer.Close();
    ::close(fds[0]);
    EXPECT_FALSE(formatter.Verdict().modern);
    // The first line is there too: nothing was taken from the pipe in a search for markers and
    // lost.
    EXPECT_EQ(out, "   {$mode objfpc}\r\n   begin\r\n   end.\r\n");
}

// An external routine's own name is linked as spelled: the dictionary is
// not asked for it, though it is for the same word elsewhere.
TEST_F(FormatRunTest, ByTableTheNameOfAnExternalRoutineIsNeitherAskedNorChanged) {
    settings_.Options.CapitalsBy = kCapitalsByTable;
    Write("x.pas", "procedure fdopen; external;\nbegin fdopen end.\n");
    // There is one answer for "fdopen", and it comes after "begin": the declaration must not use
    // it up, or the later answers would go to the wrong words.
    seam_.inputAnswers = {{cmOK, "procedure"}, {cmOK, "external"}, {cmOK, "begin"}, {cmOK, "FdOpen"}, {cmOK, "end"}};
    ASSERT_TRUE(Run("x.pas"));
    EXPECT_EQ(seam_.inputLabels,
              (std::vector<std::string>{"Capitalize:procedure:9", "Capitalize:external:8", "Capitalize:begin:5",
                                        "Capitalize:fdopen:6", "Capitalize:end:3"}));
    EXPECT_EQ(Read("x.LVN"), "procedure fdopen; external;\r\nbegin FdOpen end.\r\n");
}

}  // namespace
}  // namespace lorven
