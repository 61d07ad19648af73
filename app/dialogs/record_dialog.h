// Running a settings dialog over the byte image of one settings record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tv/desk_top.h"
#include "tv/dialog.h"

namespace lorven {

// Passes `dialog` through the application's ValidView, shows `record` in it,
// runs it modally in `desk` with the focus on its first control, and frees
// it. On any end but cmCancel the values are taken back into `record` and
// the result is true. The dialog's data must be exactly `size` bytes.
bool ExecRecordDialog(tv::TDeskTop& desk, tv::TDialog* dialog, uint8_t* record, size_t size);

template <class Record>
bool ExecRecordDialog(tv::TDeskTop& desk, tv::TDialog* dialog, Record& record) {
    return ExecRecordDialog(desk, dialog, reinterpret_cast<uint8_t*>(&record), sizeof record);
}

}  // namespace lorven
