// Layout of the change-directory dialog and its three buttons.
#include "tv/chdir_dialog.h"

#include <unistd.h>

#include "support/string_utils.h"
#include "tv/button.h"
#include "tv/dir_list_box.h"
#include "tv/directory_listing.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"

namespace lorven::tv {

namespace {
constexpr int kWidth = 60;
constexpr int kHeight = 19;
constexpr int kPathLength = 255;
}  // namespace

TChDirDialog::TChDirDialog(uint16_t /*aOptions*/, uint8_t histId)
    : TDialog(TRect(0, 0, kWidth, kHeight), "Change Directory"), startDirectory_(CurrentDirectory()) {
    options = static_cast<uint16_t>(options | ofCentered);

    dirInput = new TInputLine(TRect(3, 3, 42, 4), kPathLength);
    Insert(dirInput);
    Insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
    Insert(new THistory(TRect(42, 3, 45, 4), dirInput, histId));

    auto* bar = new TScrollBar(TRect(42, 6, 43, 17));
    Insert(bar);
    dirList = new TDirListBox(TRect(3, 6, 42, 17), bar);
    Insert(dirList);
    Insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));

    Insert(new TButton(TRect(46, 6, 57, 8), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(46, 9, 57, 11), "~C~hdir", cmChangeDir, bfNormal));
    Insert(new TButton(TRect(46, 12, 57, 14), "~R~evert", cmRevert, bfNormal));

    ShowDirectory(startDirectory_);
    dirInput->Select();
}

// The tree focuses the directory it shows, which the line then names.
void TChDirDialog::ShowDirectory(const std::string& directory) {
    dirList->NewDirectory(directory);
    dirInput->SetText(DisplayName(directory), dirInput->GetState(sfSelected));
    treeText_ = dirInput->data;
}

// While the line shows what the tree put there, the focused entry's own
// path counts, whichever control confirmed: the line may show it cut short
// or with '?' for bytes the screen cannot show.
std::string TChDirDialog::ChosenDirectory() {
    std::string path;
    if (!treeText_.empty() && dirInput->data == treeText_ && dirList->range > 0) {
        path = dirList->PathOf(dirList->focused);
    } else {
        const std::string_view text = Trim(dirInput->data);
        path = text.empty() ? dirList->Directory() : NormalizePath(NameFromDisplay(text), dirList->Directory());
    }
    if (IsDirectory(path)) return path;
    MessageBox(*this, "Invalid directory: " + DisplayName(path), mfError | mfOKButton);
    dirInput->Select();
    return {};
}

// OK changes the process's directory; a name that is no directory, or one
// that may not be entered, keeps the dialog open.
bool TChDirDialog::Valid(uint16_t command) {
    if (command != cmOK) return TDialog::Valid(command);
    const std::string path = ChosenDirectory();
    if (path.empty()) return false;
    if (::chdir(path.c_str()) != 0) {
        MessageBox(*this, "Cannot change to directory: " + DisplayName(path), mfError | mfOKButton);
        return false;
    }
    // The line keeps the path for the history list, if it can hold it exactly.
    const std::string shown = ExactDisplayName(path);
    dirInput->SetText(static_cast<int>(shown.size()) <= dirInput->maxLen ? shown : std::string(), false);
    return true;
}

void TChDirDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmChangeDir) {
        if (const std::string path = ChosenDirectory(); !path.empty()) {
            ShowDirectory(path);
            dirList->Select();
        }
        ClearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmRevert) {
        ShowDirectory(startDirectory_);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmDirFocused) {
        treeText_.clear();
        if (dirInput->GetState(sfSelected)) return;  // the user is typing there
        dirInput->SetText(DisplayName(*static_cast<const std::string*>(event.message.infoPtr)), false);
        treeText_ = dirInput->data;
    }
}

}  // namespace lorven::tv
