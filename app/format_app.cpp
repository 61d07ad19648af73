// The desktop application's menus, status line and command dispatch.
#include "app/format_app.h"

#include "app/app_commands.h"
#include "app/compare_window.h"
#include "app/dialogs/cap_rules_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/punctuation_dialog.h"
#include "app/free_memory_view.h"
#include "app/history_file.h"
#include "app/information_dialogs.h"
#include "app/manual.h"
#include "app/replace_original.h"
#include "app/source_window.h"
#include "app/window_list.h"
#include "platform/file_names.h"
#include "tv/chdir_dialog.h"
#include "tv/desk_top.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace lorven {

using namespace tv;

namespace {
// The history list of the change-directory dialog's line.
constexpr uint8_t kChangeDirHistory = 101;
}  // namespace

TFormatApp::TFormatApp(ScreenDriver& driver, Settings& settings, const ProgramFiles& files)
    : TApplication(driver),
      settings_(settings),
      files_(files),
      dictionary_(files.CapFileName()),
      progress_(*this),
      seam_(*this, progress_),
      formatter_(settings, dictionary_, seam_) {
    // Targets keep the source's own line ends, so Replace changes only the
    // lines the run changed.
    formatter_.SetLineEndMode(LineEndMode::keep);
    InitViews();
    TRect r = GetExtent();
    r.b.x -= 1;
    r.a.x = r.b.x - 9;
    r.a.y = r.b.y - 1;
    MemoryView = new TFreeMemoryView(r);
    // Size changes move it with the bottom right corner.
    MemoryView->growMode = gfGrowAll;
    Insert(MemoryView);
    ShowMemoryFigureWhereItFits();
    DeskTop()->TileColumnsFirst = true;
    // A missing or broken file starts with empty lists.
    LoadHistoryFile(History(), files_.HistoryFileName());
}

TMenuBar* TFormatApp::InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, {SubMenu("~F~ile", 0,
                    {MenuItem("~O~pen", cmOpenSource, kbF3, 0, "F3"),
                     MenuItem("~C~hange dir...", cmChangeDirectory, kbNoKey), MenuLine(),
                     MenuItem("E~x~it", cmQuit, kbAltX, 0, "Alt-X")}),
            SubMenu("~W~indow", 0,
                    {MenuItem("~T~ile", cmTileWindows, kbNoKey), MenuItem("~C~ascade", cmCascadeWindows, kbNoKey),
                     MenuItem("~N~ext", cmNext, kbF6, 0, "F6"), MenuItem("~Z~oom", cmZoom, kbF5, 0, "F5"), MenuLine(),
                     MenuItem("~L~ist...", cmWindowList, kbAlt0, 0, "Alt-0"),
                     MenuItem("Cl~o~se All", cmCloseAll, kbNoKey), MenuItem("Co~m~pare", cmCompare, kbNoKey),
                     // Find works on the active window's text, as the other
                     // items here work on its window; the menu bar keeps its
                     // four menus and their places.
                     MenuLine(), MenuItem("~F~ind...", cmFind, kbCtrlF, 0, "Ctrl-F"),
                     MenuItem("Find ~A~gain", cmFindAgain, kbCtrlL, 0, "Ctrl-L")}),
            SubMenu("~C~ontrol", 0,
                    {MenuItem("~P~unctuation", cmPunctuation, kbNoKey),
                     MenuItem("~C~apitalization Rules", cmCapitalizationRules, kbNoKey),
                     MenuItem("~O~ptions", cmOptions, kbNoKey), MenuItem("~L~ORVEN Source", cmFormatSource, kbNoKey),
                     MenuLine(), MenuItem("~R~eplace Original File", cmReplaceOriginal, kbNoKey)}),
            SubMenu("~A~bout", 0,
                    {MenuItem("~P~roduct Support", cmProductSupport, kbNoKey),
                     MenuItem("Om~b~udsman", cmOmbudsman, kbNoKey), MenuItem("~C~opyright", cmCopyright, kbNoKey),
                     MenuLine(), MenuItem("~V~iew Manual", cmViewManual, kbF1, 0, "F1"),
                     MenuItem("~M~ake Printable Copy", cmMakePrintableCopy, kbNoKey)})});
}

TStatusLine* TFormatApp::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(
        r, {TStatusDef{0,
                       0xFFFF,
                       {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"~Alt-F3~ Close", kbAltF3, cmClose},
                        TStatusItem{"~F1~ Manual", kbF1, cmViewManual}, TStatusItem{"~F10~ Menu", kbF10, cmMenu}}}});
}

void TFormatApp::Idle() {
    TApplication::Idle();
    if (MemoryView != nullptr) MemoryView->Update();
}

void TFormatApp::ChangeBounds(const TRect& bounds) {
    TApplication::ChangeBounds(bounds);
    ShowMemoryFigureWhereItFits();
}

void TFormatApp::ShowMemoryFigureWhereItFits() {
    if (MemoryView == nullptr || StatusLine() == nullptr) return;
    if (StatusLine()->origin.x + StatusLine()->ItemsEnd() <= MemoryView->origin.x) {
        MemoryView->Show();
    } else {
        MemoryView->Hide();
    }
}

void TFormatApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what == evCommand && DoCommand(event.message.command)) ClearEvent(event);
}

bool TFormatApp::DoCommand(uint16_t command) {
    TDeskTop& desk = *DeskTop();
    const std::string& ini = files_.IniFileName();
    switch (command) {
        case cmOpenSource: OpenSourceFile(desk, shell_, std::string(kPascalSourceMask)); break;
        case cmChangeDirectory: ChangeDirectory(); break;
        case cmTileWindows: TileWindows(); break;
        case cmCascadeWindows: CascadeWindows(); break;
        case cmWindowList: ShowWindowList(desk); break;
        case cmCloseAll: CloseAllWindows(desk); break;
        case cmOptions: OptionsDialog(desk, settings_, ini, seam_); break;
        case cmFormatSource: FormatCommand(); break;
        case cmCopyright: CopyrightBox(*this, "Copyright Notice"); break;
        case cmCapitalizationRules: CapRulesDialog(desk, settings_, ini, seam_); break;
        case cmOmbudsman: ShowOmbudsman(*this); break;
        case cmPunctuation: PunctuationDialog(desk, settings_, ini, seam_); break;
        case cmViewManual: OpenFileWindow(desk, shell_, files_.DocFileName()); break;
        case cmMakePrintableCopy: MakePrintableCopy(files_, *this, progress_); break;
        case cmProductSupport: ShowProductSupport(*this); break;
        case cmReplaceOriginal: ReplaceOriginal(desk, shell_, formatter_.Options()); break;
        case cmCompare: CompareWithFormattedCopy(desk, shell_, formatter_.Options()); break;
        default: return false;
    }
    return true;
}

void TFormatApp::OpenCommandLineFile(const std::vector<std::string>& args) {
    // The name is used as given: file names here are case-sensitive.
    if (args.size() == 1) OpenFileWindow(*DeskTop(), shell_, args[0]);
}

void TFormatApp::TileWindows() { DeskTop()->Tile(DeskTop()->GetExtent()); }

void TFormatApp::CascadeWindows() { DeskTop()->Cascade(DeskTop()->GetExtent()); }

bool TFormatApp::SaveHistory() { return SaveHistoryFile(History(), files_.HistoryFileName()); }

void TFormatApp::ChangeDirectory() {
    if (TView* dialog = ValidView(new TChDirDialog(cdNormal, kChangeDirHistory))) {
        DeskTop()->ExecView(dialog);
        delete dialog;
    }
}

void TFormatApp::FormatCommand() {
    const std::string source = shell_.ActiveFileName;
    // The run's questions about a line show it in the source's window.
    seam_.BeginRun(FindFileWindow(*DeskTop(), shell_, source));
    progress_.Open(source, true);
    const bool formatted = formatter_.FormatSource(source);
    seam_.EndRun();
    if (formatted) {
        OpenFileWindow(*DeskTop(), shell_, formatter_.Run().TargetName);
        TileWindows();
    } else {
        // A run that did not go through wrote no target; a window already
        // open on the target is read again all the same, so that it shows
        // exactly what is on disk (what Replace would copy), whatever wrote
        // the file since the window opened.
        ReloadFileWindow(*DeskTop(), shell_, formatter_.Run().TargetName);
    }
    progress_.Close();
    if (dictionary_.Overflowed()) {
        // A dictionary past its capacity ends the program at once.
        endedAtOnce_ = true;
        EndModal(cmQuit);
    }
}

}  // namespace lorven
