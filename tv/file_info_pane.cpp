// Filling and drawing the file dialog's information rows.
#include "tv/file_info_pane.h"

#include <algorithm>
#include <ctime>

#include "support/string_utils.h"
#include "tv/text_fit.h"

namespace lorven::tv {

namespace {
// Keeps three ready-made texts for the file dialog and draws them in two rows: the path with the
// mask above, the entry's name and details below. ShowEntry does the lookup on disk and builds the
// texts, then asks for a redraw; Draw uses only the stored strings, so repainting never touches
// the disk. FormatDate supplies the date part of the details.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Holds for 0 to 99 only: 7 gives "07".
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}
}  // namespace

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask = 0; }

TPalette TFileInfoPane::GetPalette() const { return InfoPanePalette(); }

std::string TFileInfoPane::FormatDate(int64_t secondsSinceEpoch) {
    const auto t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // A time that cannot be converted yields an empty date.
    if (localtime_r(&t, &local) == nullptr) return {};
    // tm_mon counts from 0, so it indexes kMonths directly; tm_year counts from 1900, so 126
    // prints as 2026.
    return std::string(kMonths[local.tm_mon]) + ' ' + TwoDigits(local.tm_mday) + ", " +
           IntToStrTrim(local.tm_year + 1900) + "  " + TwoDigits(local.tm_hour) + ':' + TwoDigits(local.tm_min);
}

void TFileInfoPane::ShowEntry(const std::string& directory, const std::string& wildCard, const DirEntry* entry) {
    path_ = DisplayName(JoinPath(directory, wildCard));
    name_.clear();
    details_.clear();
    if (entry != nullptr) {
        name_ = DisplayName(entry->name);
        const auto details = StatEntry(JoinPath(directory, entry->name));
        if (!details) {
            details_ = "(cannot be read)";
        } else {
            details_ = (details->isDirectory ? std::string("Directory") : IntToStrTrim(details->size)) + "  " +
                       FormatDate(details->modified);
        }
    }
    DrawView();
}

// The path keeps its end when it is too long; the name gives way to the
// details.
void TFileInfoPane::Draw() {
    const uint8_t color = GetColor(1);
    const int width = size.x - 2;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b(size.x);
        b.MoveChar(0, ' ', color, size.x);
        if (y == 0 && width > 1) {
            b.MoveStr(1, FitTail(path_, width), color);
        } else if (y == 1 && width > 0) {
            // With size.x 62 and 25 bytes of details, they start at column 36 and the name gets at
            // most 34 bytes, leaving column 35 blank. Details too long for the row start at column
            // 1 and the name vanishes.
            const int detailsAt = std::max(size.x - 1 - static_cast<int>(details_.size()), 1);
            b.MoveStr(1, std::string_view(name_).substr(0, static_cast<size_t>(std::max(detailsAt - 2, 0))), color);
            b.MoveStr(detailsAt, details_, color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

}  // namespace lorven::tv
