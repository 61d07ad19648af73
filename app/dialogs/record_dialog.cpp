// The common run of the three settings dialogs: check, show, run, take back.
#include "app/dialogs/record_dialog.h"

#include <cassert>
#include <memory>

#include "tv/application.h"

namespace lorven {

bool ExecRecordDialog(tv::TDeskTop& desk, tv::TDialog* dialog, uint8_t* record, [[maybe_unused]] size_t size) {
    // ValidView frees a dialog it refuses; nothing is shown then.
    std::unique_ptr<tv::TView> view(desk.Application()->ValidView(dialog));
    if (view == nullptr) return false;
    assert(view->DataSize() == size);
    view->SetData(record);
    // The focus starts on the first control, as in the message and input
    // boxes: Enter right after a change confirms with the default button.
    dialog->SelectNext(false);
    if (desk.ExecView(view.get()) == cmCancel) return false;
    view->GetData(record);
    return true;
}

}  // namespace lorven
