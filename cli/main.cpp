// lorvenfmt: formats Pascal sources from the shell with the settings and
// dictionary the desktop uses.
#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/batch_setup.h"
#include "cli/file_walk.h"
#include "cli/lsp_server.h"
#include "platform/file_services.h"

namespace {
constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// Bad usage gets its reason and a pointer to the help, not the whole help:
// the reason would scroll away above it.
constexpr const char* kHelpHint = "Try 'lorvenfmt --help' for more information.\n";
}  // namespace

namespace lorven {
int FormatMain(int argc, char** argv) {
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        WriteAll(STDERR_FILENO, ErrorLine(parsed.error) + kHelpHint);
        return kBadUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        WriteAll(STDOUT_FILENO, UsageText());
        return 0;
    }
    if (options.version) {
        WriteAll(STDOUT_FILENO, VersionLine());
        return 0;
    }
    if (options.mode == OutputMode::toStdout && !options.files.empty() && IsDirectory(options.files.front())) {
        WriteAll(STDERR_FILENO, ErrorLine("--stdout takes one FILE, not a directory") + kHelpHint);
        return kBadUsage;
    }
    const ProgramFiles files(ProgramPath());
    BatchSettings settings(options, files);
    std::string error;
    if (!settings.Load(error)) {
        WriteAll(STDERR_FILENO, ErrorLine(error));
        return kBadUsage;
    }
    if (options.lsp) return LspServer(settings, STDIN_FILENO, STDOUT_FILENO).Serve();
    return BatchRun(options, settings).Run();
}
}  // namespace lorven

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the first file opened,
    // and warnings meant for standard error would land in it.
    lorven::EnsureStandardDescriptors();
    try {
        return lorven::FormatMain(argc, argv);
    } catch (const std::bad_alloc&) {
        // Unwinding has removed every temporary file on the way.
        lorven::WriteAll(STDERR_FILENO, "lorvenfmt: out of memory\n");
        return kFailed;
    }
}
