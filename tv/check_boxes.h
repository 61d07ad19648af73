// A cluster of independent on/off items; item k is bit k of the value.
#pragma once

#include "tv/cluster.h"

namespace lorven::tv {

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    bool Mark(int item) const override;
    void Press(int item) override;
};

}  // namespace lorven::tv
