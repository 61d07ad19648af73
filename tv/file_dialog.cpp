// Layout of the file dialog, moving between directories and masks, and the
// chosen file's full path.
#include "tv/file_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "support/string_utils.h"
#include "tv/button.h"
#include "tv/directory_listing.h"
#include "tv/file_info_pane.h"
#include "tv/file_list.h"
#include "tv/history.h"
#include "tv/hot_keys.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"

namespace lorven::tv {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 20;
// A name typed in the name line: one directory entry or a path.
constexpr int kNameLength = 255;

// The directory part of an absolute normalized path, and its last part.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    return {parent, path.substr(slash + 1)};
}

// The extensions of the masks that read "*.EXT", in the masks' order.
std::vector<std::string> MaskExtensions(std::string_view wildCard) {
    std::vector<std::string> extensions;
    for (size_t start = 0; start <= wildCard.size();) {
        const std::string_view pattern = NextPattern(wildCard, start);
        if (pattern.size() >= 3 && pattern.starts_with("*.") && !HasWildcards(pattern.substr(2)))
            extensions.emplace_back(pattern.substr(1));
    }
    return extensions;
}

}  // namespace

TFileDialog::TFileDialog(std::string aWildCard, std::string aTitle, std::string inputName, uint16_t aOptions,
                         uint8_t histId)
    : TDialog(TRect(0, 0, kWidth, kHeight), std::move(aTitle)),
      wildCard(std::move(aWildCard)),
      directory(CurrentDirectory()) {
    options = static_cast<uint16_t>(options | ofCentered);
    // First, so that it is there for the list's first announcement.
    infoPane_ = new TFileInfoPane(TRect(1, 17, kWidth - 1, 19));
    Insert(infoPane_);

    fileName = new TInputLine(TRect(3, 3, 48, 4), kNameLength);
    Insert(fileName);
    Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
    Insert(new THistory(TRect(48, 3, 51, 4), fileName, histId));

    auto* bar = new TScrollBar(TRect(3, 16, 48, 17));
    Insert(bar);
    fileList = new TFileList(TRect(3, 6, 48, 16), bar);
    Insert(fileList);
    Insert(new TLabel(TRect(2, 5, 9, 6), "~F~iles", fileList));

    const bool okButton = (aOptions & fdOKButton) != 0 && (aOptions & fdOpenButton) == 0;
    Insert(new TButton(TRect(51, 3, 62, 5), okButton ? "O~K~" : "~O~pen", cmFileOpen, bfDefault));
    Insert(new TButton(TRect(51, 6, 62, 8), "Cancel", cmCancel, bfNormal));

    fileName->Select();
    ReadDirectory();
}

// Lists the directory. The list announces its first entry, which the name
// line shows unless the user is typing there: then it gets the mask back,
// so Enter lists the directory again.
void TFileDialog::ReadDirectory() {
    fileList->ReadDirectory(directory, wildCard);
    if (fileList->range == 0) infoPane_->ShowEntry(directory, wildCard, nullptr);
    if (fileName->GetState(sfSelected)) fileName->SetText(DisplayName(wildCard), true);
}

// A focused directory puts "name/mask" into the name line, a focused file
// its name, unless the user is typing there.
void TFileDialog::ShowFocused(const DirEntry* entry) {
    infoPane_->ShowEntry(directory, wildCard, entry);
    listText_.clear();
    if (entry == nullptr || fileName->GetState(sfSelected)) return;
    fileName->SetText(DisplayName(entry->name) + (entry->isDirectory ? '/' + DisplayName(wildCard) : ""), false);
    listText_ = fileName->data;
}

std::string TFileDialog::GetFileName() const { return chosen_.empty() ? TypedFileName() : chosen_; }

// The line holds screen text; the name it stands for is UTF-8.
std::string TFileDialog::TypedPath() const { return NormalizePath(NameFromDisplay(Trim(fileName->data)), directory); }

std::string TFileDialog::TypedFileName() const {
    const std::string path = TypedPath();
    if (StatEntry(path) || SplitPath(path).second.find('.') != std::string::npos) return path;
    // "demo" finds demo.pas, demo.PAS or demo.pp, the masks taken in their
    // order: a mask's case need not be the name's on disk.
    for (const std::string& extension : MaskExtensions(wildCard)) {
        std::string lower = extension;
        std::string upper = extension;
        StrLower(lower);
        StrUpper(upper);
        for (const std::string& candidate : {path + extension, path + lower, path + upper}) {
            if (StatEntry(candidate)) return candidate;
        }
    }
    return path;
}

void TFileDialog::InvalidDirectory(const std::string& path) {
    MessageBox(*this, "Invalid directory: " + DisplayName(path), mfError | mfOKButton);
    fileName->Select();
}

// Going up, the list starts on the directory just left.
void TFileDialog::EnterDirectory(const std::string& path) {
    const std::string left = directory;
    directory = path;
    ReadDirectory();
    const std::string prefix = path == "/" ? path : path + '/';
    if (left.size() > prefix.size() && left.starts_with(prefix)) {
        const std::string_view below = std::string_view(left).substr(prefix.size());
        fileList->FocusEntry(below.substr(0, below.find('/')));
    }
}

// The full path goes into the name line too, so the history list keeps it;
// a path the line cannot hold exactly leaves it empty, and out of the
// history.
void TFileDialog::Choose(const std::string& path) {
    chosen_ = path;
    const std::string shown = ExactDisplayName(path);
    fileName->SetText(static_cast<int>(shown.size()) <= fileName->maxLen ? shown : std::string(), false);
}

// Confirming moves into a directory or takes a new mask and keeps the
// dialog open; a file ends it. Whether the file exists is for the caller.
bool TFileDialog::Valid(uint16_t command) {
    chosen_.clear();
    if (command != cmFileOpen && command != cmOK) return TDialog::Valid(command);
    if (!TDialog::Valid(command)) return false;
    // While the line shows what the list put there, the focused entry itself
    // counts, whichever control confirmed: the line may show the name cut
    // short or with '?' for bytes the screen cannot show, and a name may
    // hold '*' or blanks at its ends.
    if (!listText_.empty() && fileName->data == listText_ && fileList->range > 0) {
        return TakeEntry(fileList->Entries()[static_cast<size_t>(fileList->focused)]);
    }
    return TakeTypedName();
}

bool TFileDialog::TakeEntry(const DirEntry& entry) {
    const std::string path = entry.name == ".." ? SplitPath(directory).first : JoinPath(directory, entry.name);
    if (!entry.isDirectory) {
        Choose(path);
        return true;
    }
    EnterDirectory(path);
    return false;
}

bool TFileDialog::TakeTypedName() {
    if (Trim(fileName->data).empty()) {
        ReadDirectory();
        return false;
    }
    const std::string path = TypedPath();
    const auto [parent, last] = SplitPath(path);
    if (HasWildcards(last) || IsDirectory(path)) {
        const std::string target = HasWildcards(last) ? parent : path;
        if (!IsDirectory(target)) {
            InvalidDirectory(target);
            return false;
        }
        if (HasWildcards(last)) wildCard = last;
        EnterDirectory(target);
        return false;
    }
    if (!IsDirectory(parent)) {
        InvalidDirectory(parent);
        return false;
    }
    Choose(TypedFileName());
    return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmFileOpen && (state & sfModal)) {
        EndModal(cmFileOpen);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        ShowFocused(static_cast<const DirEntry*>(event.message.infoPtr));
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        TEvent open;
        open.what = evCommand;
        open.message.command = cmFileOpen;
        PutEvent(open);
        ClearEvent(event);
    }
}

}  // namespace lorven::tv
