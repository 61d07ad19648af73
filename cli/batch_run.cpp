// Runs the files of a lorvenfmt call, in parallel when there are several.
#include "cli/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "cli/batch_seam.h"
#include "cli/file_job.h"
#include "cli/ordered_output.h"
#include "cli/range_writer.h"
#include "engine/format_run.h"

namespace lorven {

namespace {
constexpr const char* kStdinLabel = "<stdin>";

bool ReadAll(int fd, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// Reads Reader to its end; false, reported, when it is no text.
bool ReadsAsText(LineReader& reader, BatchSeam& seam, const std::string& name) {
    std::string line;
    while (reader.ReadLine(line)) {}
    if (reader.Problem() == TextProblem::none) return true;
    seam.Tell(TextProblemNotice(name, reader.Problem(), reader.ProblemLine()));
    return false;
}
}  // namespace

BatchRun::BatchRun(const Options& options, const Settings& settings, CapDictionary& dictionary)
    : options_(options), settings_(settings), dictionary_(dictionary) {}

int BatchRun::Run() {
    const bool streams = options_.files.empty() || options_.mode == OutputMode::toStdout;
    return streams ? RunToStdout() : RunFiles();
}

// One source streamed to standard output line by line, so memory stays
// flat however large the input. A file is first read through once, since
// one that is no text must be refused before anything is written;
// standard input, which cannot be read twice, is held in memory for it.
int BatchRun::RunToStdout() {
    const bool fromStdin = options_.files.empty();
    const std::string stdinLabel = options_.stdinFilename.empty() ? kStdinLabel : options_.stdinFilename;
    BatchSeam seam(fromStdin ? stdinLabel : options_.files.front());
    seam.StreamTo(STDERR_FILENO);
    Formatter formatter(settings_, dictionary_, seam);
    formatter.SetLineEndMode(options_.eol);
    RangeWriter ranges(options_.lines);
    if (!options_.lines.empty()) formatter.SetLineHandOff(&ranges);
    LineWriter out;
    out.OpenDescriptor(STDOUT_FILENO);
    bool ok = true;
    if (fromStdin) {
        std::string input;
        if (!ReadAll(STDIN_FILENO, input)) {
            seam.ReportError("Error while reading standard input");
            ok = false;
        }
        LineReader in;
        in.OpenMemory(input);
        ok = ok && ReadsAsText(in, seam, stdinLabel);
        in.OpenMemory(input);
        ok = ok && formatter.FormatLines(in, out);
    } else {
        const std::string& name = options_.files.front();
        LineReader probe;
        ok = (SurelyText(name) || !probe.Open(name) || ReadsAsText(probe, seam, name)) &&
             formatter.FormatSourceTo(name, out);
    }
    if (!out.Close()) {
        seam.ReportError("Error while writing standard output");
        ok = false;
    }
    seam.Finish();
    return ok && !seam.Refused() ? 0 : 1;
}

int BatchRun::RunFiles() {
    const std::vector<PlannedFile> files = PlanFiles(options_, settings_);
    OrderedOutput output(files.size(), STDOUT_FILENO, STDERR_FILENO);
    // One job at a time writes its messages as they come; parallel jobs
    // keep theirs so that files never interleave.
    const JobContext context{options_, settings_, dictionary_, JobCount(files.size()) == 1, isatty(STDOUT_FILENO) == 1};
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) output.Deliver(i, RunFileJob(context, files[i]));
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < JobCount(files.size()); ++t) pool.emplace_back(work);
    work();
    pool.clear();  // joins
    return output.AnyFailed() || output.AnyDiffers() ? 1 : 0;
}

unsigned BatchRun::JobCount(size_t files) const {
    const unsigned wanted = options_.jobs != 0 ? options_.jobs : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<size_t>(wanted, files));
}

}  // namespace lorven
