// The 49-byte parameter file: version stamp "2.10", the punctuation masks,
// the first five bytes of the capitalization rules and the options.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "support/user_seam.h"

namespace lorven {

inline constexpr char ParameterVersion[4] = {'2', '.', '1', '0'};
inline constexpr int kParameterFileSize = 49;

using ParameterBytes = std::array<uint8_t, kParameterFileSize>;

ParameterBytes PackParameters(const Settings& settings);
// Takes Count bytes of a file image into the records, in file order; a
// wrong stamp leaves them as they are. Returns false on a wrong stamp.
bool UnpackParameters(Settings& settings, const uint8_t* bytes, size_t count);

// A missing file or a wrong stamp leaves the settings silently unchanged.
void LoadParameters(Settings& settings, const std::string& fileName);
// Warns through the seam when the file cannot be created.
void SaveParameters(const Settings& settings, const std::string& fileName, UserSeam& user);

}  // namespace lorven
