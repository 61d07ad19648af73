// Editing keys, selection, scrolling and validation of input lines.
#include "tv/input_line.h"

#include <algorithm>

namespace lorven::tv {

namespace {
// Edits a single line of text in `data`, seen through a window that starts at firstPos.
// HandleEvent acts only while the line is selected and turns keys and mouse drags into changes of
// curPos and the selection, where selStart == selEnd means none. The editing helpers do not scroll
// or redraw, so AdjustFirst and then DrawView must follow them. A validator can refuse a typed
// character in InsertChar or the whole text in Valid.
constexpr uint8_t kLeftMark = 0x11;
constexpr uint8_t kRightMark = 0x10;
}  // namespace

// maxLen is held to 255 because GetData stores the length in one byte.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen, std::unique_ptr<TValidator> aValidator)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)), validator_(std::move(aValidator)) {
    options = static_cast<uint16_t>(options | ofSelectable | ofFirstClick);
    state = static_cast<uint16_t>(state | sfCursorVis);
    SetCursor(1, 0);
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> aValidator) { validator_ = std::move(aValidator); }

TPalette TInputLine::GetPalette() const { return InputLinePalette(); }

void TInputLine::Draw() {
    const uint8_t color = GetColor((state & sfFocused) ? 2 : 1);
    // The first and last columns are kept for the scroll marks, so text starts in column 1.
    const int width = size.x - 2;
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', color, size.x);
    if (width > 0 && firstPos < Length())
        b.MoveStr(1, data.substr(static_cast<size_t>(firstPos), static_cast<size_t>(width)), color);
    if (state & sfFocused) {
        for (int i = std::max(selStart, firstPos); i < selEnd && i - firstPos < width; ++i) {
            b.PutAttribute(i - firstPos + 1, GetColor(3));
        }
    }
    if (firstPos > 0) b.MoveChar(0, kLeftMark, GetColor(4), 1);
    if (Length() - firstPos > width) b.MoveChar(size.x - 1, kRightMark, GetColor(4), 1);
    WriteLine(0, 0, size.x, size.y, b);
    cursor = TPoint{curPos - firstPos + 1, 0};
}

void TInputLine::SelectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? Length() : 0;
    curPos = selEnd;
    anchor_ = 0;
    // Scrolls so that the cursor after the last character fits: 30 characters in a view 12 wide
    // give firstPos 20, with the cursor in column 11.
    firstPos = std::max(0, curPos - size.x + 2);
    DrawView();
}

void TInputLine::SetText(std::string_view text, bool selected) {
    data = text.substr(0, static_cast<size_t>(maxLen));
    SelectAll(selected);
}

// Scrolls just far enough to show the cursor. In a view 12 wide with 30 characters, moving to 15
// from firstPos 0 gives 5; the clamp then allows at most 20, so deleting text pulls the view back
// left. The last line matters for views narrower than 2, where the earlier steps could push
// firstPos past the cursor.
void TInputLine::AdjustFirst() {
    if (firstPos > curPos) firstPos = curPos;
    firstPos = std::max(firstPos, curPos - size.x + 2);
    firstPos = std::clamp(firstPos, 0, std::max(Length() - size.x + 2, 0));
    if (firstPos > curPos) firstPos = curPos;
}

void TInputLine::DeleteSelection() {
    if (selStart >= selEnd) return;
    data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
    curPos = selStart;
    selEnd = selStart;
}

void TInputLine::MoveTo(int pos, bool extend) {
    pos = std::clamp(pos, 0, Length());
    if (extend) {
        // The anchor is the fixed end of the selection and is set only when none exists yet. From
        // position 5, Shift-Left twice selects 3..5, and Shift-Right then shrinks it to 4..5.
        if (selStart == selEnd) anchor_ = curPos;
        selStart = std::min(anchor_, pos);
        selEnd = std::max(anchor_, pos);
    } else {
        selStart = selEnd = 0;
    }
    curPos = pos;
}

void TInputLine::InsertChar(char c) {
    const std::string oldData = data;
    const int oldPos = curPos;
    DeleteSelection();
    // In this mode the character under the cursor makes room first, so a full line can still be
    // typed over; otherwise a full line drops the new character.
    if ((state & sfCursorIns) && curPos < Length()) data.erase(static_cast<size_t>(curPos), 1);
    if (Length() < maxLen) {
        data.insert(static_cast<size_t>(curPos), 1, c);
        ++curPos;
    }
    // The validator gets a copy, and what it leaves there becomes the text, cut to maxLen. On
    // refusal the old text and cursor position return.
    std::string checked = data;
    if (validator_ != nullptr && !validator_->IsValidInput(checked, false)) {
        data = oldData;
        curPos = oldPos;
        return;
    }
    // Measured before the text is replaced, so a cursor at the end stays at the end if the
    // validator lengthened the text.
    const bool atEnd = curPos == Length();
    data = checked.substr(0, static_cast<size_t>(maxLen));
    if (atEnd) curPos = Length();
    selStart = selEnd = 0;
}

// Returns true for an editing key even when it changes nothing, such as Backspace at position 0,
// so the event is still consumed.
bool TInputLine::HandleKey(const KeyDownEvent& key) {
    const bool extend = (key.controlKeyState & kbShift) != 0;
    switch (key.keyCode) {
        case kbLeft: MoveTo(curPos - 1, extend); return true;
        case kbRight: MoveTo(curPos + 1, extend); return true;
        case kbHome: MoveTo(0, extend); return true;
        case kbEnd: MoveTo(Length(), extend); return true;
        case kbBack:
            if (selStart < selEnd) {
                DeleteSelection();
            } else if (curPos > 0) {
                data.erase(static_cast<size_t>(--curPos), 1);
            }
            return true;
        case kbDel:
            if (selStart < selEnd) {
                DeleteSelection();
            } else if (curPos < Length()) {
                data.erase(static_cast<size_t>(curPos), 1);
            }
            return true;
        case kbIns: SetState(sfCursorIns, (state & sfCursorIns) == 0); return true;
        case kbCtrlY:
            data.clear();
            MoveTo(0, false);
            return true;
        default: break;
    }
    const uint8_t ch = key.charCode();
    // Keys with a scan code are not text, except the space key. `ch` is unsigned, so characters
    // from 0x80 up are accepted.
    if (ch >= ' ' && ch != 0x7F && (key.scanCode() == 0 || key.keyCode == kbSpace)) {
        InsertChar(static_cast<char>(ch));
        return true;
    }
    return false;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if ((state & sfSelected) == 0) return;
    if (IsClick(event)) {
        // Column 0 is the mark, hence the -1: with firstPos 5, a click in column 3 means position
        // 7. Positions outside the text are clamped by MoveTo.
        auto posAt = [this](const TEvent& e) { return MakeLocal(e.mouse.where).x - 1 + firstPos; };
        MoveTo(posAt(event), false);
        TEvent e = event;
        while (MouseEvent(e, evMouseMove)) {
            MoveTo(posAt(e), true);
            AdjustFirst();
            DrawView();
        }
        AdjustFirst();
        DrawView();
        ClearEvent(event);
    } else if (event.what == evKeyDown && HandleKey(event.keyDown)) {
        AdjustFirst();
        DrawView();
        ClearEvent(event);
    }
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Gaining the selection marks the whole text; losing it clears the mark and scrolls back to
    // the start.
    if (aState & sfSelected) SelectAll(enable);
}

bool TInputLine::Valid(uint16_t command) {
    // Cancelling must work even with a text the validator would refuse.
    if (validator_ == nullptr || command == cmValid || command == cmCancel) return true;
    if (validator_->Validate(data, *this)) return true;
    Select();
    SelectAll(true);  // so that typing replaces the refused text
    return false;
}

// A length byte plus maxLen characters, whatever the current text, so record offsets stay fixed.
// With maxLen 4, "ab" is stored as 2, 'a', 'b', 0, 0.
size_t TInputLine::DataSize() const { return static_cast<size_t>(maxLen) + 1; }

void TInputLine::GetData(uint8_t* record) const {
    record[0] = static_cast<uint8_t>(data.size());
    std::fill(record + 1, record + 1 + maxLen, uint8_t{0});
    std::copy(data.begin(), data.end(), record + 1);
}

void TInputLine::SetData(const uint8_t* record) {
    // A stored length above maxLen is cut, so no more than DataSize() bytes are read. The
    // validator is not asked here.
    const int len = std::min<int>(record[0], maxLen);
    data.assign(reinterpret_cast<const char*>(record + 1), static_cast<size_t>(len));
    SelectAll(true);
}

}  // namespace lorven::tv
