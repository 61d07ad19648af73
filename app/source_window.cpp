// Source windows and the operations that open, find and refresh them.
#include "app/source_window.h"

#include <memory>

#include "app/app_commands.h"
#include "app/source_viewer.h"
#include "platform/file_names.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/file_dialog.h"

namespace lorven {

namespace {

constexpr uint8_t kSourceFileHistory = 100;

TSourceWindow* FindSourceWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName) {
    TSourceViewer* viewer = FindFileWindow(desk, shell, fileName);
    return viewer == nullptr ? nullptr : dynamic_cast<TSourceWindow*>(viewer->owner);
}

}  // namespace

// The number is used up here, so a window discarded later (its file cannot
// be read) still takes one: numbers are never given out twice.
TSourceWindow::TSourceWindow(const tv::TRect& deskExtent, const std::string& fileName, ShellState& shell,
                             tv::TApplication& app)
    : tv::TWindow(deskExtent, fileName, shell.NextWindowNumber) {
    options = static_cast<uint16_t>(options | tv::ofTileable);
    ++shell.NextWindowNumber;
    tv::TRect inner = GetExtent();
    inner.Grow(-1, -1);
    tv::TScrollBar* hBar = StandardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
    tv::TScrollBar* vBar = StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    viewer_ = new TSourceViewer(inner, hBar, vBar, fileName, shell, app);
    Insert(viewer_);
    ShowTitle();
}

void TSourceWindow::Reload() {
    viewer_->ReadFile(viewer_->FileName);
    ShowTitle();
    DrawView();
}

// Short, so that a tiled window still shows most of the name.
void TSourceWindow::ShowTitle() { title = viewer_->FileName + (viewer_->NotText() ? " (not a text file)" : ""); }

TSourceViewer* FindFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName) {
    shell.SearchFileName = fileName;
    return dynamic_cast<TSourceViewer*>(tv::Message(&desk, tv::evBroadcast, cmFindFileWindow, nullptr));
}

TSourceViewer* ReloadFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName) {
    TSourceWindow* window = FindSourceWindow(desk, shell, fileName);
    if (window == nullptr) return nullptr;
    window->Reload();
    return &window->Viewer();
}

void OpenFileWindow(tv::TDeskTop& desk, ShellState& shell, const std::string& fileName) {
    if (TSourceWindow* window = FindSourceWindow(desk, shell, fileName)) {
        window->Reload();
        window->Select();
        return;
    }
    auto* window = new TSourceWindow(desk.GetExtent(), fileName, shell, *desk.Application());
    if (desk.Application()->ValidView(window) != nullptr) desk.Insert(window);
}

bool HasSaveExtension(const std::string& name, const std::string& saveExt) {
    return StrEqual(Trim(FileExtension(name)), saveExt);
}

std::string OpenSourceOf(tv::TDeskTop& desk, const std::string& copy, const std::string& saveExt) {
    for (tv::TView* view : desk.Views()) {
        const auto* window = dynamic_cast<TSourceWindow*>(view);
        if (window == nullptr) continue;
        const std::string& name = window->Viewer().FileName;
        if (!HasSaveExtension(name, saveExt) && WithExtension(name, saveExt) == copy) return name;
    }
    return {};
}

// A mask typed in the dialog is kept even when it is then cancelled: the
// user chose it for the files they look for, not for that one choice.
void OpenSourceFile(tv::TDeskTop& desk, ShellState& shell, const std::string& wildCard) {
    const std::string& mask = shell.SourceFileMask.empty() ? wildCard : shell.SourceFileMask;
    auto* dialog = new tv::TFileDialog(mask, "Open Source File", "~N~ame", tv::fdOpenButton, kSourceFileHistory);
    if (desk.Application()->ValidView(dialog) == nullptr) return;
    const std::unique_ptr<tv::TFileDialog> owned(dialog);
    const uint16_t result = desk.ExecView(dialog);
    shell.SourceFileMask = dialog->wildCard;
    if (result != cmCancel) OpenFileWindow(desk, shell, dialog->GetFileName());
}

}  // namespace lorven
