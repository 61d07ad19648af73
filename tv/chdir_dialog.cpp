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

void TChDirDialog::ShowDirectory(const std::string& directory) {
    dirList->NewDirectory(directory);
    dirInput->data = directory.substr(0, static_cast<size_t>(dirInput->maxLen));
    dirInput->SelectAll(dirInput->GetState(sfSelected));
}

std::string TChDirDialog::ChosenDirectory() {
    // From the tree, the focused entry's own path counts, whatever its length.
    if (current == dirList && dirList->range > 0) return dirList->PathOf(dirList->focused);
    const std::string_view text = Trim(dirInput->data);
    const std::string path = text.empty() ? dirList->Directory() : NormalizePath(text, dirList->Directory());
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
    dirInput->data = path.substr(0, static_cast<size_t>(dirInput->maxLen));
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
    } else if (event.what == evBroadcast && event.message.command == cmDirFocused &&
               !dirInput->GetState(sfSelected)) {
        dirInput->data = static_cast<const std::string*>(event.message.infoPtr)->substr(
            0, static_cast<size_t>(dirInput->maxLen));
        dirInput->SelectAll(false);
    }
}

}  // namespace lorven::tv
