// The capitalization input box, built from a dialog, a label, an input
// line and two buttons.
#include "app/dialogs/confirm_dialog.h"

#include <algorithm>
#include <vector>

#include "support/string_utils.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/hot_keys.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace lorven {

namespace {

// A word so long that no column is left beside its label (more than 52
// characters in the standard box) gets the input line on the row below.
constexpr int kMinLineWidth = 1;

}  // namespace

uint16_t InputBox(tv::TDeskTop& desk, const std::string& title, const std::string& labelText, std::string& answer,
                  int limit) {
    constexpr int kWidth = 60;
    constexpr int kHeight = 8;
    tv::TRect r(0, 0, kWidth, kHeight);
    // The rectangle starts at the origin, so the offset is also its final corner: an 80 by 23
    // desktop puts it at column 10, row 7.
    r.Move((desk.size.x - kWidth) / 2, (desk.size.y - kHeight) / 2);
    return InputBoxRect(desk, r, title, labelText, answer, limit);
}

uint16_t InputBoxRect(tv::TDeskTop& desk, const tv::TRect& bounds, const std::string& title,
                      const std::string& labelText, std::string& answer, int limit) {
    const int w = bounds.b.x - bounds.a.x;
    const int h = bounds.b.y - bounds.a.y;
    const int l = tv::CStrLen(labelText);
    auto* dialog = new tv::TDialog(bounds, title);
    tv::TInputLine* line = nullptr;
    // The line starts two columns past the label and stops three short of the box's width. At
    // width 60, a 10-character label leaves columns 14 up to 57, 43 in all.
    if (w - 3 - (4 + l) >= kMinLineWidth) {
        line = new tv::TInputLine(tv::TRect(4 + l, 2, w - 3, 3), limit);
        dialog->Insert(line);
        dialog->Insert(new tv::TLabel(tv::TRect(2, 2, 3 + l, 3), labelText, line));
    } else {
        line = new tv::TInputLine(tv::TRect(2, 3, w - 3, 4), limit);
        dialog->Insert(line);
        dialog->Insert(new tv::TLabel(tv::TRect(2, 2, w - 3, 3), labelText, line));
    }
    dialog->Insert(new tv::TButton(tv::TRect(w - 24, h - 4, w - 14, h - 2), "O~K~", cmOK, tv::bfDefault));
    dialog->Insert(new tv::TButton(tv::TRect(w - 12, h - 4, w - 2, h - 2), "Cancel", cmCancel, tv::bfNormal));
    // This has to follow the inserts: it puts the focus on the first control, the input line, so
    // typing goes straight into the word.
    dialog->SelectNext(false);

    // The record is one length byte followed by the text, so a limit of 5 makes 6 bytes. A
    // negative limit counts as 0, and an answer longer than the limit is cut to it before it is
    // shown.
    const size_t limitBytes = static_cast<size_t>(std::clamp(limit, 0, static_cast<int>(kShortStringLength)));
    std::vector<uint8_t> record(1 + limitBytes, 0);
    const size_t length = std::min(answer.size(), limitBytes);
    record[0] = static_cast<uint8_t>(length);
    std::copy_n(answer.begin(), length, record.begin() + 1);
    dialog->SetData(record.data());
    const uint16_t result = desk.ExecView(dialog);
    // Any result but cmCancel takes the text, and the length byte, now set by the input line, says
    // how much of the buffer belongs to it.
    if (result != cmCancel) {
        dialog->GetData(record.data());
        answer.assign(reinterpret_cast<const char*>(record.data() + 1), record[0]);
    }
    // The dialog outlives ExecView and is freed here, only after its data has been read; the
    // controls inserted into it go with it.
    delete dialog;
    return result;
}

}  // namespace lorven
