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
    if (desk.ExecView(view.get()) == cmCancel) return false;
    view->GetData(record);
    return true;
}

}  // namespace lorven
