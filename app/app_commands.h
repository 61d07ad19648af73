// The desktop's own command numbers, from 1001 up, beside the framework's
// standard ones.
#pragma once

#include <cstdint>

namespace lorven {

enum : uint16_t {
    cmOpenSource = 1001,
    cmChangeDirectory = 1002,
    cmTileWindows = 1004,
    cmCascadeWindows = 1005,
    cmOptions = 1006,
    cmFormatSource = 1007,
    cmCopyright = 1008,
    cmCapitalizationRules = 1009,
    cmOmbudsman = 1010,
    cmPunctuation = 1012,
    cmViewManual = 1013,
    cmMakePrintableCopy = 1014,
    cmProductSupport = 1015,
    cmFindFileWindow = 1016,
    cmReplaceOriginal = 1017,
    cmWindowList = 1018,
    cmCloseAll = 1019,
    cmCompare = 1020,
    cmFind = 1021,
    cmFindAgain = 1022,
};

}  // namespace lorven
