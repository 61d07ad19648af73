// Times the desktop, headless at 80 by 25: building the application to its
// first frame, and the format command on one file to the tiled result (the
// run, the target read into its window, the tiling and the redraw). Every
// question of the run is answered Yes. Prints one "name value" line per figure.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/format_app.h"
#include "tv/driver/headless_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

// Usage: desktop_bench FILE   (LORVEN.INI and LORVEN.CAP are looked for beside FILE)
int main(int argc, char** argv) {
    using namespace lorven;
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_bench FILE\n");
        return 2;
    }
    const std::string file = argv[1];
    const ProgramFiles files(file.substr(0, file.rfind('/') + 1) + "lorven");
    Settings settings;
    tv::HeadlessDriver screen(80, 25);

    const Clock::time_point start = Clock::now();
    TFormatApp app(screen, settings, files);
    app.Flush();
    std::printf("first_frame_ms %.2f\n", Milliseconds(start));

    int questions = 0;
    app.SetMessageBoxHandler([&](const std::string&, uint16_t) {
        ++questions;
        return uint16_t{cmYes};
    });
    app.OpenCommandLineFile({file});
    app.Shell().ActiveFileName = file;
    app.Flush();
    const Clock::time_point format = Clock::now();
    app.FormatCommand();
    app.Flush();
    std::printf("format_to_tiled_ms %.2f\n", Milliseconds(format));
    std::printf("questions %d\n", questions);
    return 0;
}
