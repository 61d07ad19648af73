// Parses the lorvenfmt command line into Options, rejecting bad usage
// with a one-line reason.
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "support/build_info.h"

namespace lorven {

namespace {

constexpr unsigned kMaxJobs = 4096;

std::optional<LineEndMode> ParseLineEnd(std::string_view text) {
    if (text == "keep") return LineEndMode::keep;
    if (text == "crlf") return LineEndMode::crlf;
    if (text == "lf") return LineEndMode::lf;
    return std::nullopt;
}

std::optional<unsigned> ParseJobs(std::string_view text) {
    unsigned n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0 || n > kMaxJobs) return std::nullopt;
    return n;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParseResult Parse() {
        bool optionsEnded = false;
        for (next_ = 0; next_ < args_.size() && result_.Ok() && !Answered();) {
            const std::string& arg = args_[next_++];
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') result_.options.files.push_back(arg);
            else if (arg == "--") optionsEnded = true;
            else TakeOption(arg);
        }
        if (result_.Ok() && !Answered()) CheckFiles();
        return result_;
    }

private:
    // --help and --version are answered at once: what follows is not parsed.
    bool Answered() const { return result_.options.help || result_.options.version; }

    void TakeOption(const std::string& arg) {
        Options& o = result_.options;
        if (arg == "-h" || arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--stdout") SetMode(OutputMode::toStdout);
        else if (arg == "--check") SetMode(OutputMode::check);
        else if (arg == "--diff") SetMode(OutputMode::diff);
        else if (arg == "-i" || arg == "--in-place") SetMode(OutputMode::inPlace);
        else if (auto eol = Value(arg, "--eol")) TakeLineEnd(*eol);
        else if (auto jobs = Value(arg, "--jobs")) TakeJobs(*jobs);
        else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) TakeJobs(arg.substr(2));
        else if (arg == "-j") TakeJobs(NextValue(arg));
        else if (auto s = Value(arg, "--settings")) o.settingsFile = *s;
        else if (auto d = Value(arg, "--dictionary")) o.dictionaryFile = *d;
        else Fail("unknown option " + arg);
    }

    // The value of a long option given as "--name VALUE" or "--name=VALUE";
    // nullopt when Arg is another option.
    std::optional<std::string> Value(const std::string& arg, const std::string& name) {
        if (arg == name) return NextValue(arg);
        if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
        return std::nullopt;
    }

    // The word after Arg; a missing one fails the parse.
    std::string NextValue(const std::string& arg) {
        if (next_ < args_.size()) return args_[next_++];
        Fail(arg + " needs a value");
        return {};
    }

    void SetMode(OutputMode mode) {
        if (modeSet_ && result_.options.mode != mode)
            return Fail("only one of --stdout, --check, --diff and --in-place may be given");
        result_.options.mode = mode;
        modeSet_ = true;
    }

    void TakeLineEnd(const std::string& text) {
        if (!result_.Ok()) return;
        if (auto eol = ParseLineEnd(text)) result_.options.eol = *eol;
        else Fail("--eol takes keep, crlf or lf, not '" + text + "'");
    }

    void TakeJobs(const std::string& text) {
        if (!result_.Ok()) return;
        if (auto jobs = ParseJobs(text)) result_.options.jobs = *jobs;
        else Fail("--jobs takes a number from 1 to " + std::to_string(kMaxJobs) + ", not '" + text + "'");
    }

    void CheckFiles() {
        Options& o = result_.options;
        const bool hasStdin = std::find(o.files.begin(), o.files.end(), "-") != o.files.end();
        if (hasStdin && o.files.size() > 1) return Fail("- (standard input) must be the only FILE");
        if (hasStdin) o.files.clear();
        if (o.mode == OutputMode::toStdout && o.files.size() > 1) return Fail("--stdout takes one FILE");
        if (o.files.empty() && o.mode == OutputMode::check) return Fail("--check needs a FILE");
        if (o.files.empty() && o.mode == OutputMode::diff) return Fail("--diff needs a FILE");
        if (o.files.empty() && o.mode == OutputMode::inPlace) return Fail("--in-place needs a FILE");
    }

    void Fail(const std::string& error) {
        if (result_.Ok()) result_.error = error;
    }

    const std::vector<std::string>& args_;
    size_t next_ = 0;
    bool modeSet_ = false;
    ParseResult result_;
};

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) { return Parser(args).Parse(); }

std::string UsageText() {
    return "Usage: lorvenfmt [OPTION]... [FILE]...\n"
           "Format Pascal source files.\n"
           "\n"
           "Each FILE is formatted into a file beside it named with the save extension.\n"
           "With no FILE, or when FILE is -, standard input is formatted to standard output.\n"
           "\n"
           "  --stdout            write the formatted text of the one FILE to standard output\n"
           "  --check             write nothing; list each FILE whose formatting would change\n"
           "  --diff              write nothing; print a unified diff for each FILE that would\n"
           "                      change\n"
           "  -i, --in-place      replace each FILE by its formatted text, keeping the old\n"
           "                      text under the backup extension\n"
           "  --eol keep|crlf|lf  line ends written: keep (the default) the source's own\n"
           "                      (its first; CR LF when it has none), crlf CR LF, lf LF\n"
           "  -j, --jobs N        format N files in parallel (default: one per processor)\n"
           "  --settings FILE     read the settings from FILE, not LORVEN.INI beside the program\n"
           "  --dictionary FILE   read the dictionary from FILE, not LORVEN.CAP beside the\n"
           "                      program\n"
           "  -h, --help          show this text\n"
           "  --version           show the version\n"
           "\n"
           "Exit status: 0 when all files were formatted, 1 when a check found differences\n"
           "or a file was refused or failed, 2 on bad usage.\n";
}

std::string VersionLine() { return std::string("lorvenfmt ") + kVersion + "\n"; }

}  // namespace lorven
