// Filling "%d" and "%s" placeholders of a message text with arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lorven::tv {

using FormatArg = std::variant<int64_t, std::string>;

// %d takes a number, %s a string, %c a number as one character, %% is a
// percent sign; an optional '-' and width pad the field. With no arguments
// the text is returned exactly as given. Missing arguments print nothing.
std::string FormatStr(std::string_view format, std::span<const FormatArg> args);

}  // namespace lorven::tv
