// A one-line text editor with a maximum length, horizontal scrolling with
// arrow marks, selection, and an optional validator; its data is one
// length byte followed by maxLen characters.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tv/validator.h"
#include "tv/view.h"

namespace lorven::tv {

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen, std::unique_ptr<TValidator> aValidator = nullptr);

    std::string data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

    void SetValidator(std::unique_ptr<TValidator> aValidator);
    void SelectAll(bool enable);
    // Replaces the text (cut to maxLen), all of it selected or none.
    void SetText(std::string_view text, bool selected);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    TPalette GetPalette() const override;
    size_t DataSize() const override;
    void GetData(uint8_t* record) const override;
    void SetData(const uint8_t* record) override;

private:
    bool HandleKey(const KeyDownEvent& key);
    void InsertChar(char c);
    void DeleteSelection();
    void MoveTo(int pos, bool extend);
    void AdjustFirst();
    int Length() const { return static_cast<int>(data.size()); }

    std::unique_ptr<TValidator> validator_;
    int anchor_ = 0;
};

}  // namespace lorven::tv
