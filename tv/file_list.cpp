// Reading, showing and searching the entries of the file list.
#include "tv/file_list.h"

#include "support/string_utils.h"
#include "tv/group.h"
#include "tv/text_fit.h"

namespace lorven::tv {

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 2, aScrollBar, nullptr) {}

bool TFileList::ReadDirectory(const std::string& directory, const std::string& wildCard) {
    DirListing listing = tv::ReadDirectory(directory, wildCard);
    entries_ = std::move(listing.entries);
    search_.clear();
    topItem = focused = 0;
    SetRange(static_cast<int>(entries_.size()));
    return listing.readable;
}

void TFileList::FocusEntry(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            FocusItem(static_cast<int>(i));
            return;
        }
    }
}

// Directories end in '/', so they stand out from the files beside them.
std::string TFileList::GetText(int item, int maxLen) const {
    const DirEntry& entry = entries_[static_cast<size_t>(item)];
    return FitHead(DisplayName(entry.name) + (entry.isDirectory ? "/" : ""), maxLen);
}

void TFileList::AnnounceFocus(uint16_t command) {
    if (focused < range) Message(owner, evBroadcast, command, &entries_[static_cast<size_t>(focused)]);
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    AnnounceFocus(cmFileFocused);
}

void TFileList::SelectItem(int /*item*/) { AnnounceFocus(cmFileDoubleClicked); }

void TFileList::SetState(uint16_t aState, bool enable) {
    TListViewer::SetState(aState, enable);
    // The name line shows the focused entry again once the list has the focus.
    if ((aState & sfSelected) && enable) AnnounceFocus(cmFileFocused);
}

// Typed letters find the first entry whose name starts with them, ignoring
// case; Backspace takes the last letter back, any other key starts afresh.
bool TFileList::SearchPrefix(uint16_t keyCode) {
    const auto ch = static_cast<char>(keyCode & 0xFF);
    std::string wanted = search_;
    if (keyCode == kbBack) {
        if (wanted.empty()) return false;
        wanted.pop_back();
    } else if ((keyCode >> 8) == 0 && static_cast<unsigned char>(ch) > ' ') {
        wanted += ch;
    } else {
        search_.clear();
        return false;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string_view name = entries_[i].name;
        if (name.size() >= wanted.size() && StrEqual(name.substr(0, wanted.size()), wanted)) {
            search_ = wanted;
            FocusItem(static_cast<int>(i));
            return true;
        }
    }
    return true;  // no entry starts so: the key is used up, the focus stays
}

void TFileList::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown && (state & sfSelected) && SearchPrefix(event.keyDown.keyCode)) {
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
}

}  // namespace lorven::tv
