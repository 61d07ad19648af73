// The directory tree of the change-directory dialog: the root, each level
// of the shown directory indented below the one before, and the shown
// directory's subdirectories below it.
#pragma once

#include <string>
#include <vector>

#include "tv/list_viewer.h"

namespace lorven::tv {

// Broadcast of the tree; infoPtr points at the focused directory's path.
enum : uint16_t { cmDirFocused = 808 };

class TDirListBox : public TListViewer {
public:
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

    // Shows the tree of `directory` (absolute, normalized) and focuses it.
    void NewDirectory(const std::string& directory);
    const std::string& Directory() const { return directory_; }
    // The path of `item`.
    const std::string& PathOf(int item) const { return entries_[static_cast<size_t>(item)].path; }

    std::string GetText(int item, int maxLen) const override;
    bool IsSelected(int item) const override { return item == cur_; }
    void FocusItem(int item) override;
    void SelectItem(int item) override;

private:
    struct Entry {
        std::string path;
        std::string text;  // tree lines and shown name
    };
    std::vector<Entry> entries_;
    std::string directory_;
    int cur_ = 0;  // the item of the shown directory
};

}  // namespace lorven::tv
