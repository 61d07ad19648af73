// Runs the files of a lorvenfmt call, in parallel when there are several.
#include "cli/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "cli/batch_seam.h"
#include "cli/file_job.h"
#include "cli/file_walk.h"
#include "cli/ordered_output.h"
#include "cli/range_writer.h"
#include "engine/format_run.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "settings/text_settings.h"
#include "support/printable_text.h"

namespace lorven {

namespace {
constexpr const char* kStdinLabel = "<stdin>";
constexpr int kFailed = 1;
constexpr int kWrongSetting = 2;

// Reads Reader to its end; false, reported, when it is no text.
bool ReadsAsText(LineReader& reader, BatchSeam& seam, const std::string& name) {
    std::string line;
    while (reader.ReadLine(line)) {}
    if (reader.Problem() == TextProblem::none) return true;
    seam.Tell(TextProblemNotice(name, reader.Problem(), reader.ProblemLine()));
    return false;
}
}  // namespace

bool FormatText(const FileSettings& settings, const std::vector<LineRange>& lines,
                std::optional<std::string_view> input, const std::string& name, BatchSeam& seam, LineWriter& out) {
    Formatter formatter(settings.values.records, *settings.dictionary, seam);
    ApplyRunSettings(settings, formatter);
    RangeWriter ranges(lines);
    if (!lines.empty()) formatter.SetLineHandOff(&ranges);
    LineReader in;
    bool ok = false;
    if (input) {
        in.OpenMemory(*input);
        if (!ReadsAsText(in, seam, name)) return false;
        in.OpenMemory(*input);
        ok = formatter.FormatLines(in, out);
    } else {
        ok = (SurelyText(name) || !in.Open(name) || ReadsAsText(in, seam, name)) && formatter.FormatSourceTo(name, out);
    }
    if (ok) seam.ReportDialect(formatter.Verdict());
    return ok;
}

std::string ErrorLine(const std::string& error) { return "lorvenfmt: " + ReplaceUnprintable(error) + "\n"; }

BatchRun::BatchRun(const Options& options, BatchSettings& settings) : options_(options), settings_(settings) {}

int BatchRun::Run() {
    if (options_.mode == OutputMode::printSettings) return PrintSettings();
    const bool streams =
        (options_.files.empty() && options_.filesFrom.empty()) || options_.mode == OutputMode::toStdout;
    return streams ? RunToStdout() : RunFiles();
}

// Standard input's settings are those of the directory of the name it goes
// by (--stdin-filename), else of the working directory.
std::optional<size_t> BatchRun::SettingsOfOne() {
    std::string error;
    const std::string& named = options_.files.empty() ? options_.stdinFilename : options_.files.front();
    const std::string directory = named.empty() ? std::string() : DirectoryOf(named);
    const std::optional<size_t> index = settings_.ForDirectory(directory, error);
    if (!index) WriteAll(STDERR_FILENO, ErrorLine(error));
    return index;
}

bool BatchRun::LoadDictionaries() {
    std::string messages;
    const bool loaded = settings_.LoadDictionaries(messages);
    WriteAll(STDERR_FILENO, messages);
    return loaded;
}

int BatchRun::PrintSettings() {
    const std::optional<size_t> index = SettingsOfOne();
    if (!index) return kWrongSetting;
    const std::string name = options_.files.empty() ? kStdinLabel : options_.files.front();
    const std::string heading = "lorven.toml: the settings in force for " + name;
    return WriteAll(STDOUT_FILENO, PrintTextSettings(settings_.At(*index).values, heading)) ? 0 : kFailed;
}

// One source streamed to standard output line by line, so memory stays
// flat however large the input. A file is first read through once, since
// one that is no text must be refused before anything is written;
// standard input, which cannot be read twice, is held in memory for it.
int BatchRun::RunToStdout() {
    const std::optional<size_t> index = SettingsOfOne();
    if (!index) return kWrongSetting;
    if (!LoadDictionaries()) return kFailed;
    const bool fromStdin = options_.files.empty();
    const std::string stdinLabel = options_.stdinFilename.empty() ? kStdinLabel : options_.stdinFilename;
    BatchSeam seam(fromStdin ? stdinLabel : options_.files.front());
    seam.StreamTo(STDERR_FILENO);
    seam.ShowWarnings(options_.warnings);
    seam.ShowDialect(options_.verbose);
    LineWriter out;
    out.OpenDescriptor(STDOUT_FILENO);
    bool ok = true;
    if (fromStdin) {
        std::string input;
        if (!ReadAll(STDIN_FILENO, input)) {
            seam.ReportError("Error while reading standard input");
            ok = false;
        }
        ok = ok && FormatText(settings_.At(*index), options_.lines, input, stdinLabel, seam, out);
    } else {
        ok = FormatText(settings_.At(*index), options_.lines, std::nullopt, options_.files.front(), seam, out);
    }
    if (!out.Close()) {
        seam.ReportError("Error while writing standard output");
        ok = false;
    }
    seam.Finish();
    return ok && !seam.Refused() ? 0 : kFailed;
}

// The names are expanded first (directories walked, the list read); a
// directory that cannot be read is reported and the rest goes on.
int BatchRun::RunFiles() {
    const FileList list = ListFiles(options_);
    for (const std::string& problem : list.problems)
        WriteAll(STDERR_FILENO, "lorvenfmt: " + ReplaceUnprintable(problem) + "\n");
    Options named = options_;
    named.files = list.files;
    std::string error;
    const std::optional<std::vector<PlannedFile>> plan = PlanFiles(named, settings_, error);
    if (!plan) {
        WriteAll(STDERR_FILENO, ErrorLine(error));
        return kWrongSetting;
    }
    if (!LoadDictionaries()) return kFailed;
    const std::vector<PlannedFile>& files = *plan;
    OrderedOutput output(files.size(), STDOUT_FILENO, STDERR_FILENO);
    // One job at a time writes its messages as they come; parallel jobs
    // keep theirs so that files never interleave.
    const JobContext context{options_, settings_, JobCount(files.size()) == 1, isatty(STDOUT_FILENO) == 1};
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) output.Deliver(i, RunFileJob(context, files[i]));
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < JobCount(files.size()); ++t) pool.emplace_back(work);
    work();
    pool.clear();  // joins
    return output.AnyFailed() || output.AnyDiffers() || !list.problems.empty() ? kFailed : 0;
}

unsigned BatchRun::JobCount(size_t files) const {
    const unsigned wanted = options_.jobs != 0 ? options_.jobs : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<size_t>(wanted, files));
}

}  // namespace lorven
