// Building and showing the directory tree.
#include "tv/dir_list_box.h"

#include "tv/directory_listing.h"
#include "tv/group.h"

namespace lorven::tv {

namespace {
constexpr char kCorner = static_cast<char>(0xC0);  // the line into the last child
constexpr char kTee = static_cast<char>(0xC3);     // the line into a child with more below
constexpr char kBar = static_cast<char>(0xC4);
constexpr char kDown = static_cast<char>(0xC2);  // the line on to the next level
}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 1, nullptr, aScrollBar) {}

void TDirListBox::NewDirectory(const std::string& directory) {
    directory_ = directory;
    entries_.clear();
    entries_.push_back({"/", "/"});
    // Read before the path entries are built, because the last level's line depends on whether
    // children follow.
    const std::vector<std::string> children = SubDirectories(directory);
    std::string path;
    int depth = 0;
    // Adds one entry per level: "/usr/lib" gives "/usr" and then "/usr/lib", each indented two
    // more columns. For "/" the loop does not run and the root entry stands alone.
    for (size_t at = 1; at < directory.size();) {
        const size_t slash = std::min(directory.find('/', at), directory.size());
        const std::string name = directory.substr(at, slash - at);
        path += '/' + name;
        const bool more = slash < directory.size() || !children.empty();
        entries_.push_back({path, std::string(static_cast<size_t>(depth * 2), ' ') + kCorner + kBar +
                                      (more ? kDown : kBar) + DisplayName(name)});
        ++depth;
        at = slash + 1;
    }
    // Taken before the children are added, while the shown directory is still the last entry.
    cur_ = static_cast<int>(entries_.size()) - 1;
    for (size_t i = 0; i < children.size(); ++i) {
        const bool last = i + 1 == children.size();
        entries_.push_back({JoinPath(directory, children[i]), std::string(static_cast<size_t>(depth * 2), ' ') +
                                                                  (last ? kCorner : kTee) + kBar + kBar +
                                                                  DisplayName(children[i])});
    }
    topItem = 0;
    // The range must be set before FocusItem, which broadcasts only for items below it.
    SetRange(static_cast<int>(entries_.size()));
    FocusItem(cur_);
}

std::string TDirListBox::GetText(int item, int maxLen) const {
    const std::string& text = entries_[static_cast<size_t>(item)].text;
    // A negative maxLen would become a huge size_t and return the whole text, so it is raised to
    // 0.
    return text.substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

void TDirListBox::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // The pointer leads into entries_, so a receiver must copy the path if it needs it after the
    // next NewDirectory.
    if (item < range) Message(owner, evBroadcast, cmDirFocused, &entries_[static_cast<size_t>(item)].path);
}

// Choosing an entry shows its tree, as the Chdir button does.
void TDirListBox::SelectItem(int item) {
    // The copy is needed: PathOf returns a reference into entries_, which NewDirectory clears
    // while still reading its argument.
    if (item < range) NewDirectory(std::string(PathOf(item)));
}

}  // namespace lorven::tv
