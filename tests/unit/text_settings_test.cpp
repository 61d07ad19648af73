// The text settings file: each key's effect, the errors with their lines,
// -C assignments, printing and reading back, and the search up the tree.
#include "settings/text_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/parameter_file.h"
#include "settings/run_options.h"
#include "settings/settings_search.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

// The settings before any file: the run names the dictionary beside the
// program.
SettingsInForce Defaults() {
    SettingsInForce s;
    s.dictionary = "/opt/LORVEN.CAP";
    return s;
}

// Applies the text over Defaults(), with "/base" as the directory for relative names and "f.toml"
// as both the name in messages and the origin of the keys. Without an error pointer a refusal
// fails the test; with one, the message goes to the caller, who judges it.
SettingsInForce Read(const std::string& text, std::string* error = nullptr) {
    SettingsInForce s = Defaults();
    std::string message;
    const bool ok = ApplyTextSettings(text, "f.toml", "/base", "f.toml", s, message);
    if (error) *error = message;
    else EXPECT_TRUE(ok) << text << "\n" << message;
    return s;
}

// Symbol Symbol's spacing in the run's options.
SymbolSpacing SpacingOf(const RunOptions& run, const Settings& records, std::string_view symbol) {
    // The spacing array of the run runs parallel to the punctuation table, so the index found by
    // symbol in the records selects the entry in the run.
    for (size_t i = 0; i < records.PunctuationTable.size(); ++i)
        if (records.PunctuationTable[i].Symbol.View() == symbol) return run.Spacing[i];
    // Marks the test as failed but lets it go on, with an entry that has no spacing set.
    ADD_FAILURE() << "no symbol " << symbol;
    return {};
}

// The printed settings without their comments: what a file reads back as.
std::string Values(const SettingsInForce& s) {
    std::string out;
    std::istringstream in(PrintTextSettings(s, "x"));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) continue;
        // Cuts the origin note that follows a value after two blanks. On a line without one, find
        // gives npos and substr keeps the whole line. A value that itself held two blanks and a
        // "#" would be cut too.
        out += line.substr(0, line.find("  #")) + "\n";
    }
    return out;
}

TEST(TextSettings, EachKeySetsItsField) {
    // The check gets both the settings and the run options made from them, because some keys, such
    // as eol, layout and dictionary, are read from the settings while the others are seen as the
    // run will use them.
    struct Case {
        std::string text;
        std::function<bool(const SettingsInForce&, const RunOptions&)> holds;
    };
    const std::vector<Case> cases = {
        {"indent = 0", [](auto&, auto& r) { return r.IndentStep == 0; }},
        {"indent = 9", [](auto&, auto& r) { return r.IndentStep == 9; }},
        {"line_length = 5", [](auto&, auto& r) { return r.SeparatorLength == 5; }},
        {"line_length = 127", [](auto&, auto& r) { return r.SeparatorLength == 127; }},
        {"separator_filler = \"=\"", [](auto&, auto& r) { return r.FillerChar == '='; }},
        {"separator_filler = 205", [](auto&, auto& r) { return r.FillerChar == '\xCD'; }},
        {"separator_lines = false",
         [](auto& s, auto& r) { return !r.BreakLines && s.records.Options.BreakLines == 0; }},
        {"spacing = false", [](auto&, auto& r) { return !r.SpacingAdjust && r.CapsAdjust; }},
        {"capitalization = false", [](auto&, auto& r) { return r.SpacingAdjust && !r.CapsAdjust; }},
        {"case_from = \"dictionary\"", [](auto&, auto& r) { return r.CapitalsBy == CaseSource::table; }},
        {"case_from = \"rules\"", [](auto&, auto& r) { return r.CapitalsBy == CaseSource::rules; }},
        {"reserved_word_case = \"upper\"", [](auto&, auto& r) { return r.Rules.ReservedWordCase == 0; }},
        {"reserved_word_case = \"ignore\"", [](auto&, auto& r) { return r.Rules.ReservedWordCase == 3; }},
        {"identifier_case = \"lower\"", [](auto&, auto& r) { return r.Rules.IdentifierCase == 1; }},
        {"identifier_case = \"cap\"", [](auto&, auto& r) { return r.Rules.IdentifierCase == 2; }},
        {"directives_are_reserved = false", [](auto&, auto& r) { return !r.Rules.DirectivesReserved; }},
        {"save_extension = \".new\"", [](auto&, auto& r) { return r.RunSaveExt == ".new"; }},
        {"backup_extension = \".$BU\"", [](auto&, auto& r) { return r.RunBackupExt == ".$BU"; }},
        {"dictionary = \"words.cap\"", [](auto& s, auto&) { return s.dictionary == "/base/words.cap"; }},
        {"dictionary = \"/etc/words.cap\"", [](auto& s, auto&) { return s.dictionary == "/etc/words.cap"; }},
        {"eol = \"crlf\"", [](auto& s, auto&) { return s.eol == LineEndMode::crlf; }},
        {"eol = \"lf\"", [](auto& s, auto&) { return s.eol == LineEndMode::lf; }},
        {"layout = \"standard\"", [](auto& s, auto&) { return s.layout == Layout::standard; }},
        {"layout = \"classic\"", [](auto& s, auto&) { return s.layout == Layout::classic; }},
        {"[punctuation]\n\";\" = { before = true }",
         [](auto& s, auto& r) {
             // The file gives only "before", so "after" must keep its default of true. The mask is
             // checked as well as the spacing, since ";" is bit 1 (value 2) of the second word and
             // a parameter file stores only the masks.
             const SymbolSpacing semicolon = SpacingOf(r, s.records, ";");
             return semicolon.Before && semicolon.After && (s.records.Masks.PunctBefore[1] & 2) != 0;
         }},
        {"punctuation.\"(.\".after = true\npunctuation.\"=\" = { before = false, after = false }",
         [](auto& s, auto& r) {
             // A dotted key and an inline table reach the same entries. The "=" symbol shows that
             // spacing can be switched off on both sides at once.
             const SymbolSpacing eq = SpacingOf(r, s.records, "=");
             return SpacingOf(r, s.records, "(.").After && !eq.Before && !eq.After;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts again from the defaults, so no case can lean on a key set by the one
        // before.
        const SettingsInForce s = Read(c.text);
        EXPECT_TRUE(c.holds(s, MakeRunOptions(s.records))) << c.text;
        // What was set is noted as coming from the file, and nothing else.
        const std::string key = c.text.find('[') == 0             ? "punctuation.;"
                                : c.text.find("punctuation") == 0 ? "punctuation.(."
                                                                  : c.text.substr(0, c.text.find(' '));
        // Origins are kept by key, and for punctuation by symbol. The key is taken from the text
        // itself: "indent = 0" gives "indent", up to the first blank.
        EXPECT_EQ(s.OriginOf(key), "f.toml") << c.text;
        // line_length serves as the probe for keys that were not touched: its origin may be the
        // file only in the cases that set it, and the comparison of two truth values checks both
        // directions.
        EXPECT_EQ(s.OriginOf("line_length") == "f.toml", key == "line_length") << c.text;
    }
}

TEST(TextSettings, WrongKeysTypesAndValuesNameTheFileAndLine) {
    // The error is only the beginning of the message expected, so a case can stop before wording
    // that belongs to the TOML parser or repeats another case.
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"indent = 3\n\nident = 2", "f.toml:3: unknown key 'ident'"},
        {"indent = 10", "f.toml:1: indent takes a whole number from 0 to 9, not 10"},
        {"indent = -1", "f.toml:1: indent takes a whole number from 0 to 9"},
        {"indent = \"3\"", "f.toml:1: indent takes a whole number from 0 to 9, not '3'"},
        {"indent = 3.0", "f.toml:1: indent takes a whole number"},
        {"line_length = 4", "f.toml:1: line_length takes a whole number from 5 to 127"},
        {"line_length = 128", "f.toml:1: line_length takes"},
        {"separator_filler = \"\"", "f.toml:1: separator_filler takes one printable ASCII character"},
        {"separator_filler = \"ab\"", "f.toml:1: separator_filler takes"},
        {"separator_filler = \"\\t\"", "f.toml:1: separator_filler takes"},
        {"separator_filler = 127", "f.toml:1: separator_filler takes"},
        {"separator_filler = 26", "f.toml:1: separator_filler takes"},
        {"spacing = 1", "f.toml:1: spacing takes true or false, not 1"},
        {"\n\nspacing = \"yes\"", "f.toml:3: spacing takes true or false"},
        {"case_from = \"table\"", "f.toml:1: case_from takes \"rules\" or \"dictionary\""},
        {"reserved_word_case = \"UPPER\"", "f.toml:1: reserved_word_case takes \"upper\", \"lower\", \"cap\""},
        {"identifier_case = 2", "f.toml:1: identifier_case takes"},
        {"save_extension = \"\"", "f.toml:1: save_extension takes a dot and one to three"},
        {"save_extension = \"LVN\"", "f.toml:1: save_extension takes"},
        {"save_extension = \".LVNX\"", "f.toml:1: save_extension takes"},
        {"backup_extension = \"./x\"", "f.toml:1: backup_extension takes"},
        {"backup_extension = \".\"", "f.toml:1: backup_extension takes"},
        {"dictionary = \"\"", "f.toml:1: dictionary takes a file name"},
        {"eol = \"cr\"", "f.toml:1: eol takes \"keep\", \"crlf\" or \"lf\""},
        {"layout = \"Standard\"", "f.toml:1: layout takes \"classic\" or \"standard\", not 'Standard'"},
        {"layout = 1", "f.toml:1: layout takes \"classic\" or \"standard\", not 1"},
        {"punctuation = true", "f.toml:1: punctuation must be a table of symbols"},
        {"[punctuation]\n\"!\" = { before = true }", "f.toml:2: unknown punctuation symbol 'punctuation.!'"},
        {"[punctuation]\n\";\" = true", "f.toml:2: punctuation.; takes { before"},
        {"[punctuation]\n\";\" = { above = true }", "f.toml:2: unknown key 'above' in punctuation.;"},
        {"[punctuation]\n\n\";\" = { after = 1 }", "f.toml:3: punctuation.;.after takes true or false"},
        {"[indent]\nx = 1", "f.toml:1: indent takes a whole number"},
        {"indent = 3\nindent = 4", "f.toml:2: "},  // TOML's own: a key defined twice
        {"indent = ", "f.toml:1: "},
    };
    for (const Case& c : cases) {
        std::string error;
        // The returned settings are dropped here; passing the error pointer is what keeps Read
        // from failing the test on the refusal that is wanted.
        Read(c.text, &error);
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << "\ngave: " << error;
    }
}

TEST(TextSettings, CommandLineAssignmentsTakeTomlValuesOrBareWords) {
    struct Case {
        std::string assignment;
        std::function<bool(const SettingsInForce&)> holds;
    };
    // A value that is not TOML, such as .OUT or my.cap, is taken as a bare word. In
    // "separator_filler==" the first "=" divides and the second is the value, whereas the "="
    // inside the quoted ":=" belongs to the key. Relative names are resolved against the directory
    // passed in, here "/cwd".
    const std::vector<Case> cases = {
        {"indent=5", [](auto& s) { return MakeRunOptions(s.records).IndentStep == 5; }},
        {"case_from=dictionary", [](auto& s) { return s.records.Options.CapitalsBy == kCapitalsByTable; }},
        {"case_from = \"dictionary\"", [](auto& s) { return s.records.Options.CapitalsBy == kCapitalsByTable; }},
        {"save_extension=.OUT", [](auto& s) { return s.records.Options.SaveExt.View() == ".OUT"; }},
        {"separator_filler==", [](auto& s) { return s.records.Options.FillerText.View() == "="; }},
        {"dictionary=my.cap", [](auto& s) { return s.dictionary == "/cwd/my.cap"; }},
        {"layout=standard", [](auto& s) { return s.layout == Layout::standard; }},
        {"punctuation.\":=\".before=false",
         [](auto& s) { return SpacingOf(MakeRunOptions(s.records), s.records, ":=").Before == false; }},
    };
    for (const Case& c : cases) {
        SettingsInForce s;
        std::string error;
        EXPECT_TRUE(ApplySettingAssignment(c.assignment, 1, "/cwd", s, error)) << c.assignment << ": " << error;
        EXPECT_TRUE(c.holds(s)) << c.assignment;
    }
    // The 3 in each message is the number passed to the call, which takes the place a line number
    // has in a file. A bare word is shown in quotes ('abc') and a number without them (12), so the
    // message tells how the value was read. These messages are compared whole.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"indent", "-C:3: takes KEY=VALUE, not 'indent'"},
        {"indent=12", "-C:3: indent takes a whole number from 0 to 9, not 12"},
        {"indent=abc", "-C:3: indent takes a whole number from 0 to 9, not 'abc'"},
        {"colour=red", "-C:3: unknown key 'colour'"},
        {"spacing=yes", "-C:3: spacing takes true or false, not 'yes'"},
        {"layout=modern", "-C:3: layout takes \"classic\" or \"standard\", not 'modern'"},
    };
    // Fresh settings and a fresh message for each assignment keep one refusal from hiding behind
    // the text of another.
    for (const auto& [assignment, message] : bad) {
        SettingsInForce s;
        std::string error;
        EXPECT_FALSE(ApplySettingAssignment(assignment, 3, "/cwd", s, error)) << assignment;
        EXPECT_EQ(error, message) << assignment;
    }
}

TEST(TextSettings, PrintedSettingsReadBackAsTheSame) {
    // Every key away from its default, and a parameter file's odd values
    // (a break-lines word of 2, a case rule past the last) that the
    // printed form must carry as the run reads them.
    SettingsInForce changed = Read(
        "indent = 7\nline_length = 100\nseparator_filler = 196\nseparator_lines = false\nspacing = false\n"
        "capitalization = false\ncase_from = \"dictionary\"\nreserved_word_case = \"cap\"\n"
        "identifier_case = \"ignore\"\ndirectives_are_reserved = false\nsave_extension = \".out\"\n"
        "backup_extension = \".b~\"\ndictionary = \"/dir/with \\\"quote\\\".cap\"\neol = \"lf\"\n"
        "layout = \"standard\"\n[punctuation]\n\";\" = { before = true, after = false }\n\"(\" = { after = true }\n");
    // Set in the records directly, because the text form refuses or cannot express such values;
    // only a parameter file or code can bring them in.
    SettingsInForce odd = Defaults();
    odd.records.Options.BreakLines = 2;
    odd.records.CapRules.IdentifierCase = 7;
    odd.records.Options.FillerText.Set("");
    for (const SettingsInForce& original : {Defaults(), changed, odd}) {
        const std::string printed = PrintTextSettings(original, "settings");
        // Starts without Defaults(), so the dictionary has to come from the printed text. The
        // directory "/elsewhere" would show up in the result if an absolute name were wrongly
        // joined to it.
        SettingsInForce back;
        std::string error;
        ASSERT_TRUE(ApplyTextSettings(printed, "p.toml", "/elsewhere", "p.toml", back, error)) << error << printed;
        // Compared without the comments, since the origins are bound to differ: what was read back
        // came from "p.toml".
        EXPECT_EQ(Values(back), Values(original));
        // The records themselves need not match, as odd words are printed in their plain form.
        // What has to agree is what a run makes of them.
        const RunOptions a = MakeRunOptions(original.records), b = MakeRunOptions(back.records);
        EXPECT_EQ(a.BreakLines, b.BreakLines);
        // A case rule of 3 or more counts as "ignore", which reads back as exactly 3. So the 7
        // above becomes 3, and the test compares whether both sides ignore case instead of the
        // numbers.
        EXPECT_EQ(a.Rules.IdentifierCase == 3 || a.Rules.IdentifierCase > 3, b.Rules.IdentifierCase == 3);
        EXPECT_EQ(a.FillerChar, b.FillerChar);
    }
    // Guards the loop above: if Values dropped too much, or the changes had not taken effect, the
    // comparisons there would pass without proving anything.
    EXPECT_NE(Values(changed), Values(Defaults()));
}

TEST(TextSettings, EachPrintedValueNamesWhereItCameFrom) {
    SettingsInForce s = Defaults();
    Settings ini;
    ini.Options.IndentSpaces.Set("5");
    // The three sources are applied from the weakest to the strongest, and a later one replaces
    // value and origin only for the keys it gives. line_length is first marked with the INI file,
    // then with lorven.toml, while indent keeps the INI file.
    TakeParameterSettings(ini, "/opt/LORVEN.INI", s);
    std::string error;
    ASSERT_TRUE(ApplyTextSettings("line_length = 60", "/p/lorven.toml", "/p", "/p/lorven.toml", s, error));
    ASSERT_TRUE(ApplySettingAssignment("eol=lf", 1, "/", s, error));
    const std::string printed = PrintTextSettings(s, "the settings in force for a.pas");
    // The leading line feed ties a key to the start of its line. The ";" entry has its default
    // value and still names the INI file, so the origin records who set a key last, not whether
    // its value changed. The dictionary stays "default" because a parameter file has none.
    for (const char* line : {"# the settings in force for a.pas\n", "\nindent = 5  # /opt/LORVEN.INI\n",
                             "\nline_length = 60  # /p/lorven.toml\n", "\neol = \"lf\"  # -C\n",
                             "\ndictionary = \"/opt/LORVEN.CAP\"  # default\n",
                             "\n\";\" = { before = false, after = true }  # /opt/LORVEN.INI\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "in:\n" << printed;
}

// Builds a small tree on disk for each test: settings files in a and a/d, none in a/b or a/b/c,
// and in e a directory that bears the settings file's name. The tests ask for the file that
// applies to a directory and compare full paths made by At.
class SettingsSearchTree : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a string
        // it may change, and root_ can only be taken from it afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "lorven_search_XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* dir : {"a/b/c", "a/d", "e"}) fs::create_directories(root_ / dir);
        Put("a/lorven.toml");
        Put("a/d/lorven.toml");
        fs::create_directory(root_ / "e/lorven.toml");  // a directory is no settings file
    }
    void TearDown() override { fs::remove_all(root_); }

    // The directory must exist already, since an output stream creates the file but not the path
    // to it.
    void Put(const std::string& name) { std::ofstream(root_ / name) << "indent = 2\n"; }
    std::string At(const std::string& name) const { return (root_ / name).native(); }

    fs::path root_;
};

TEST_F(SettingsSearchTree, TheNearestFileUpTheTreeIsTaken) {
    SettingsSearch search;
    EXPECT_EQ(search.FindSettingsFile(At("a/b/c")), At("a/lorven.toml"));
    EXPECT_EQ(search.FindSettingsFile(At("a/b")), At("a/lorven.toml"));
    EXPECT_EQ(search.FindSettingsFile(At("a")), At("a/lorven.toml"));
    EXPECT_EQ(search.FindSettingsFile(At("a/d")), At("a/d/lorven.toml"));
    // From c the two ".." lead up to a, so the path means a/d. The answer comes back without the
    // dots, as the comparison is between plain texts.
    EXPECT_EQ(search.FindSettingsFile(At("a/b/c/../../d/./")), At("a/d/lorven.toml"));
    // Above the tree, whatever the machine holds; not a file inside it.
    EXPECT_FALSE(search.FindSettingsFile(At("e")).starts_with(root_.native() + "/"));
}

TEST_F(SettingsSearchTree, ARelativeDirectoryIsTakenFromTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the checks and before TearDown removes the tree.
    const fs::path before = fs::current_path();
    fs::current_path(root_ / "a/b");
    SettingsSearch search;
    // An empty name stands for the working directory itself, here a/b, which has no settings file,
    // so the search climbs to a.
    const std::string fromHere = search.FindSettingsFile("");
    const std::string fromChild = search.FindSettingsFile("c");
    const std::string fromSibling = search.FindSettingsFile("../d");
    fs::current_path(before);
    EXPECT_EQ(fromHere, At("a/lorven.toml"));
    EXPECT_EQ(fromChild, At("a/lorven.toml"));
    EXPECT_EQ(fromSibling, At("a/d/lorven.toml"));
}

TEST_F(SettingsSearchTree, EachDirectoryIsLookedAtOnce) {
    SettingsSearch search;
    // This walk passes a/b on its way from c to a, and the search remembers that it found nothing
    // there. ASSERT is used because the rest of the test depends on that walk.
    ASSERT_EQ(search.FindSettingsFile(At("a/b/c")), At("a/lorven.toml"));
    Put("a/b/lorven.toml");  // after the walk: the search keeps what it saw
    EXPECT_EQ(search.FindSettingsFile(At("a/b")), At("a/lorven.toml"));
    // What was seen belongs to one SettingsSearch object, so a new one looks at the disk again and
    // finds the file added meanwhile.
    EXPECT_EQ(SettingsSearch().FindSettingsFile(At("a/b/c")), At("a/b/lorven.toml"));
}

TEST_F(SettingsSearchTree, SettingsFilesAreToldApartByTheirContent) {
    Settings records;
    records.Options.IndentSpaces.Set("6");
    const ParameterBytes bytes = PackParameters(records);
    // Written in binary mode so that no byte of the packed form is altered. The text file below
    // also ends in ".ini", which shows that the extension does not decide how a file is read.
    std::ofstream(root_ / "LORVEN.INI", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(root_ / "a/text.ini") << "indent = 4\ndictionary = \"w.cap\"\n";
    SettingsInForce s;
    std::string error;
    ASSERT_TRUE(ReadSettingsFile(At("LORVEN.INI"), "--settings", s, error)) << error;
    EXPECT_EQ(MakeRunOptions(s.records).IndentStep, 6);
    // The packed bytes leave backup_extension at its default value, yet the key is marked, because
    // a parameter file gives it whatever the value.
    EXPECT_EQ(s.OriginOf("backup_extension"), "--settings");
    // A parameter file holds no line ends and no layout.
    EXPECT_EQ(s.OriginOf("eol"), kDefaultOrigin);
    EXPECT_EQ(s.OriginOf("layout"), kDefaultOrigin);
    // The same settings object is used again, so this file is laid over the first one and its
    // indent of 4 replaces the 6.
    ASSERT_TRUE(ReadSettingsFile(At("a/text.ini"), "--settings", s, error)) << error;
    EXPECT_EQ(MakeRunOptions(s.records).IndentStep, 4);
    // A relative dictionary name is taken from the directory of the settings file that holds it,
    // here a, not from the working directory.
    EXPECT_EQ(s.dictionary, At("a/w.cap"));
    EXPECT_FALSE(ReadSettingsFile(At("nowhere.toml"), "--settings", s, error));
    EXPECT_EQ(error, At("nowhere.toml") + ": cannot read the settings file");
    // A directory with the right name is refused as well, just as the search passes over it.
    EXPECT_FALSE(ReadSettingsFile(At("e/lorven.toml"), "--settings", s, error));
}

}  // namespace
}  // namespace lorven
