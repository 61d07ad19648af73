// Colour values: blue desktop, cyan and black menus, grey dialogs, green
// buttons, blue input lines.
#include "tv/palettes.h"

#include <array>

namespace lorven::tv {

namespace {

constexpr std::array<uint8_t, 63> kApp = {
    // 1 desktop; 2..7 menus and status line
    0x17, 0x30, 0x38, 0x34, 0x0F, 0x08, 0x0E,
    // 8..15 blue window: frame passive, active, icon, scroll page, arrows, text, selected, spare
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,
    // 16..23 cyan window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x31, 0x3F,
    // 24..31 grey window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E,
    // 32..63 dialog: frame passive, active, icon, scroll page, arrows, static text,
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70,
    // label normal, focused, shortcut; button normal, default, focused, disabled,
    0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78,
    // button shortcut, shadow; cluster normal, focused, shortcut;
    0x2E, 0x70, 0x30, 0x3F, 0x3E,
    // input line normal, selection, arrows; history arrow, sides; history
    0x1F, 0x2F, 0x1A, 0x20, 0x72,
    // window bar page, arrows; list normal, focused, selected, divider;
    0x13, 0x13, 0x30, 0x2F, 0x3E, 0x31,
    // information pane; cluster disabled; spare
    0x30, 0x78, 0x70};

constexpr std::array<uint8_t, 8> kBlue = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<uint8_t, 8> kCyan = {16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::array<uint8_t, 8> kGray = {24, 25, 26, 27, 28, 29, 30, 31};

constexpr std::array<uint8_t, 32> kDialog = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                             48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

constexpr std::array<uint8_t, 3> kFrame = {1, 2, 3};
constexpr std::array<uint8_t, 3> kScrollBar = {4, 5, 5};
constexpr std::array<uint8_t, 2> kScroller = {6, 7};
constexpr std::array<uint8_t, 1> kStaticText = {6};
constexpr std::array<uint8_t, 4> kLabel = {7, 8, 9, 9};
constexpr std::array<uint8_t, 8> kButton = {10, 11, 12, 13, 14, 14, 14, 15};
constexpr std::array<uint8_t, 4> kCluster = {16, 17, 18, 18};
constexpr std::array<uint8_t, 4> kInputLine = {19, 19, 20, 21};
constexpr std::array<uint8_t, 5> kListViewer = {26, 26, 27, 28, 29};
constexpr std::array<uint8_t, 2> kHistory = {22, 23};
constexpr std::array<uint8_t, 1> kInfoPane = {30};
constexpr std::array<uint8_t, 7> kHistoryWindow = {19, 19, 21, 24, 25, 19, 20};
constexpr std::array<uint8_t, 5> kHistoryViewer = {6, 6, 7, 6, 6};
constexpr std::array<uint8_t, 6> kMenu = {2, 3, 4, 5, 6, 7};
constexpr std::array<uint8_t, 1> kBackground = {1};

}  // namespace

TPalette AppPalette() { return kApp; }
TPalette BlueWindowPalette() { return kBlue; }
TPalette CyanWindowPalette() { return kCyan; }
TPalette GrayWindowPalette() { return kGray; }
TPalette DialogPalette() { return kDialog; }
TPalette FramePalette() { return kFrame; }
TPalette ScrollBarPalette() { return kScrollBar; }
TPalette ScrollerPalette() { return kScroller; }
TPalette StaticTextPalette() { return kStaticText; }
TPalette LabelPalette() { return kLabel; }
TPalette ButtonPalette() { return kButton; }
TPalette ClusterPalette() { return kCluster; }
TPalette InputLinePalette() { return kInputLine; }
TPalette ListViewerPalette() { return kListViewer; }
TPalette HistoryPalette() { return kHistory; }
TPalette InfoPanePalette() { return kInfoPane; }
TPalette HistoryWindowPalette() { return kHistoryWindow; }
TPalette HistoryViewerPalette() { return kHistoryViewer; }
TPalette MenuPalette() { return kMenu; }
TPalette BackgroundPalette() { return kBackground; }

}  // namespace lorven::tv
