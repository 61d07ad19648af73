// A column-arranged group of marked items (check boxes, radio buttons):
// arrows move between items, Space or a click presses one, its hot key
// selects and presses it; the data is one 16-bit value.
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace lorven::tv {

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> aStrings);

    uint32_t value = 0;
    int sel = 0;
    std::vector<std::string> strings;

    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;
    virtual void MovedTo(int item);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    size_t DataSize() const override;
    void GetData(uint8_t* record) const override;
    void SetData(const uint8_t* record) override;

protected:
    // Draws each item as `icon` with its mark character at position 2.
    void DrawBox(const char* icon, uint8_t marker);

private:
    int Count() const { return static_cast<int>(strings.size()); }
    int ColumnX(int column) const;
    int ItemAt(TPoint local) const;
    void MoveSel(int to);
};

}  // namespace lorven::tv
