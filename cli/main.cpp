// lorvenfmt: formats Pascal sources from the shell with the settings and
// dictionary the desktop uses.
#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/batch_setup.h"
#include "platform/file_services.h"
#include "support/printable_text.h"

namespace {
constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// Errors quote the arguments as given, which may hold any byte.
std::string ErrorLine(const std::string& error) { return "lorvenfmt: " + lorven::ReplaceUnprintable(error) + "\n"; }
}  // namespace

namespace lorven {
int FormatMain(int argc, char** argv) {
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        WriteAll(STDERR_FILENO, ErrorLine(parsed.error) + UsageText());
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
    const ProgramFiles files(ProgramPath());
    Settings settings;
    std::string error;
    if (!LoadBatchSettings(options, files, settings, error)) {
        WriteAll(STDERR_FILENO, ErrorLine(error));
        return kBadUsage;
    }
    const std::string dictionaryName = BatchDictionaryName(options, files);
    CapDictionary dictionary(dictionaryName);
    std::string messages;
    const bool loaded = LoadBatchDictionary(options, settings, dictionary, dictionaryName, messages);
    WriteAll(STDERR_FILENO, messages);
    if (!loaded) return kFailed;
    return BatchRun(options, settings, dictionary).Run();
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
