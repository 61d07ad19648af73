// The colour scheme: the application's attributes and the index maps by
// which windows, dialogs and controls find their colours in them.
#pragma once

#include <cstdint>
#include <span>

namespace lorven::tv {

using TPalette = std::span<const uint8_t>;

// Attributes (background << 4 | foreground), the root of every lookup.
TPalette AppPalette();

// Window schemes map their 8 entries into the application palette.
TPalette BlueWindowPalette();
TPalette CyanWindowPalette();
TPalette GrayWindowPalette();
// Dialogs map 32 entries into the application palette.
TPalette DialogPalette();

// Views inside windows or dialogs map into their owner's entries.
TPalette FramePalette();       // passive frame, active frame, icons
TPalette ScrollBarPalette();   // page, arrows, thumb
TPalette ScrollerPalette();    // normal, selected
TPalette StaticTextPalette();  // text
TPalette LabelPalette();       // normal, focused link, shortcut, focused shortcut
TPalette ButtonPalette();      // normal, default, focused, disabled, shortcut x3, shadow
TPalette ClusterPalette();     // normal, focused item, shortcut, focused shortcut
TPalette InputLinePalette();   // passive, active, selection, arrows
TPalette ListViewerPalette();  // active, inactive, focused, selected, divider
TPalette HistoryPalette();     // arrow, sides
TPalette InfoPanePalette();    // text
// The drop-down window of a history list and its list, inside a dialog.
TPalette HistoryWindowPalette();  // frame passive, active, icons, bar page, bar arrows, text, selected
TPalette HistoryViewerPalette();  // active, inactive, focused, selected, divider

// Views of the application itself: menu bar, menu boxes, status line.
TPalette MenuPalette();  // normal, disabled, shortcut, selected, sel. disabled, sel. shortcut
TPalette BackgroundPalette();

// The colour of the cells a window's shadow falls on.
inline constexpr uint8_t kShadowAttr = 0x08;

// Shown when a colour index falls outside a palette.
inline constexpr uint8_t kErrorAttr = 0xCF;

}  // namespace lorven::tv
