// The queued seam of a test, also answering the application's own message
// boxes: what the desktop reports itself (the replace command, the viewer,
// the manual) is recorded in the same list as what a run asks.
#pragma once

#include "tests/support/queued_seam.h"
#include "tv/application.h"

namespace lorven {

class QueuedBoxes : public QueuedSeam {
public:
    void Attach(tv::TApplication& app) {
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t options) { return Record(text, options); });
    }
};

}  // namespace lorven
