// The layers of a lorvenfmt call's settings: -C over --settings over the
// lorven.toml found over LORVEN.INI beside the program over the defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/batch_setup.h"
#include "settings/parameter_file.h"
#include "settings/run_options.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

// Builds a scratch tree with bin/ standing in for the program's directory and project/ for a
// user's sources, then asks BatchSettings which settings hold for a directory. Options and the
// ProgramFiles of a made-up program path go in; Load reports errors in what the command line
// gives, ForDirectory finds the entry for a directory and returns its index, and At turns that
// index into values, origins and a dictionary. LoadDictionaries comes last, once the directories
// have been asked for. GoogleTest makes a new fixture object for each test, so no test sees
// another's tree.
class BatchSettingsLayers : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the name has to sit in a writable string, and
        // root_ is set only after the call, when the string holds the real name.
        std::string pattern = (fs::path(testing::TempDir()) / "lorven_layers_XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "project/src");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Packs a whole default Settings with only the indent changed, so a test that finds another
    // value altered can't blame this file. The stream is a temporary: it is flushed and closed
    // before the method returns, and BatchSettings can read the file at once.
    void WriteIni(const fs::path& name, int indent) {
        Settings records;
        records.Options.IndentSpaces.Set(std::to_string(indent));
        const ParameterBytes bytes = PackParameters(records);
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string At(const std::string& name) const { return (root_ / name).native(); }

    fs::path root_;
    const Options none_;  // a call without settings options; outlives the settings that refer to it
};

// Tries all sixteen combinations of present layers. Each layer sets a different indent, so the
// number alone tells which one won: layers 6 has the found file (2) and --settings (4), and must
// give 4 with given.toml as its origin.
TEST_F(BatchSettingsLayers, EachLayerWinsOverTheOnesBelowIt) {
    // Bits of Layers: 1 LORVEN.INI (indent 1), 2 the lorven.toml found
    // (2), 4 --settings (4), 8 -C (5).
    for (int layers = 0; layers < 16; ++layers) {
        // Files of the round before would otherwise still count as layers; removing one that isn't
        // there is no error. given.toml may stay, since it is read only when settingsFile names
        // it.
        fs::remove(root_ / "bin/LORVEN.INI");
        fs::remove(root_ / "project/lorven.toml");
        Options options;
        if (layers & 1) WriteIni(root_ / "bin/LORVEN.INI", 1);
        if (layers & 2) std::ofstream(root_ / "project/lorven.toml") << "indent = 2\n";
        if (layers & 4) {
            std::ofstream(root_ / "given.toml") << "indent = 4\n";
            options.settingsFile = At("given.toml");
        }
        // The same key twice: the later assignment must win, so 9 must never show up.
        if (layers & 8) options.settingAssignments = {"indent=9", "indent=5"};
        // Asks for the highest bit first, the order of precedence itself. With no bit set the
        // default indent of 3 remains.
        const int expected = layers & 8 ? 5 : layers & 4 ? 4 : layers & 2 ? 2 : layers & 1 ? 1 : 3;
        const std::string origin = layers & 8   ? "-C"
                                   : layers & 4 ? "--settings " + At("given.toml")
                                   : layers & 2 ? At("project/lorven.toml")
                                   : layers & 1 ? At("bin/LORVEN.INI")
                                                : kDefaultOrigin;
        BatchSettings settings(options, ProgramFiles(At("bin/lorvenfmt")));
        std::string error;
        ASSERT_TRUE(settings.Load(error)) << error;
        const std::optional<size_t> index = settings.ForDirectory(At("project/src"), error);
        ASSERT_TRUE(index) << error;
        const SettingsInForce& values = settings.At(*index).values;
        EXPECT_EQ(MakeRunOptions(values.records).IndentStep, expected) << "layers " << layers;
        EXPECT_EQ(values.OriginOf("indent"), origin) << "layers " << layers;
    }
}

// The options change step by step and each block builds on the one before: first the found file
// alone, then the command line over it, then -C over both, and at last -C without the file.
TEST_F(BatchSettingsLayers, TheCommandLineLineEndsLayoutAndDictionaryRankBelowMinusC) {
    std::ofstream(root_ / "project/lorven.toml")
        << "eol = \"crlf\"\nlayout = \"standard\"\ndictionary = \"words.cap\"\n";
    Options options;
    std::string error;
    // Builds new settings on each call, so a change to the options takes effect. The lambda
    // returns a copy of the values, which outlives the local BatchSettings.
    auto values = [&](const Options& o) {
        BatchSettings settings(o, ProgramFiles(At("bin/lorvenfmt")));
        // The ASSERT macros return without a value and can't stand in a lambda that returns one;
        // hence EXPECT here and value_or below.
        EXPECT_TRUE(settings.Load(error)) << error;
        const std::optional<size_t> index = settings.ForDirectory(At("project/src"), error);
        EXPECT_TRUE(index) << error;
        return settings.At(index.value_or(0)).values;
    };
    EXPECT_EQ(values(options).eol, LineEndMode::crlf);
    EXPECT_EQ(values(options).layout, Layout::standard);
    // A dictionary named in a settings file is taken relative to that file's directory; one from
    // --dictionary stays as typed, as mine.cap shows below.
    EXPECT_EQ(values(options).dictionary, At("project/words.cap"));
    options.eol = LineEndMode::lf;
    options.layout = Layout::classic;
    options.dictionaryFile = "mine.cap";
    EXPECT_EQ(values(options).eol, LineEndMode::lf);
    EXPECT_EQ(values(options).layout, Layout::classic);
    EXPECT_EQ(values(options).OriginOf("layout"), "--layout");
    EXPECT_EQ(values(options).dictionary, "mine.cap");
    options.settingAssignments = {"eol=keep", "layout=standard"};
    EXPECT_EQ(values(options).eol, LineEndMode::keep);
    EXPECT_EQ(values(options).layout, Layout::standard);
    // With the found file shut out and the three options cleared, eol and layout can come only
    // from -C, and the dictionary falls back to the one beside the program.
    options.noConfig = true;
    options.eol.reset();
    options.layout.reset();
    options.dictionaryFile.clear();
    EXPECT_EQ(values(options).eol, LineEndMode::keep);
    EXPECT_EQ(values(options).OriginOf("layout"), "-C");
    EXPECT_EQ(values(options).dictionary, At("bin/LORVEN.CAP"));
}

TEST_F(BatchSettingsLayers, FilesUnderOneSettingsFileShareOneEntry) {
    fs::create_directories(root_ / "project/other");
    fs::create_directories(root_ / "elsewhere/deep");
    std::ofstream(root_ / "project/lorven.toml") << "indent = 2\n";
    std::ofstream(root_ / "elsewhere/lorven.toml") << "indent = 4\n";
    BatchSettings settings(none_, ProgramFiles(At("bin/lorvenfmt")));
    std::string error;
    const auto a = settings.ForDirectory(At("project/src"), error);
    const auto b = settings.ForDirectory(At("project/other"), error);
    const auto c = settings.ForDirectory(At("elsewhere/deep"), error);
    ASSERT_TRUE(a && b && c) << error;
    // Compares indexes, not values: both directories lead up to project/lorven.toml and must get
    // the same entry.
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*a, *c);
    EXPECT_EQ(MakeRunOptions(settings.At(*c).values.records).IndentStep, 4);
}

TEST_F(BatchSettingsLayers, AWrongLayerIsReportedWithItsFileAndLine) {
    // The first line is right on purpose, so that the 2 in the message proves the lines are
    // counted.
    std::ofstream(root_ / "project/lorven.toml") << "indent = 3\nline_length = 500\n";
    std::ofstream(root_ / "given.toml") << "eol = \"cr\"\n";
    std::string error;
    BatchSettings found(none_, ProgramFiles(At("bin/lorvenfmt")));
    ASSERT_TRUE(found.Load(error)) << error;  // the found file is read for its files only
    EXPECT_FALSE(found.ForDirectory(At("project/src"), error));
    EXPECT_EQ(error, At("project/lorven.toml") + ":2: line_length takes a whole number from 5 to 127, not 500");

    Options options;
    options.settingsFile = At("given.toml");
    EXPECT_FALSE(BatchSettings(options, ProgramFiles(At("bin/lorvenfmt"))).Load(error));
    EXPECT_EQ(error, At("given.toml") + ":1: eol takes \"keep\", \"crlf\" or \"lf\", not 'cr'");

    options.settingsFile.clear();
    // For -C the number is the place of the assignment: indnet is the second one, hence -C:2.
    options.settingAssignments = {"indent=2", "indnet=2"};
    EXPECT_FALSE(BatchSettings(options, ProgramFiles(At("bin/lorvenfmt"))).Load(error));
    EXPECT_EQ(error, "-C:2: unknown key 'indnet'");
}

TEST_F(BatchSettingsLayers, ADictionaryIsLoadedOncePerNameAndANamedOneMustExist) {
    fs::create_directories(root_ / "project/other");
    std::ofstream(root_ / "project/words.cap") << "WriteLn\n";
    std::ofstream(root_ / "project/lorven.toml") << "case_from = \"dictionary\"\ndictionary = \"words.cap\"\n";
    std::ofstream(root_ / "project/other/lorven.toml") << "case_from = \"dictionary\"\ndictionary = \"../words.cap\"\n";
    BatchSettings settings(none_, ProgramFiles(At("bin/lorvenfmt")));
    std::string error, messages;
    const auto a = settings.ForDirectory(At("project/src"), error);
    const auto b = settings.ForDirectory(At("project/other"), error);
    ASSERT_TRUE(a && b) << error;
    // Two settings files give two entries; without this the shared dictionary below would prove
    // nothing.
    ASSERT_NE(*a, *b);
    ASSERT_TRUE(settings.LoadDictionaries(messages)) << messages;
    EXPECT_EQ(settings.At(*a).dictionary->Count(), 1);
    // "../words.cap" from project/other names the same file: one dictionary.
    EXPECT_EQ(settings.At(*a).dictionary, settings.At(*b).dictionary);

    std::ofstream(root_ / "project/lorven.toml") << "case_from = \"dictionary\"\ndictionary = \"missing.cap\"\n";
    BatchSettings missing(none_, ProgramFiles(At("bin/lorvenfmt")));
    // A missing dictionary doesn't fail the lookup of the directory; it is LoadDictionaries that
    // reports it.
    ASSERT_TRUE(missing.ForDirectory(At("project/src"), error)) << error;
    EXPECT_FALSE(missing.LoadDictionaries(messages));
    EXPECT_NE(messages.find("missing.cap"), std::string::npos) << messages;
}

}  // namespace
}  // namespace lorven
