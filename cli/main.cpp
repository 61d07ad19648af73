// lorvenfmt: formats Pascal sources from the shell with the settings and
// dictionary the desktop uses.
#include <unistd.h>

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
std::string ErrorLine(const std::string& error) {
    return "lorvenfmt: " + lorven::ReplaceUnprintable(error) + "\n";
}
}  // namespace

int main(int argc, char** argv) {
    using namespace lorven;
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
    const ProgramFiles files(ProgramPath());
    Settings settings;
    std::string error;
    if (!LoadBatchSettings(options, files, settings, error)) {
        WriteAll(STDERR_FILENO, ErrorLine(error));
        return kBadUsage;
    }
    const std::string dictionaryName = BatchDictionaryName(options, files);
    CapDictionary dictionary(settings, dictionaryName);
    std::string messages;
    const bool loaded = LoadBatchDictionary(options, settings, dictionary, dictionaryName, messages);
    WriteAll(STDERR_FILENO, messages);
    if (!loaded) return kFailed;
    return BatchRun(options, settings, dictionary).Run();
}
