// The replace command: every step confirmed in a message box, every copy
// atomic, and nothing announced that did not happen.
#include "app/replace_original.h"

#include "app/source_viewer.h"
#include "app/source_window.h"
#include "engine/run_messages.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "settings/run_options.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desk_top.h"

namespace lorven {

namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;

// Reports a copy that did not happen; the file it was to replace is as it was.
void CopyFailed(tv::TApplication& app, const std::string& from, const std::string& to) {
    app.MessageBox("Cannot copy " + from + " to " + to + ".", kErrorBox);
}

// Keeps the source's current text in Backup; false when the command must stop.
bool SaveBackup(tv::TApplication& app, const std::string& source, const std::string& backup) {
    if (FileExists(backup)) {
        const uint16_t answer = app.MessageBox("Replace " + backup + "?", mfWarning | mfYesNoCancel);
        if (answer == cmNo) return true;
        if (answer != cmYes) return false;
    }
    // A byte copy, with the source's mode and owner: an old backup is
    // replaced, never written into.
    if (!CopyFileAtomically(source, backup)) {
        CopyFailed(app, source, backup);
        return false;
    }
    app.MessageBox("Original saved to " + backup, mfInformation | mfOKButton);
    return true;
}

// An empty extension would name the source's own stem, usually the
// compiled program; false, reported, for one.
bool ExtensionGiven(tv::TApplication& app, const std::string& extension, RunNotice empty) {
    if (!Trim(extension).empty()) return true;
    app.MessageBox(NoticeText({empty}), kErrorBox);
    return false;
}

// Reads the target's window again, so that what the user is asked to copy
// is what stands on disk; false, reported, when the target has no window
// or its file cannot be shown whole.
bool TargetShownWhole(tv::TDeskTop& desk, ShellState& shell, tv::TApplication& app, const std::string& target) {
    TSourceViewer* shown = ReloadFileWindow(desk, shell, target);
    if (shown == nullptr) {
        app.MessageBox("Replacement file must be in open window.", kErrorBox);
        return false;
    }
    if (!shown->Loaded) return false;  // the reload reported it
    if (shown->NotText()) {
        app.MessageBox(NoticeText(TextProblemNotice(target, shown->LastRead.problem, shown->LastRead.problemLine)),
                       kErrorBox);
        return false;
    }
    return true;
}

}  // namespace

void ReplaceOriginal(tv::TDeskTop& desk, ShellState& shell, const RunOptions& options) {
    tv::TApplication& app = *desk.Application();
    if (!ExtensionGiven(app, options.RunSaveExt, RunNotice::SaveExtensionEmpty) ||
        !ExtensionGiven(app, options.RunBackupExt, RunNotice::BackupExtensionEmpty))
        return;
    std::string source = shell.ActiveFileName;
    if (HasSaveExtension(source, options.RunSaveExt)) {
        // From the formatted copy's window the command works on its source,
        // as if the source's window were focused.
        source = OpenSourceOf(desk, source, options.RunSaveExt);
        if (source.empty()) {
            app.MessageBox("Cannot replace " + options.RunSaveExt + " file.", kErrorBox);
            return;
        }
    }
    if (!IsPascalExtension(FileExtension(source)) &&
        app.MessageBox(source + "\rSource extension is not '.PAS'.  Continue?", mfWarning | mfYesButton | mfNoButton) !=
            cmYes)
        return;
    const std::string target = WithExtension(source, options.RunSaveExt);
    const std::string backup = WithExtension(source, options.RunBackupExt);
    // A backup extension equal to the source's or the save extension would
    // make the backup copy overwrite the very text it is to keep.
    if (backup == source || backup == target) {
        app.MessageBox("Backup extension " + options.RunBackupExt + " names the source or its formatted copy.",
                       kErrorBox);
        return;
    }
    if (!TargetShownWhole(desk, shell, app, target)) return;
    if (app.MessageBox("Copy \r" + target + " to " + source + " ?", mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    if (!SaveBackup(app, source, backup)) return;
    // The source keeps its own mode and owner.
    const std::optional<FileOrigin> origin = ReadFileOrigin(source);
    // A source reached through a symbolic link is replaced where the link
    // points, so the link stays.
    if (!origin || !CopyFileAtomically(target, FollowLink(source), &*origin)) {
        CopyFailed(app, target, source);
        return;
    }
    OpenFileWindow(desk, shell, source);
    if (app.MessageBox("Delete " + target + "?", mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;
    // Looked up again: the target's window is the one showing that name now.
    if (TSourceViewer* viewer = FindFileWindow(desk, shell, target)) tv::Destroy(viewer->owner);
    EraseFile(target);
}

}  // namespace lorven
