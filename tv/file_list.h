// The file list of the file dialog: "..", the subdirectories and the
// files of one directory that match a mask, in columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/directory_listing.h"
#include "tv/list_viewer.h"

namespace lorven::tv {

// Broadcasts of the file list; infoPtr points at the focused DirEntry.
enum : uint16_t {
    cmFileFocused = 806,
    cmFileDoubleClicked = 807,
};

class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    // Lists `directory` (absolute) with the files matching `wildCard`;
    // false when the directory could not be read (the list is then empty
    // but for "..").
    bool ReadDirectory(const std::string& directory, const std::string& wildCard);
    const std::vector<DirEntry>& Entries() const { return entries_; }
    // Focuses the entry called `name`, if there is one.
    void FocusEntry(std::string_view name);

    std::string GetText(int item, int maxLen) const override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

private:
    bool SearchPrefix(uint16_t keyCode);
    void AnnounceFocus(uint16_t command);

    std::vector<DirEntry> entries_;
    std::string search_;  // letters typed so far to find an entry
};

}  // namespace lorven::tv
