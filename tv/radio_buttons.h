// A cluster of which exactly one item is chosen; the value is its index.
#pragma once

#include "tv/cluster.h"

namespace lorven::tv {

class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, std::vector<std::string> aStrings);

    bool Mark(int item) const override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void Draw() override;
    void SetData(const uint8_t* record) override;
};

}  // namespace lorven::tv
