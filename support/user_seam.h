// The one seam between a format run and the person (or policy) answering
// it: every question, error, confirm dialog and progress update passes here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lorven {

class UserSeam {
public:
    virtual ~UserSeam() = default;
    // Shows Text with the mf* Options; returns cmYes, cmNo, cmOK or cmCancel.
    virtual uint16_t MessageBox(std::string_view text, uint16_t options) = 0;
    // Asks for Answer (in and out, at most Limit characters); returns cmOK or
    // cmCancel. Answer is left unchanged on cmCancel.
    virtual uint16_t InputBox(const std::string& title, const std::string& labelText,
                              std::string& answer, int limit) = 0;
    // The number of the source line just read.
    virtual void ShowProgressLine(int32_t lineNo) = 0;
};

}  // namespace lorven
