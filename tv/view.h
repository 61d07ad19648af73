// The base of every visible object: bounds, options, state, drawing,
// event handling and data transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/draw_buffer.h"
#include "tv/events.h"
#include "tv/palettes.h"
#include "tv/rect.h"

namespace lorven::tv {

// Options.
enum : uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,
    ofFirstClick = 0x0004,
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
};

// Grow modes: which edges follow the owner's lower right corner.
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,  // scale with the owner instead of following it
};

// State.
enum : uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfExposed = 0x0800,
};

class TGroup;
class TApplication;

// Width and height of the shadow of views with sfShadow.
inline constexpr TPoint kShadowSize{2, 1};

class TView {
public:
    explicit TView(const TRect& bounds);
    // A view freed while it is still inserted takes itself out first.
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry, in the owner's coordinates.
    TPoint origin;
    TPoint size;
    TPoint cursor;
    uint8_t growMode = 0;
    uint16_t options = 0;
    uint16_t state = sfVisible;
    uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
    uint16_t helpCtx = 0;
    TGroup* owner = nullptr;

    TRect GetBounds() const;
    TRect GetExtent() const;  // (0, 0)-(size)
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    // The bounds this view takes when its owner grows by `delta`.
    TRect CalcBounds(TPoint delta) const;
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    virtual void SizeLimits(TPoint& min, TPoint& max) const;
    // Brings the size of `bounds` within SizeLimits if it differs from the
    // view's own.
    void LimitChangedSize(TRect& bounds) const;

    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;

    // Drawing. Draw paints the whole view; DrawView asks for it to be shown.
    virtual void Draw();
    void DrawView();
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
    void WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count);
    void WriteStr(int x, int y, std::string_view text, uint8_t attr);
    virtual TPalette GetPalette() const;
    uint8_t GetColor(uint8_t index) const;
    bool Exposed() const;
    // The part of the screen this view may draw on, in screen coordinates.
    TRect VisibleRect();

    // Events.
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    // Next mouse event of `mask`; false once the button is released or a
    // key ends the tracking.
    bool MouseEvent(TEvent& event, uint16_t mask);
    virtual void EndModal(uint16_t command);
    virtual uint16_t Execute();

    // State and focus.
    virtual void SetState(uint16_t aState, bool enable);
    bool GetState(uint16_t aState) const { return (state & aState) == aState; }
    void Select();
    void Show();
    void Hide();
    void ShowCursor();
    void HideCursor();
    void SetCursor(int x, int y);
    void MakeFirst();
    virtual bool Valid(uint16_t command);
    virtual uint16_t GetHelpCtx() const;

    // Data transfer as a byte image.
    virtual size_t DataSize() const;
    virtual void GetData(uint8_t* record) const;
    virtual void SetData(const uint8_t* record);

    // The application this view is shown in, if any.
    virtual TApplication* Application();
    TView* TopView();
};

// A press of a mouse button; a wheel turn also arrives as evMouseDown.
inline bool IsClick(const TEvent& event) { return event.what == evMouseDown && event.mouse.wheel == mwNone; }

// Sends one event to `receiver` and returns the view that cleared it, or
// nullptr when no view did.
TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes a view from its owner and frees it.
void Destroy(TView* view);

}  // namespace lorven::tv
