// Tests of the capitalization dictionary: its file, order, questions,
// stops, overflow and memory test.
#include "caps/cap_dictionary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/desktop_seam.h"
#include "engine/format_run.h"
#include "engine/run_messages.h"
#include "tv/commands.h"

namespace lorven {
namespace {

// Answers queued in advance; every question is recorded with its exact
// text and options.
class QueuedAnswers : public UserSeam {
public:
    // One scripted reply to the capitalization box. With cmCancel the answer text is ignored; any
    // other command hands it over.
    struct Input {
        uint16_t command;
        std::string answer;
    };
    std::deque<uint16_t> messageAnswers;  // empty: cmOK
    // Unlike messageAnswers, this queue has no default: a box that finds it empty fails the test.
    std::deque<Input> inputAnswers;
    // Messages and input boxes go into one list, so a test can check the order in which they
    // alternate.
    std::vector<std::string> asked;

    Answer Ask(const Question& question) override {
        return AnswerOf(Record(QuestionText(question), BoxOptions(question.kind)));
    }
    // A notice goes through Record as well, so it takes an entry from messageAnswers although its
    // result is dropped. Queue answers with the notices counted in.
    void Tell(const Notice& notice) override { Record(NoticeText(notice), BoxOptions(notice.kind)); }
    Answer AskCapitalization(const std::string& word, std::string& answer) override {
        // Recorded before the answer is overwritten, so the entry shows what the box offered. The
        // limit is the length of the word.
        asked.push_back(InputQuestion("Capitalize", word, answer, static_cast<int>(word.size())));
        if (inputAnswers.empty()) {
            ADD_FAILURE() << "unexpected input box for " << word;
            return Answer::Yes;  // accepts the word, so no loop can run on
        }
        const Input input = inputAnswers.front();
        inputAnswers.pop_front();
        if (input.command != cmCancel) answer = input.answer;
        return input.command == cmCancel ? Answer::Cancel : Answer::Yes;
    }
    void ShowProgressLine(int32_t) override {}

    // Shared by questions and notices: notes the text first, then hands out the next queued
    // command, or cmOK when none is left.
    uint16_t Record(const std::string& text, uint16_t options) {
        asked.push_back(Message(text, options));
        if (messageAnswers.empty()) return cmOK;
        const uint16_t answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // The options are part of the recorded string, so a comparison fails on a wrong icon or button
    // as well as on wrong text.
    static std::string Message(std::string_view text, uint16_t options) {
        return "message " + std::to_string(options) + ": " + std::string(text);
    }
    // Builds both the recorded entries and the expected ones in Ask, so the two cannot drift apart
    // in format.
    static std::string InputQuestion(const std::string& title, const std::string& label, const std::string& answer,
                                     int limit) {
        return "input " + title + " [" + label + "] [" + answer + "] " + std::to_string(limit);
    }
};

// Texts are compared whole, so the space after the full stop belongs to the message.
const std::string kSpelling =
    QueuedAnswers::Message("Cannot change spelling, only capitalization. ", mfError | mfOKButton);
const std::string kRevert =
    QueuedAnswers::Message("Stop processing and revert dictionary?", mfWarning | mfYesButton | mfNoButton);
// The limit is spelled out here, while the tests count with MaxDictEntries; if that constant
// changes, look at this text too.
const std::string kOverflow = QueuedAnswers::Message(
    "Dictionary overflow.  Maximum size is 16380 entries.  Delete some unused words and try "
    "again.",
    mfError | mfOKButton);

// The expected entry for a box on this word, which offers the word itself: Ask("begin") is "input
// Capitalize [begin] [begin] 5".
std::string Ask(const std::string& word) {
    return QueuedAnswers::InputQuestion("Capitalize", word, word, static_cast<int>(word.size()));
}

class CapDictionaryTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir_ must stay before path_ and
    // path_ before dict_. Process id and test name keep tests that run at the same time in
    // separate directories.
    CapDictionaryTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("lorven-caps-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          path_((dir_ / "LORVEN.CAP").string()),
          dict_(path_) {
        // Clears what an earlier process with the same id may have left. The dictionary already
        // exists here, but it reads its file in Load, so tests can still write that file first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        settings_.Options.CapitalsBy = kCapitalsByTable;  // for the runs
    }
    ~CapDictionaryTest() override { std::filesystem::remove_all(dir_); }

    // Binary mode keeps CR LF, NUL and Ctrl-Z as given. The temporary stream closes at the end of
    // the statement, so the file is complete when Load reads it.
    void WriteCapFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    // A missing file also reads as an empty string; use CapFileExists to tell the two apart.
    std::string ReadCapFile() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool CapFileExists() const { return std::filesystem::exists(path_); }
    // The assertion ends this helper, not the calling test, which goes on after a failed load.
    void Load() { ASSERT_TRUE(dict_.Load(user_)); }
    // Entries are numbered from 1 to Count().
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 1; i <= dict_.Count(); ++i) out.push_back(dict_.Entry(i));
        return out;
    }
    // The run's call: look the word up, ask when it is not found.
    std::string Submit(std::string word) {
        if (const std::optional<std::string_view> stored = dict_.Lookup(word)) return std::string(*stored);
        // A false result means the run must stop. The word is returned all the same, and may
        // already carry the user's capitals although no entry was added.
        if (!dict_.CapitalizeWord(word, user_)) stopRun_ = true;
        return word;
    }
    // Numbers from 100000 up keep the same width, so the lines are already in dictionary order:
    // w100000, w100001 and so on.
    static std::string Lines(int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += "w" + std::to_string(100000 + i) + "\r\n";
        return bytes;
    }

    std::filesystem::path dir_;
    std::string path_;
    Settings settings_;
    QueuedAnswers user_;
    bool stopRun_ = false;
    CapDictionary dict_;
};

TEST_F(CapDictionaryTest, FirstRunAsksEachDistinctWordOnceAndSavesThemSorted) {
    Load();
    EXPECT_TRUE(dict_.InMemory());
    EXPECT_EQ(dict_.Count(), 0);
    // Three answers serve five submissions: WRITELN and BEGIN find the entries that writeln and
    // begin added.
    user_.inputAnswers = {{cmOK, "WriteLn"}, {cmOK, "begin"}, {cmOK, "Alpha"}};
    EXPECT_EQ(Submit("writeln"), "WriteLn");
    EXPECT_EQ(Submit("begin"), "begin");
    EXPECT_EQ(Submit("WRITELN"), "WriteLn");
    EXPECT_EQ(Submit("alpha"), "Alpha");
    EXPECT_EQ(Submit("BEGIN"), "begin");
    EXPECT_EQ(user_.asked, (std::vector<std::string>{Ask("writeln"), Ask("begin"), Ask("alpha")}));
    dict_.Save(user_);
    // The order ignores case; by plain byte values WriteLn would come before begin.
    EXPECT_EQ(ReadCapFile(), "Alpha\r\nbegin\r\nWriteLn\r\n");
    EXPECT_FALSE(stopRun_);
}

TEST_F(CapDictionaryTest, LoadKeepsEveryLineAsAnEntryAndSaveWritesThemBackWithCrLf) {
    const std::string longLine(300, 'x');
    // Mixes CR LF, LF, CR and a last line with no ending. The 300-character line is cut to 255,
    // and the rest does not become another entry.
    WriteCapFile("Apple\r\n\r\nBanana \nCherry\r" + longLine + "\r\nDate");
    Load();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Apple", "", "Banana ", "Cherry", std::string(255, 'x'), "Date"}));
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), "Apple\r\n\r\nBanana \r\nCherry\r\n" + std::string(255, 'x') + "\r\nDate\r\n");
    EXPECT_TRUE(user_.asked.empty());
}

// An empty file differs from a missing one: it gives one empty entry, saved as a bare line end,
// where a missing file gives no entries and saves as zero bytes.
TEST_F(CapDictionaryTest, AnEmptyFileLoadsAsTheEmptyWord) {
    WriteCapFile("");
    Load();
    EXPECT_EQ(Entries(), std::vector<std::string>{""});
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), "\r\n");
}

// Trailing spaces do not count in the comparison, so END finds "end " and gets it back with its
// space. A mere beginning such as "writ" finds nothing.
TEST_F(CapDictionaryTest, LookupFindsTheStoredSpellingOfAnEntryEqualIgnoringCase) {
    WriteCapFile("Apple\r\nbegin\r\nend \r\nWriteLn\r\nx_Y\r\n");
    Load();
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"WRITELN", "WriteLn"}, {"apple", "Apple"},      {"END", "end "},    {"X_y", "x_Y"},      {"begin", "begin"},
        {"writ", std::nullopt}, {"zebra", std::nullopt}, {"", std::nullopt}, {"a", std::nullopt},
    };
    for (const auto& [word, stored] : cases) {
        const std::optional<std::string_view> found = dict_.Lookup(word);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, stored) << word;
    }
}

TEST_F(CapDictionaryTest, InsertionKeepsCaseBlindOrderWithEqualEntriesSideBySide) {
    Load();
    const std::string words[] = {"cherry", "A_B", "ab", "Ac", "APPLE", "apple", "Apple", "b"};
    for (const std::string& w : words) user_.inputAnswers.push_back({cmOK, w});
    // Calls CapitalizeWord directly: through Submit, "apple" would find APPLE and would not be
    // inserted.
    for (const std::string& w : words) {
        std::string word = w;
        EXPECT_TRUE(dict_.CapitalizeWord(word, user_)) << w;
    }
    // Underscore sorts after every letter; the newest of equal entries
    // comes first.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"ab", "Ac", "Apple", "apple", "APPLE", "A_B", "b", "cherry"}));
}

// Lookup relies on the order of the entries. "zeta" belongs after "mid", so the Zeta at the start
// is missed, the user is asked, and ZETA goes to the end as a second entry.
TEST_F(CapDictionaryTest, AnUnsortedFileStaysInItsOrderAndAMissedWordIsAddedAgain) {
    WriteCapFile("Zeta\r\nalpha\r\nmid\r\n");
    Load();
    user_.inputAnswers = {{cmOK, "ZETA"}};
    EXPECT_EQ(Submit("zeta"), "ZETA");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Zeta", "alpha", "mid", "ZETA"}));
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), "Zeta\r\nalpha\r\nmid\r\nZETA\r\n");
}

TEST_F(CapDictionaryTest, AnAnswerWithOtherLettersBringsTheSpellingMessageAndTheDialogAgain) {
    Load();
    user_.inputAnswers = {{cmOK, "WriteIn"}, {cmOK, "WriteLn"}};
    EXPECT_EQ(Submit("writeln"), "WriteLn");
    EXPECT_EQ(user_.asked, (std::vector<std::string>{Ask("writeln"), kSpelling, Ask("writeln")}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"WriteLn"});
}

// Here no second box follows the message: the word is stored just as it was submitted.
TEST_F(CapDictionaryTest, AnEmptyAnswerBringsTheSpellingMessageOnceAndKeepsTheWord) {
    Load();
    user_.inputAnswers = {{cmOK, ""}};
    EXPECT_EQ(Submit("writeln"), "writeln");
    EXPECT_EQ(user_.asked, (std::vector<std::string>{Ask("writeln"), kSpelling}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"writeln"});
}

TEST_F(CapDictionaryTest, CancelThenNoAsksAgainAndCancelThenYesStopsAndReverts) {
    WriteCapFile("Apple\r\n");
    Load();
    user_.inputAnswers = {{cmOK, "Begin"}};
    EXPECT_EQ(Submit("begin"), "Begin");
    user_.asked.clear();
    // Each cancel leads to the revert question: No brings the box for the same word back, Yes ends
    // the run.
    user_.inputAnswers = {{cmCancel, ""}, {cmCancel, ""}};
    user_.messageAnswers = {cmNo, cmYes};
    EXPECT_EQ(Submit("writeln"), "writeln");
    EXPECT_EQ(user_.asked, (std::vector<std::string>{Ask("writeln"), kRevert, Ask("writeln"), kRevert}));
    EXPECT_TRUE(stopRun_);
    EXPECT_FALSE(dict_.InMemory());
    EXPECT_EQ(dict_.Count(), 0);
    // With no dictionary in memory Save leaves the file alone; writing the zero entries would
    // empty it. The Begin accepted above is lost, as the reload shows.
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), "Apple\r\n");
    stopRun_ = false;
    Load();
    EXPECT_EQ(Entries(), std::vector<std::string>{"Apple"});
}

TEST_F(CapDictionaryTest, AFullFileLoadsAndOneLineMoreOverflowsWithoutLosingTheFile) {
    WriteCapFile(Lines(MaxDictEntries));
    Load();
    EXPECT_EQ(dict_.Count(), MaxDictEntries);
    EXPECT_FALSE(dict_.Overflowed());

    const std::string tooMany = Lines(MaxDictEntries + 1);
    WriteCapFile(tooMany);
    // A second dictionary on the same path, so the overflow is met during a load and not after
    // words are already held.
    CapDictionary other(path_);
    EXPECT_FALSE(other.Load(user_));
    EXPECT_EQ(user_.asked, std::vector<std::string>{kOverflow});
    EXPECT_TRUE(other.Overflowed());
    EXPECT_FALSE(other.InMemory());
    other.Save(user_);
    EXPECT_EQ(ReadCapFile(), tooMany);
}

TEST_F(CapDictionaryTest, AddingToAFullDictionaryOverflowsAndNothingIsSaved) {
    const std::string full = Lines(MaxDictEntries);
    WriteCapFile(full);
    Load();
    // "zebra" sorts after every "w" entry, so the lookup misses and a new entry is needed. The
    // caller still gets the chosen spelling, though there is no slot for it.
    user_.inputAnswers = {{cmOK, "Zebra"}};
    EXPECT_EQ(Submit("zebra"), "Zebra");
    EXPECT_EQ(user_.asked, (std::vector<std::string>{Ask("zebra"), kOverflow}));
    EXPECT_TRUE(stopRun_);
    EXPECT_TRUE(dict_.Overflowed());
    EXPECT_EQ(dict_.Count(), MaxDictEntries);
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), full);
}

TEST_F(CapDictionaryTest, ReadOnlyAsksNothingAddsNothingAndNeverSaves) {
    WriteCapFile("WriteLn\r\n");
    Load();
    dict_.SetReadOnly(true);
    EXPECT_EQ(Submit("WRITELN"), "WriteLn");
    // An unknown word comes back unchanged and the run goes on; with no answers queued, a box here
    // would fail the test.
    EXPECT_EQ(Submit("mixedCase"), "mixedCase");
    EXPECT_EQ(dict_.Count(), 1);
    // The file is removed so that a save would show itself by creating it again.
    std::filesystem::remove(path_);
    dict_.Save(user_);
    EXPECT_FALSE(CapFileExists());
    EXPECT_TRUE(user_.asked.empty());
    EXPECT_FALSE(stopRun_);
}

TEST_F(CapDictionaryTest, AReadOnlyDictionaryServesLookupsFromSeveralThreadsAtOnce) {
    WriteCapFile(Lines(1000));
    Load();
    dict_.SetReadOnly(true);
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so the counters need no lock; they are read after the
    // joins.
    std::vector<int> foundCounts(4, 0);
    for (size_t t = 0; t < foundCounts.size(); ++t)
        threads.emplace_back([this, t, &foundCounts] {
            for (int i = 0; i < 2000; ++i) {
                // Keys run from W100000 to W101999 and the file ends at w100999, so each thread
                // finds 1000 of 2000. The temporary key is gone when the result is read, so the
                // view must not point into it.
                const std::optional<std::string_view> found = dict_.Lookup("W" + std::to_string(100000 + i));
                // The small w shows that the stored spelling came back, not the key.
                if (found && (*found)[0] == 'w') ++foundCounts[t];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(foundCounts, std::vector<int>(4, 1000));
}

TEST_F(CapDictionaryTest, AMissingFileLoadsEmptyAndIsCreatedAtTheNextSave) {
    Load();
    EXPECT_FALSE(CapFileExists());
    dict_.Save(user_);
    EXPECT_TRUE(CapFileExists());
    EXPECT_EQ(ReadCapFile(), "");
}

TEST_F(CapDictionaryTest, ADirectoryInPlaceOfTheFileLoadsEmptyAndTheSaveReportsIt) {
    std::filesystem::create_directory(path_);
    // The load takes a directory like a missing file and says nothing; the message comes when Save
    // tries to write.
    Load();
    EXPECT_TRUE(dict_.InMemory());
    EXPECT_EQ(dict_.Count(), 0);
    dict_.Save(user_);
    EXPECT_EQ(user_.asked, std::vector<std::string>{
                               QueuedAnswers::Message("Cannot open dictionary file to write.", mfError | mfOKButton)});
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(CapDictionaryTest, AFileThatCannotBeCreatedIsReportedAndTheDictionaryStays) {
    CapDictionary elsewhere((dir_ / "missing" / "LORVEN.CAP").string());
    EXPECT_TRUE(elsewhere.Load(user_));
    user_.inputAnswers = {{cmOK, "Foo"}};
    std::string word = "foo";
    EXPECT_TRUE(elsewhere.CapitalizeWord(word, user_));
    elsewhere.Save(user_);
    EXPECT_EQ(user_.asked.back(),
              QueuedAnswers::Message("Cannot open dictionary file to write.", mfError | mfOKButton));
    // A failed save does not cost the words: they stay in memory.
    EXPECT_TRUE(elsewhere.InMemory());
    EXPECT_EQ(elsewhere.Count(), 1);
}

TEST_F(CapDictionaryTest, ANewEntryKeepsAReserveOfMoreThan2000Bytes) {
    Load();
    // Set after Load, because 2100 bytes would not have been enough for the slot table.
    dict_.SetFreeMemoryProbe([] { return int64_t{2100}; });
    const std::string fits(98, 'a');     // 99 bytes with its end: 2001 left
    const std::string tooLong(99, 'b');  // 100 bytes: 2000 left
    user_.inputAnswers = {{cmOK, fits}, {cmOK, tooLong}};
    EXPECT_EQ(Submit(fits), fits);
    EXPECT_FALSE(stopRun_);
    EXPECT_EQ(Submit(tooLong), tooLong);
    EXPECT_TRUE(stopRun_);
    EXPECT_EQ(Entries(), std::vector<std::string>{fits});
    EXPECT_EQ(user_.asked, (std::vector<std::string>{
                               Ask(fits), Ask(tooLong),
                               QueuedAnswers::Message("Not enough memory for new entry.", mfError | mfOKButton)}));
}

TEST_F(CapDictionaryTest, NoMemoryForTheSlotTableStopsWithTheDictionaryAbsent) {
    WriteCapFile("Apple\r\n");
    // Taking the 65520 bytes of the table would leave exactly 2000, and the reserve must be more
    // than that.
    dict_.SetFreeMemoryProbe([] { return int64_t{65520 + 2000}; });
    EXPECT_FALSE(dict_.Load(user_));
    EXPECT_FALSE(dict_.InMemory());
    EXPECT_EQ(user_.asked, std::vector<std::string>{
                               QueuedAnswers::Message("Not enough memory for dictionary.", mfError | mfOKButton)});
}

TEST_F(CapDictionaryTest, ALoadStoppedForLackOfMemoryDropsThePartialDictionary) {
    const std::string file = "Apple\r\nBanana\r\nCherry\r\n";
    WriteCapFile(file);
    // Room for the slot table, "Apple" and "Banana", not for "Cherry".
    dict_.SetFreeMemoryProbe([] { return int64_t{65520 + 2000 + 6 + 7 + 6}; });
    // The probe gives the same number at each call, so the load has to subtract what it takes.
    // After the table 2019 bytes are left, after Apple 2013, after Banana 2006; Cherry needs 7 and
    // would leave 1999.
    EXPECT_FALSE(dict_.Load(user_));
    EXPECT_FALSE(dict_.InMemory());
    EXPECT_EQ(user_.asked, std::vector<std::string>{QueuedAnswers::Message("Not enough memory for dictionary entry.",
                                                                           mfError | mfOKButton)});
    dict_.Save(user_);
    EXPECT_EQ(ReadCapFile(), file);
}

// A dictionary file the reader stops in would lose the words past the stop
// at the next save: every run stops at the load, says why, writes no
// target, and the file keeps its bytes, run after run.
TEST_F(CapDictionaryTest, AFileThatIsNotTextStopsEveryRunAndIsNeverSavedOver) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string why;
    };
    // The first literal is split after \x1a because the C of Cherry is a hex digit and would join
    // the escape. The second needs its length, 24, or the string would end at the NUL.
    const std::vector<Case> cases = {
        {"text after Ctrl-Z",
         "Apple\r\nBanana\r\n\x1a"
         "Cherry\r\n",
         "text follows the end-of-file mark (Ctrl-Z) in line 3."},
        {"a NUL byte", std::string("Apple\r\nBan\0ana\r\nCherry\r\n", 24), "a NUL byte in line 2."},
    };
    const std::string source = (dir_ / "DEMO.PAS").string();
    std::ofstream(source, std::ios::binary) << "program demo;\r\nbegin\r\nwriteln;\r\nend.\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCapFile(c.bytes);
        Formatter formatter(settings_, dict_, user_);
        // The second run shows that the first left no partial dictionary behind to be used in
        // place of the file.
        for (int run = 1; run <= 2; ++run) {
            user_.asked.clear();
            EXPECT_FALSE(formatter.FormatSource(source)) << "run " << run;
            EXPECT_EQ(user_.asked, std::vector<std::string>{QueuedAnswers::Message(
                                       path_ + " is not a text file: " + c.why, mfError | mfOKButton)})
                << "run " << run;
            EXPECT_FALSE(dict_.InMemory());
            EXPECT_FALSE(std::filesystem::exists(dir_ / "DEMO.LVN"));
            dict_.Save(user_);
            EXPECT_EQ(ReadCapFile(), c.bytes) << "run " << run;
        }
    }
}

TEST_F(CapDictionaryTest, NoMemoryForANewEntryStopsWithoutAddingIt) {
    WriteCapFile("Apple\r\n");
    Load();
    // With exactly 2000 bytes free even the shortest entry breaks the reserve. Unlike a failed
    // load, this keeps the entries already in memory.
    dict_.SetFreeMemoryProbe([] { return int64_t{2000}; });
    user_.inputAnswers = {{cmOK, "Zebra"}};
    EXPECT_EQ(Submit("zebra"), "Zebra");
    EXPECT_TRUE(stopRun_);
    EXPECT_TRUE(dict_.InMemory());
    EXPECT_EQ(Entries(), std::vector<std::string>{"Apple"});
    EXPECT_EQ(user_.asked.back(), QueuedAnswers::Message("Not enough memory for new entry.", mfError | mfOKButton));
}

}  // namespace
}  // namespace lorven
