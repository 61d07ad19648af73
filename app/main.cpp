// The desktop program: settings loaded, the application built (it reads
// the history lists), the copyright notice shown, the command line's file
// opened, the event loop run, the history lists saved, the notice shown
// again.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/format_app.h"
#include "app/information_dialogs.h"
#include "platform/file_services.h"
#include "settings/parameter_file.h"
#include "tv/driver/terminal_driver.h"

namespace {

constexpr const char* kUsage =
    "usage: lorven [FILE]\n"
    "The desktop Pascal formatter: opens FILE, if given, in a window.\n"
    "F1 shows the manual, F10 the menu, Alt-X ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace lorven;
    // A closed standard descriptor would be taken by the first file opened.
    EnsureStandardDescriptors();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Asking for help is not a file name; every other parameter is.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    const ProgramFiles files(ProgramPath());
    Settings settings;
    LoadParameters(settings, files.IniFileName());

    std::string error;
    std::unique_ptr<tv::TerminalDriver> driver = tv::TerminalDriver::Open(error);
    if (!driver) {
        std::fprintf(stderr, "lorven: %s\n", error.c_str());
        return 1;
    }
    {
        TFormatApp app(*driver, settings, files);
        CopyrightBox(app, "Copyright Notice");
        app.OpenCommandLineFile(args);
        app.Run();
        if (!app.EndedAtOnce()) {
            // Nothing to tell at the way out when it cannot be written: the
            // next start has empty history lists.
            app.SaveHistory();
            CopyrightBox(app, "Copyright Notice");
        }
    }
    return 0;
}
