// Events of the text-mode UI framework: points, key codes, mouse buttons
// and the event record every view handles.
#pragma once

#include <cstdint>

#include "tv/commands.h"

namespace lorven::tv {

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// Event kinds.
enum : uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evCommand = 0x0100,
    evBroadcast = 0x0200,
    evMouse = 0x000F,
    evKeyboard = 0x0010,
    evMessage = 0xFF00,
};

// Mouse buttons and wheel.
enum : uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
    mbMiddleButton = 0x04,
};
enum : uint8_t { mwNone = 0, mwUp = 1, mwDown = 2 };

// Shift states of a key event.
enum : uint8_t {
    kbShift = 0x03,
    kbCtrlShift = 0x04,
    kbAltShift = 0x08,
};

// Key codes: scan code in the high byte, character in the low byte.
enum : uint16_t {
    kbNoKey = 0x0000,
    kbEsc = 0x011B,
    kbBack = 0x0E08,
    kbCtrlBack = 0x0E7F,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbEnter = 0x1C0D,
    kbCtrlEnter = 0x1C0A,
    kbSpace = 0x3920,
    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbF11 = 0x8500,
    kbF12 = 0x8600,
    kbShiftF1 = 0x5400,
    kbShiftF2 = 0x5500,
    kbShiftF3 = 0x5600,
    kbShiftF4 = 0x5700,
    kbShiftF5 = 0x5800,
    kbShiftF6 = 0x5900,
    kbShiftF7 = 0x5A00,
    kbShiftF8 = 0x5B00,
    kbShiftF9 = 0x5C00,
    kbShiftF10 = 0x5D00,
    kbCtrlF1 = 0x5E00,
    kbCtrlF2 = 0x5F00,
    kbCtrlF3 = 0x6000,
    kbCtrlF4 = 0x6100,
    kbCtrlF5 = 0x6200,
    kbCtrlF6 = 0x6300,
    kbCtrlF7 = 0x6400,
    kbCtrlF8 = 0x6500,
    kbCtrlF9 = 0x6600,
    kbCtrlF10 = 0x6700,
    kbAltF1 = 0x6800,
    kbAltF2 = 0x6900,
    kbAltF3 = 0x6A00,
    kbAltF4 = 0x6B00,
    kbAltF5 = 0x6C00,
    kbAltF6 = 0x6D00,
    kbAltF7 = 0x6E00,
    kbAltF8 = 0x6F00,
    kbAltF9 = 0x7000,
    kbAltF10 = 0x7100,
    kbHome = 0x4700,
    kbUp = 0x4800,
    kbPgUp = 0x4900,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbEnd = 0x4F00,
    kbDown = 0x5000,
    kbPgDn = 0x5100,
    kbIns = 0x5200,
    kbDel = 0x5300,
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700,
    kbCtrlPgUp = 0x8400,
    kbShiftIns = 0x0500,
    kbShiftDel = 0x0700,
    kbCtrlIns = 0x0400,
    kbCtrlDel = 0x0600,
    kbAltSpace = 0x0200,
    kbAltQ = 0x1000,
    kbAltW = 0x1100,
    kbAltE = 0x1200,
    kbAltR = 0x1300,
    kbAltT = 0x1400,
    kbAltY = 0x1500,
    kbAltU = 0x1600,
    kbAltI = 0x1700,
    kbAltO = 0x1800,
    kbAltP = 0x1900,
    kbAltA = 0x1E00,
    kbAltS = 0x1F00,
    kbAltD = 0x2000,
    kbAltF = 0x2100,
    kbAltG = 0x2200,
    kbAltH = 0x2300,
    kbAltJ = 0x2400,
    kbAltK = 0x2500,
    kbAltL = 0x2600,
    kbAltZ = 0x2C00,
    kbAltX = 0x2D00,
    kbAltC = 0x2E00,
    kbAltV = 0x2F00,
    kbAltB = 0x3000,
    kbAltN = 0x3100,
    kbAltM = 0x3200,
    kbAlt1 = 0x7800,
    kbAlt2 = 0x7900,
    kbAlt3 = 0x7A00,
    kbAlt4 = 0x7B00,
    kbAlt5 = 0x7C00,
    kbAlt6 = 0x7D00,
    kbAlt7 = 0x7E00,
    kbAlt8 = 0x7F00,
    kbAlt9 = 0x8000,
    kbAlt0 = 0x8100,
    kbAltMinus = 0x8200,
    kbAltEqual = 0x8300,
    kbCtrlA = 0x1E01,
    kbCtrlB = 0x3002,
    kbCtrlC = 0x2E03,
    kbCtrlD = 0x2004,
    kbCtrlE = 0x1205,
    kbCtrlF = 0x2106,
    kbCtrlG = 0x2207,
    kbCtrlH = 0x2308,
    kbCtrlI = 0x1709,
    kbCtrlJ = 0x240A,
    kbCtrlK = 0x250B,
    kbCtrlL = 0x260C,
    kbCtrlM = 0x320D,
    kbCtrlN = 0x310E,
    kbCtrlO = 0x180F,
    kbCtrlP = 0x1910,
    kbCtrlQ = 0x1011,
    kbCtrlR = 0x1312,
    kbCtrlS = 0x1F13,
    kbCtrlT = 0x1414,
    kbCtrlU = 0x1615,
    kbCtrlV = 0x2F16,
    kbCtrlW = 0x1117,
    kbCtrlX = 0x2D18,
    kbCtrlY = 0x1519,
    kbCtrlZ = 0x2C1A,
};

class TView;

struct MouseEventType {
    TPoint where;         // screen coordinates
    uint8_t buttons = 0;  // mb* bits held
    uint8_t wheel = mwNone;
    bool doubleClick = false;
};

struct KeyDownEvent {
    uint16_t keyCode = kbNoKey;   // kb* code; printable keys: scan 0, char in low byte
    uint8_t controlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift bits
    uint8_t charCode() const { return static_cast<uint8_t>(keyCode & 0xFF); }
    uint8_t scanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct MessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr;
};

struct TEvent {
    uint16_t what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
};

// Extra command numbers the framework itself uses.
enum : uint16_t {
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,  // broadcast by a list whose item was chosen
    cmRecordHistory = 60,
    cmScreenResized = 61,  // broadcast by the application after a resize
    // Broadcasts by which a focused button takes over the default role.
    cmGrabDefault = 62,
    cmReleasedDefault = 63,
};

}  // namespace lorven::tv
