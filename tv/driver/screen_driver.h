// The one interface between the UI framework and a screen: a grid of cells
// (a code page 437 byte and a colour attribute each), the cursor, and the
// events that arrive. Two drivers implement it: the terminal driver and the
// headless driver used by tests.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/events.h"

namespace lorven::tv {

struct TScreenCell {
    uint8_t ch = ' ';     // code page 437 byte
    uint8_t attr = 0x07;  // background << 4 | foreground, 16 colours each
    bool operator==(const TScreenCell&) const = default;
};

class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The back buffer views draw into: Height() rows of Width() cells.
    virtual std::vector<TScreenCell>& Cells() = 0;
    // Makes the terminal show the back buffer (only changed cells are sent).
    // May be called outside an event loop.
    virtual void Flush() = 0;

    virtual void SetCursor(int x, int y, bool visible) = 0;

    // The next event, waiting at most TimeoutMs (-1: until one comes).
    // Returns false when none came in time. A resize arrives as an
    // evCommand with cmScreenResized after Width()/Height() changed.
    virtual bool GetEvent(TEvent& event, int timeoutMs) = 0;

    // Leave and re-enter the screen (for a shell or Ctrl-Z).
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

}  // namespace lorven::tv
