// The Capitalization Rules dialog: the case of reserved words and of
// identifiers, and whether directives count as reserved words.
#include "app/dialogs/cap_rules_dialog.h"

#include "app/dialogs/record_dialog.h"
#include "settings/parameter_file.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"

namespace lorven {

namespace {
using tv::TRect;

// Item k is the case rule k, so the selected index is the rule's value.
tv::TRadioButtons* CaseRuleButtons(const TRect& bounds) {
    return new tv::TRadioButtons(bounds, {"~U~pper", "~L~ower", "~C~ap", "~I~gnore"});
}

// Not centred: the dialog opens at column 20, row 6 of the desktop.
tv::TDialog* MakeCapRulesDialog() {
    auto* d = new tv::TDialog(TRect(20, 6, 60, 19), "Cap Rules");
    d->Insert(CaseRuleButtons(TRect(3, 3, 15, 7)));
    d->Insert(new tv::TLabel(TRect(2, 2, 16, 3), "Reserved Word", nullptr));
    d->Insert(CaseRuleButtons(TRect(22, 3, 34, 7)));
    d->Insert(new tv::TLabel(TRect(21, 2, 33, 3), "Identifier", nullptr));
    d->Insert(new tv::TCheckBoxes(TRect(3, 8, 37, 9), {"Treat directives as reserved"}));
    d->Insert(new tv::TButton(TRect(15, 10, 25, 12), "~O~k", cmOK, tv::bfDefault));
    d->Insert(new tv::TButton(TRect(28, 10, 38, 12), "Cancel", cmCancel, tv::bfNormal));
    return d;
}
}  // namespace

void CapRulesDialog(tv::TDeskTop& desk, Settings& settings, const std::string& iniFileName, UserSeam& user) {
    if (ExecRecordDialog(desk, MakeCapRulesDialog(), settings.CapRules)) SaveParameters(settings, iniFileName, user);
}

}  // namespace lorven
