// The two information rows of the file dialog: the directory with the
// mask, and the focused entry's name, size and date.
#pragma once

#include <string>

#include "tv/directory_listing.h"
#include "tv/view.h"

namespace lorven::tv {

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    // What the rows show; `entry` nullptr shows no entry.
    void ShowEntry(const std::string& directory, const std::string& wildCard, const DirEntry* entry);

    void Draw() override;
    TPalette GetPalette() const override;

    // "Dec 20, 2026  14:05" in local time.
    static std::string FormatDate(int64_t secondsSinceEpoch);

private:
    std::string path_;     // directory joined with the mask
    std::string name_;     // shown name of the entry
    std::string details_;  // size or "Directory", and date
};

}  // namespace lorven::tv
