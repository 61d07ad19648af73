// The three information boxes: fixed static text and one default OK
// button, centred on the desktop and run modally.
#include "app/information_dialogs.h"

#include <array>
#include <string_view>

#include "support/build_info.h"
#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace lorven {

namespace {

// Box-drawing characters of code page 437.
#define LV_TL "\xC9"
#define LV_TR "\xBB"
#define LV_BL "\xC8"
#define LV_BR "\xBC"
#define LV_H "\xCD"
#define LV_V "\xBA"
#define LV_H14 LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H LV_H

constexpr std::array<std::string_view, 10> kOmbudsmanLines = {
    "LORVEN is made by the LORVEN project, which answers for its work.",
    "If you have a complaint about the program that the project did not",
    "resolve, you may ask for it to be looked at again by someone who did",
    "not handle it: say what happened, what you asked for and the answer.",
    "This review settles disputes about what the project did or promised.",
    "It cannot give technical support: for help with the program itself",
    "see About / Product Support and the manual (F1).",
    "",
    "Send the complaint through the project's issue tracker and mark it",
    "as a complaint, with the version shown in the Copyright box.",
};

// The contact text on the left; the project's mark, with its name under
// it, on the right from column kMarkColumn of the same rows, kept clear of
// the text beside it by at least kMarkGap blanks.
constexpr size_t kMarkColumn = 42;
constexpr size_t kMarkGap = 3;
constexpr size_t kSupportRows = 11;

constexpr std::array<std::string_view, kSupportRows> kSupportText = {
    "For product support, contact:",
    "",
    "The LORVEN project",
    "Questions and faults: the project's",
    "issue tracker",
    "The manual: F1, or About / View Manual",
    "A printed copy: About / Make Printable",
    "Copy writes LORVEN.PRN",
    "Please name the version you use:",
    "",
    "",
};

constexpr std::array<std::string_view, kSupportRows> kSupportMark = {
    "",
    LV_TL LV_H14 LV_TR,
    LV_V "              " LV_V,
    LV_V "    LORVEN    " LV_V,
    LV_V "   \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4   " LV_V,
    LV_V "    PASCAL    " LV_V,
    LV_V "  FORMATTER   " LV_V,
    LV_BL LV_H14 LV_BR,
    "    PROJECT",
    "",
    "",
};

constexpr bool MarkStandsClear() {
    for (size_t i = 0; i < kSupportRows; ++i)
        if (!kSupportMark[i].empty() && kSupportText[i].size() + kMarkGap > kMarkColumn) return false;
    return true;
}
static_assert(MarkStandsClear(), "a line of the support text runs into the mark");

#undef LV_H14
#undef LV_V
#undef LV_H
#undef LV_BR
#undef LV_BL
#undef LV_TR
#undef LV_TL

std::string CopyrightText() {
    const std::string br(1, tv::kLineBreak);
    const std::string centre(1, tv::kCentreMark);
    return br + centre + VersionText() + br + br + centre + "A formatter for Pascal source files" + br + centre +
           "Copyright 2026 the LORVEN project" + br + br + centre + "The LORVEN project" + br + centre +
           "Manual: F1 or About / View Manual" + br + centre + "Support: About / Product Support";
}

tv::TDialog* NewInfoDialog(int width, int height, const std::string& title) {
    auto* dialog = new tv::TDialog(tv::TRect(0, 0, width, height), title);
    dialog->options |= tv::ofCentered;
    return dialog;
}

void InsertOkButton(tv::TDialog& dialog, const tv::TRect& bounds, const std::string& text) {
    dialog.Insert(new tv::TButton(bounds, text, cmOK, tv::bfDefault));
}

// Static text rows at (2, i + 1)-(width - 2, i + 2) for i = 1, 2, ...
template <class Line, size_t N>
void InsertTextRows(tv::TDialog& dialog, const std::array<Line, N>& lines) {
    for (size_t i = 0; i < N; ++i) {
        const int y = static_cast<int>(i) + 2;
        dialog.Insert(new tv::TStaticText(tv::TRect(2, y, dialog.size.x - 2, y + 1), std::string(lines[i])));
    }
}

void RunInfoDialog(tv::TApplication& app, tv::TDialog* dialog) {
    tv::TView* valid = app.ValidView(dialog);
    if (valid == nullptr || app.DeskTop() == nullptr) {
        delete valid;
        return;
    }
    app.DeskTop()->ExecView(valid);
    delete valid;
}

}  // namespace

// The project's version as MAJOR.MINOR, the form the boxes have always shown.
// Appended rather than added with +, on which GCC 12's link-time optimizer
// gives a false -Wstringop-overread.
std::string VersionText() {
    std::string text = "LORVEN version ";
    return text.append(kVersionMajorMinor);
}

void CopyrightBox(tv::TApplication& app, const std::string& title) {
    tv::TDialog* dialog = NewInfoDialog(40, 14, title);
    tv::TRect r = dialog->GetExtent();
    r.Grow(-1, -1);
    r.b.y -= 3;
    dialog->Insert(new tv::TStaticText(r, CopyrightText()));
    InsertOkButton(*dialog, tv::TRect(15, 11, 25, 13), "O~K");
    RunInfoDialog(app, dialog);
}

void ShowOmbudsman(tv::TApplication& app) {
    tv::TDialog* dialog = NewInfoDialog(74, 15, "ASP Ombudsman Policy");
    InsertTextRows(*dialog, kOmbudsmanLines);
    InsertOkButton(*dialog, tv::TRect(55, 12, 65, 14), "~O~k");
    RunInfoDialog(app, dialog);
}

void ShowProductSupport(tv::TApplication& app) {
    std::array<std::string, kSupportRows> lines;
    for (size_t i = 0; i < kSupportRows; ++i) {
        lines[i] = kSupportText[i];
        if (!kSupportMark[i].empty()) lines[i].resize(kMarkColumn, ' ');
        lines[i] += kSupportMark[i];
    }
    // The version stands on line 10, and line 11 is a blank row the OK
    // button lies over.
    lines[9] = VersionText();
    lines[10] = std::string(62, ' ');
    tv::TDialog* dialog = NewInfoDialog(64, 15, "Product Support");
    InsertTextRows(*dialog, lines);
    InsertOkButton(*dialog, tv::TRect(45, 12, 55, 14), "~O~k");
    RunInfoDialog(app, dialog);
}

}  // namespace lorven
