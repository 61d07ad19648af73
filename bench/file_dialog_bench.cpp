// Times the file dialog on a large directory, headless: opening it (reading,
// sorting and drawing the first frame), jumping to the end, and paging
// through the list. Prints one "name milliseconds" line per figure.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "tv/application.h"
#include "tv/desk_top.h"
#include "tv/driver/headless_driver.h"
#include "tv/file_dialog.h"
#include "tv/file_list.h"

namespace {

using namespace lorven::tv;
using Clock = std::chrono::steady_clock;

class BenchApp : public TApplication {
public:
    explicit BenchApp(ScreenDriver& driver) : TApplication(driver) { InitViews(); }
};

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void Press(TView& view, uint16_t keyCode) {
    TEvent event;
    event.what = evKeyDown;
    event.keyDown.keyCode = keyCode;
    view.HandleEvent(event);
}

}  // namespace

// Usage: file_dialog_bench DIRECTORY
int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: file_dialog_bench DIRECTORY\n");
        return 2;
    }
    HeadlessDriver screen(80, 25);
    BenchApp app(screen);

    auto start = Clock::now();
    auto* dialog = new TFileDialog("*.PAS", "Open Source File", "~N~ame", fdOpenButton, 100);
    app.DeskTop()->Insert(dialog);
    app.Flush();
    std::printf("open %.2f\n", Milliseconds(start));
    std::printf("entries %d\n", dialog->fileList->range);

    dialog->fileList->Select();
    start = Clock::now();
    Press(*dialog->fileList, kbEnd);
    app.Flush();
    std::printf("end %.3f\n", Milliseconds(start));

    constexpr int kPages = 1000;
    Press(*dialog->fileList, kbHome);
    start = Clock::now();
    for (int i = 0; i < kPages; ++i) {
        Press(*dialog->fileList, kbPgDn);
        app.Flush();
    }
    std::printf("page %.3f\n", Milliseconds(start) / kPages);
    return 0;
}
