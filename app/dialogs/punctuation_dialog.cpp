// The Punctuation dialog: for each symbol of the punctuation table, a box
// for a space before it and a box for a space after it.
#include "app/dialogs/punctuation_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "app/dialogs/record_dialog.h"
#include "settings/parameter_file.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/label.h"

namespace lorven {

namespace {
using tv::TRect;

// The "before" clusters of groups 1..4; each group's "after" cluster stands
// right beside it, 5 columns wide, on the same rows.
const std::array<TRect, 4> kBeforeBounds = {TRect(6, 3, 13, 9), TRect(6, 10, 13, 15), TRect(26, 3, 33, 7),
                                            TRect(26, 8, 33, 14)};
constexpr int kAfterWidth = 5;

// The symbols of group `g` (from 0) in table order, so item k is bit k.
std::vector<std::string> GroupSymbols(const Settings& settings, size_t g) {
    std::vector<std::string> symbols;
    for (int j = PunctGroupFirst[g]; j <= PunctGroupLast[g]; ++j) {
        symbols.emplace_back(settings.PunctuationTable[static_cast<size_t>(j - 1)].Symbol.View());
    }
    return symbols;
}

// Eight clusters in the order of the masks record: before 1..4, after 1..4.
tv::TDialog* MakePunctuationDialog(const Settings& settings) {
    auto* d = new tv::TDialog(TRect(0, 0, 44, 18), "Punctuation");
    d->options |= tv::ofCentered;
    for (size_t g = 0; g < 4; ++g) d->Insert(new tv::TCheckBoxes(kBeforeBounds[g], GroupSymbols(settings, g)));
    for (size_t g = 0; g < 4; ++g) {
        const TRect& r = kBeforeBounds[g];
        const size_t count = static_cast<size_t>(PunctGroupLast[g] - PunctGroupFirst[g] + 1);
        const std::vector<std::string> blanks(count, " ");
        d->Insert(new tv::TCheckBoxes(TRect(r.b.x, r.a.y, r.b.x + kAfterWidth, r.b.y), blanks));
    }
    d->Insert(new tv::TLabel(TRect(8, 1, 34, 2), " Insert Space (if needed) ", nullptr));
    d->Insert(new tv::TLabel(TRect(3, 2, 39, 3), "Before    After     Before    After", nullptr));
    d->Insert(new tv::TButton(TRect(19, 15, 29, 17), "~O~k", cmOK, tv::bfDefault));
    d->Insert(new tv::TButton(TRect(30, 15, 40, 17), "Cancel", cmCancel, tv::bfNormal));
    return d;
}
}  // namespace

void PunctuationDialog(tv::TDeskTop& desk, Settings& settings, const std::string& iniFileName, UserSeam& user) {
    if (!ExecRecordDialog(desk, MakePunctuationDialog(settings), settings.Masks)) return;
    settings.UnpackPunctuationMasks();
    SaveParameters(settings, iniFileName, user);
}

}  // namespace lorven
