// Parses the lorvenfmt command line into Options, rejecting bad usage
// with a one-line reason.
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "support/build_info.h"

namespace lorven {

namespace {

// Turns the argument words into a ParseResult in one left-to-right pass, then checks the
// combination as a whole. Parser walks the words with a cursor that its value-taking helpers also
// advance, storing each option as it is met. Words with a fixed set of meanings go through small
// tables that serve both the lookup and the error message. The first failure is the one kept and
// it ends the pass; a help or version request ends it too and skips the final checks. Those checks
// must come last, since they depend on the complete FILE list and the final mode.
constexpr unsigned kMaxJobs = 4096;

// The words an option that takes one of a few values knows, with what
// each stands for.
template <typename Value>
struct Choice {
    // The tables below fill this from string literals, so the view stays valid for the whole run.
    std::string_view word;
    Value value;
};

// The order here is the order in which an error message lists the words. The array size must match
// the entries: a larger one would leave a value-initialized Choice whose empty word matches an
// empty value such as "--eol=".
constexpr std::array<Choice<LineEndMode>, 3> kLineEnds = {
    {{"keep", LineEndMode::keep}, {"crlf", LineEndMode::crlf}, {"lf", LineEndMode::lf}}};
// The value of "none" can also be set by -q, which does not go through this table.
constexpr std::array<Choice<WarningMode>, 3> kWarnings = {
    {{"none", WarningMode::none}, {"summary", WarningMode::summary}, {"all", WarningMode::all}}};
// The enumerator is spelled "automatic" because auto is a C++ keyword; the user still types
// "auto".
constexpr std::array<Choice<Dialect>, 3> kDialects = {
    {{"auto", Dialect::automatic}, {"classic", Dialect::classic}, {"modern", Dialect::modern}}};
// With only two entries WordsOf skips the comma form and gives "classic or standard".
constexpr std::array<Choice<Layout>, 2> kLayouts = {{{"classic", Layout::classic}, {"standard", Layout::standard}}};

// Compares exactly, so case counts and abbreviations fail: "crlf" is found, "CRLF" and "cr" give
// nullopt. The caller turns nullopt into the error message.
template <typename Value, size_t N>
std::optional<Value> ChoiceOf(std::string_view text, const std::array<Choice<Value>, N>& choices) {
    for (const Choice<Value>& c : choices)
        if (c.word == text) return c.value;
    return std::nullopt;
}

// "a, b or c": the words as a message lists them.
template <typename Value, size_t N>
std::string WordsOf(const std::array<Choice<Value>, N>& choices) {
    // The separator goes before each word: none before the first, " or " before the last, ", "
    // before those between. For kLineEnds that gives "keep", then ", crlf", then " or lf", so
    // "keep, crlf or lf".
    std::string words;
    for (size_t i = 0; i < N; ++i)
        words += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(choices[i].word);
    return words;
}

// Accepts plain decimal digits from 1 to kMaxJobs and nothing around them. from_chars skips no
// blanks and takes no sign for an unsigned number, so " 4", "+4" and "-1" fail, as does an empty
// text.
std::optional<unsigned> ParseJobs(std::string_view text) {
    unsigned n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Each test catches a different input: ec an empty text or a number too big for unsigned, end
    // a tail such as the "x" of "8x" (from_chars alone would accept the 8), and the last two 0 and
    // 4097.
    if (ec != std::errc() || end != text.data() + text.size() || n == 0 || n > kMaxJobs) return std::nullopt;
    return n;
}

// State of a single parse. The words are read through next_, and everything found, the error
// included, gathers in result_, so the Take methods return nothing and report failure only through
// Fail.
class Parser {
public:
    // Keeps a reference, not a copy: the vector must outlive the Parser.
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParseResult Parse() {
        bool optionsEnded = false;
        // The loop has no step of its own because next_ moves in the body, and moves once more in
        // NextValue when an option takes the following word. Testing Ok() here stops the parse at
        // the first bad word.
        for (next_ = 0; next_ < args_.size() && result_.Ok() && !Answered();) {
            const std::string& arg = args_[next_++];
            // A lone "-" and an empty word count as files, not options; the empty test also guards
            // arg[0]. After "--" even "--check" is a file name, though "-" still means standard
            // input, since CheckFiles looks only at the text.
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') result_.options.files.push_back(arg);
            else if (arg == "--") optionsEnded = true;
            else TakeOption(arg);
        }
        // Skipped once help or version was asked for, so "--check --help" shows the help instead
        // of complaining that --check needs a FILE. An error met before --help still wins, as the
        // loop ended there.
        if (result_.Ok() && !Answered()) CheckFiles();
        return result_;
    }

private:
    // --help and --version are answered at once: what follows is not parsed.
    bool Answered() const { return result_.options.help || result_.options.version; }

    // The branches are tried in turn and the first match ends the chain. Value is no pure test:
    // when the name matches, it may consume the next word. It returns an engaged optional even
    // when that word is missing, so the branch is taken and the error stays "needs a value" rather
    // than "unknown option". For plain settings such as -q and --warnings, the later one given
    // wins, while --exclude and --lines accumulate.
    void TakeOption(const std::string& arg) {
        Options& o = result_.options;
        if (arg == "-h" || arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--stdout") SetMode(OutputMode::toStdout);
        else if (arg == "--check") SetMode(OutputMode::check);
        else if (arg == "--diff") SetMode(OutputMode::diff);
        else if (arg == "-i" || arg == "--in-place") SetMode(OutputMode::inPlace);
        else if (auto eol = Value(arg, "--eol")) TakeChoice("--eol", *eol, kLineEnds, o.eol);
        else if (auto dialect = Value(arg, "--dialect")) TakeChoice("--dialect", *dialect, kDialects, o.dialect);
        else if (auto layout = Value(arg, "--layout")) TakeChoice("--layout", *layout, kLayouts, o.layout);
        else if (arg == "--verbose") o.verbose = true;
        else if (auto jobs = Value(arg, "--jobs")) TakeJobs(*jobs);
        else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) TakeJobs(arg.substr(2));
        else if (arg == "-j") TakeJobs(NextValue(arg));
        else if (auto d = Value(arg, "--dictionary")) o.dictionaryFile = *d;
        else if (arg == "-q") o.warnings = WarningMode::none;
        else if (auto w = Value(arg, "--warnings")) TakeChoice("--warnings", *w, kWarnings, o.warnings);
        else if (auto glob = Value(arg, "--exclude")) o.excludes.push_back(*glob);
        else if (auto list = Value(arg, "--files-from")) TakeFilesFrom(*list);
        else if (auto name = Value(arg, "--stdin-filename")) o.stdinFilename = *name;
        else if (auto range = Value(arg, "--lines")) TakeLineRange(*range);
        else if (arg == "--lsp") o.lsp = true;
        else if (!TakeSettingsOption(arg)) Fail("unknown option " + arg);
    }

    // The options of the settings files: --settings, -C, --no-config and
    // --print-settings. False when Arg is none of them.
    bool TakeSettingsOption(const std::string& arg) {
        // "-C indent=2" and "-Cindent=2" both store "indent=2". Assignments are kept in the order
        // given and are not examined here, so a wrong key is not noticed by the parser.
        Options& o = result_.options;
        if (auto s = Value(arg, "--settings")) o.settingsFile = *s;
        else if (arg == "-C") o.settingAssignments.push_back(NextValue(arg));
        else if (arg.size() > 2 && arg.rfind("-C", 0) == 0) o.settingAssignments.push_back(arg.substr(2));
        else if (arg == "--no-config") o.noConfig = true;
        else if (arg == "--print-settings") SetMode(OutputMode::printSettings);
        else return false;
        // Reached by each matching branch, even when its value was missing or its mode clashed;
        // false is kept for unknown options alone.
        return true;
    }

    // The value of a long option given as "--name VALUE" or "--name=VALUE";
    // nullopt when Arg is another option.
    std::optional<std::string> Value(const std::string& arg, const std::string& name) {
        // Must be an exact match, so that "--eolx" is not taken for --eol and does not swallow the
        // word after it.
        if (arg == name) return NextValue(arg);
        // For "--eol=lf" the name has 5 characters, so the value starts at 6 and is "lf". "--eol="
        // gives an empty value, which is not the same as nullopt.
        if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
        return std::nullopt;
    }

    // The word after Arg; a missing one fails the parse.
    std::string NextValue(const std::string& arg) {
        // Takes the word whatever it looks like: in "--dictionary --check" the file name is
        // "--check" and no mode is set.
        if (next_ < args_.size()) return args_[next_++];
        Fail(arg + " needs a value");
        // Only a placeholder; the failure just recorded is what counts.
        return {};
    }

    // Repeating the same mode is accepted, a different one fails. modeSet_ is needed because
    // result_.options.mode always holds some value, which alone does not tell whether an option
    // chose it.
    void SetMode(OutputMode mode) {
        if (modeSet_ && result_.options.mode != mode)
            return Fail("only one of --stdout, --check, --diff, --in-place and --print-settings may be given");
        result_.options.mode = mode;
        modeSet_ = true;
    }

    // Option takes one of Choices; its value goes to Into.
    template <typename Target, typename Value, size_t N>
    void TakeChoice(std::string_view option, const std::string& text, const std::array<Choice<Value>, N>& choices,
                    Target& into) {
        // If NextValue found no word, text is just its empty placeholder and is not worth judging.
        if (!result_.Ok()) return;
        // On a bad word the target keeps its value and the message is built from the table, as in
        // "--eol takes keep, crlf or lf, not 'cr'".
        if (auto value = ChoiceOf(text, choices)) into = *value;
        else Fail(std::string(option) + " takes " + WordsOf(choices) + ", not '" + text + "'");
    }

    // Serves "--jobs 8", "--jobs=8", "-j 8" and "-j8" alike; the error names --jobs for all of
    // them.
    void TakeJobs(const std::string& text) {
        if (!result_.Ok()) return;
        if (auto jobs = ParseJobs(text)) result_.options.jobs = *jobs;
        else Fail("--jobs takes a number from 1 to " + std::to_string(kMaxJobs) + ", not '" + text + "'");
    }

    void TakeFilesFrom(const std::string& list) {
        // An empty name, as from "--files-from=", has to fail here, because CheckFiles reads an
        // empty filesFrom as the option not being given. When the word was missing, NextValue's
        // error came first and stays.
        if (list.empty()) Fail("--files-from needs a FILE");
        result_.options.filesFrom = list;
    }

    void TakeLineRange(const std::string& text) {
        if (!result_.Ok()) return;
        // Each valid range is appended, so a repeated --lines adds to the earlier ones rather than
        // replacing them.
        if (auto range = ParseLineRange(text)) result_.options.lines.push_back(*range);
        else Fail("--lines takes FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '" + text + "'");
    }

    // Line numbers and the name of standard input each belong to one source.
    void CheckEditorOptions() {
        // Runs after CheckFiles has removed a "-" from the list, so "--stdin-filename a.pas -"
        // passes just as it does without the "-".
        const Options& o = result_.options;
        if (!o.lines.empty() && o.files.size() > 1) return Fail("--lines takes one FILE");
        if (!o.stdinFilename.empty() && !o.files.empty()) return Fail("--stdin-filename takes no FILE");
    }

    // The order matters. The --lsp tests and the "-" tests need the list as typed; after that "-"
    // is dropped, and the mode tests see standard input as an empty list. The first rule broken
    // returns and gives the error.
    void CheckFiles() {
        Options& o = result_.options;
        // The editor names the documents of a language server, and the lines.
        if (o.lsp && (!o.files.empty() || !o.filesFrom.empty())) return Fail("--lsp takes no FILE");
        // The editor's log gets the messages of a language server's runs, and
        // has no use for a line per document formatted.
        if (o.lsp && (modeSet_ || !o.lines.empty() || o.verbose))
            return Fail("--lsp takes no --stdout, --check, --diff, --in-place, --print-settings, --lines or --verbose");
        const bool hasStdin = std::find(o.files.begin(), o.files.end(), "-") != o.files.end();
        // Tested before the list is cleared, since afterwards the "-" could no longer be seen.
        if (hasStdin && !o.filesFrom.empty()) return Fail("- (standard input) is no FILE with --files-from");
        // Counts every entry, so "- -" is refused as well as "- a.pas".
        if (hasStdin && o.files.size() > 1) return Fail("- (standard input) must be the only FILE");
        // From here on an explicit "-" and no FILE at all are the same thing, and later code need
        // not know the "-" spelling.
        if (hasStdin) o.files.clear();
        // No FILE is fine here: standard input is formatted to standard output anyway.
        if (o.mode == OutputMode::toStdout && (o.files.size() > 1 || !o.filesFrom.empty()))
            return Fail("--stdout takes one FILE");
        // The list of --files-from is not opened here, so naming one is enough to count as having
        // files. "--check -" does not count, as its "-" was cleared above.
        const bool named = !o.files.empty() || !o.filesFrom.empty();
        if (!named && o.mode == OutputMode::check) return Fail("--check needs a FILE");
        if (!named && o.mode == OutputMode::diff) return Fail("--diff needs a FILE");
        if (!named && o.mode == OutputMode::inPlace) return Fail("--in-place needs a FILE");
        // Zero files is allowed and asks for the settings of standard input.
        if (o.mode == OutputMode::printSettings && o.files.size() > 1) return Fail("--print-settings takes one FILE");
        CheckEditorOptions();
    }

    // Keeps the first error, since one bad argument can fail twice: "--files-from" as the last
    // word fails in NextValue and again in TakeFilesFrom, and the first reason is shown. It
    // returns void, which lets callers leave with "return Fail(...)".
    void Fail(const std::string& error) {
        if (result_.Ok()) result_.error = error;
    }

    const std::vector<std::string>& args_;
    // Index of the next word not yet taken, shared by Parse and NextValue so that an option's
    // value is never parsed again as a word of its own.
    size_t next_ = 0;
    // Also read by CheckFiles, where a mode given together with --lsp is refused.
    bool modeSet_ = false;
    // Filled as the words are read, so after a failure the options are only partly set; test Ok()
    // before using them.
    ParseResult result_;
};

}  // namespace

// Args must not hold the program's name, or it would be taken as a FILE; FormatMain passes the
// words from argv + 1. The temporary Parser lives until the result has been copied out.
ParseResult ParseOptions(const std::vector<std::string>& args) { return Parser(args).Parse(); }

// Written by hand, not built from the tables above: a new option, choice word or default has to be
// entered here as well.
std::string UsageText() {
    return "Usage: lorvenfmt [OPTION]... [FILE]...\n"
           "Format Pascal source files.\n"
           "\n"
           "Each FILE is formatted into a file beside it named with the save extension.\n"
           "With no FILE, or when FILE is -, standard input is formatted to standard output.\n"
           "\n"
           "  --stdout            write the formatted text of the one FILE to standard output\n"
           "  --check             write nothing; for each FILE whose formatting would change\n"
           "                      print FILE:LINE: would reformat, LINE the first it changes\n"
           "  --diff              write nothing; print a unified diff for each FILE that would\n"
           "                      change\n"
           "  -i, --in-place      replace each FILE by its formatted text, keeping the old\n"
           "                      text under the backup extension\n"
           "  --eol keep|crlf|lf  line ends written: keep (the default) the source's own\n"
           "                      (its first; CR LF when it has none), crlf CR LF, lf LF\n"
           "  --dialect auto|classic|modern\n"
           "                      the Pascal the sources are read as: auto (the default)\n"
           "                      chooses for each file, modern when it holds today's\n"
           "                      Pascal (classes, try/except, {$mode objfpc}, ...),\n"
           "                      classic otherwise\n"
           "  --layout classic|standard\n"
           "                      the indentation: classic (the default) the old house\n"
           "                      style, standard the one most Pascal written today\n"
           "                      follows (unit-level words at column 0, a routine's\n"
           "                      begin under its heading, a controlled statement one\n"
           "                      step in):\n"
           "                        classic:  procedure P;    standard:  procedure P;\n"
           "                                     begin                   begin\n"
           "                                        if A then               if A then\n"
           "                                        B;                         B;\n"
           "                                     end;                    end;\n"
           "  --verbose           print on standard error the dialect each file was read\n"
           "                      as: FILE: modern (REASON, line N), or FILE: classic\n"
           "  -j, --jobs N        format N files in parallel (default: one per processor)\n"
           "  --dictionary FILE   read the dictionary from FILE, not the one the settings name\n"
           "  -q                  the same as --warnings=none\n"
           "  --warnings none|summary|all\n"
           "                      line warnings written: all (the default) each one, as\n"
           "                      FILE:LINE: text (at most 1,000 a file); summary one line a\n"
           "                      file with the count of each kind; none no warning at all.\n"
           "                      Errors are always written.\n"
           "\n"
           "Settings: for each FILE the first lorven.toml in its directory or a parent\n"
           "(for standard input: the working directory) is read over LORVEN.INI beside\n"
           "the program; --settings and -C are read over both.\n"
           "  --settings FILE     read the settings from FILE (a lorven.toml or a LORVEN.INI)\n"
           "  -C KEY=VALUE        set one key of lorven.toml, e.g. -C indent=2 (repeatable)\n"
           "  --no-config         look for no lorven.toml\n"
           "  --print-settings [FILE]\n"
           "                      print the settings in force for FILE (or standard input)\n"
           "                      as a lorven.toml, each with where it came from\n"
           "  --stdin-filename NAME\n"
           "                      the name standard input goes by in messages\n"
           "  --lines FIRST:LAST  change only lines FIRST to LAST (from 1, inclusive; may be\n"
           "                      given again) of the one FILE or standard input; the rest\n"
           "                      comes out byte for byte\n"
           "  --lsp               serve the language server protocol on standard input and\n"
           "                      output: editors format whole documents and ranges of\n"
           "                      lines, with the settings found for each document\n"
           "  -h, --help          show this text\n"
           "  --version           show the version\n"
           "\n"
           "A directory FILE is walked for .pas .pp .inc .lpr .dpr .dpk files (any case),\n"
           "sorted by name, skipping directories whose names begin with a dot and what the\n"
           ".lorvenignore files in it (ignore-file syntax: *, ?, [...], **, !, a leading or\n"
           "trailing /) and --exclude leave out. Links to directories are not followed.\n"
           "  --exclude GLOB      leave out what GLOB matches in the walk of a directory,\n"
           "                      by the path below it (repeatable)\n"
           "  --files-from FILE   format the files named in FILE, one a line (- reads\n"
           "                      standard input); they are taken as FILEs given here\n"
           "A FILE named here or in the list is formatted even when an ignore rule\n"
           "matches it.\n"
           "\n"
           "Exit status: 0 when all files were formatted, 1 when a check found differences\n"
           "or a file was refused or failed, 2 on bad usage or a wrong setting.\n";
}

// Uses the same kVersion that the language server reports in its serverInfo.
std::string VersionLine() { return std::string("lorvenfmt ") + kVersion + "\n"; }

}  // namespace lorven
