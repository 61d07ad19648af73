// The framework's standard command numbers and message-box option bits,
// which the views of the application use beside their own commands.
#pragma once

#include <cstdint>

namespace lorven {

enum : uint16_t {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,
    cmAll = 15,  // Yes, and the same to every such question that follows
};

// Message-box options: one type in the low bits, buttons above.
enum : uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfInsertInApp = 0x0080,  // run the box in the application, not the desktop
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
    mfAllButton = 0x1000,  // placed after the others
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

}  // namespace lorven
