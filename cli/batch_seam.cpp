// The batch formatter's fixed answering policy and its message texts.
#include "cli/batch_seam.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/byte_search.h"
#include "platform/file_services.h"
#include "support/commands.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

constexpr uint16_t kTypeMask = 0x00FF;
constexpr size_t kStreamPiece = 1 << 16;
// The run's error questions end by asking whether to go on; the batch
// formatter always goes on, so the warning leaves the question out.
constexpr std::string_view kQuestionTail = " Continue processing?";

std::string_view WithoutQuestion(std::string_view text) {
    if (text.ends_with(kQuestionTail)) text.remove_suffix(kQuestionTail.size());
    return text;
}

// Length of the well-formed UTF-8 sequence at P (lead byte >= 0x80), 0 when
// there is none.
size_t Utf8Length(std::string_view s, size_t p) {
    const auto lead = static_cast<unsigned char>(s[p]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || p + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(s[p + i]) & 0xC0) != 0x80) return 0;
    return length;
}

// Messages may quote the offending byte of a source line or an odd file
// name; no control byte (nor a stray high byte, which some terminals take
// as one) may reach the terminal.
void AppendPrintable(std::string& out, std::string_view text) {
    for (size_t p = 0; p < text.size();) {
        const auto c = static_cast<unsigned char>(text[p]);
        const size_t plain =
            static_cast<size_t>(FindNonPrintable(text.data() + p, text.data() + text.size()) - text.data());
        if (plain > p) {
            out.append(text, p, plain - p);
            p = plain;
        } else if (const size_t length = c >= 0x80 ? Utf8Length(text, p) : 0) {
            out.append(text, p, length);
            p += length;
        } else {
            out += '?';
            ++p;
        }
    }
}

}  // namespace

BatchSeam::BatchSeam(std::string label) : errorHead_("lorvenfmt: ") {
    AppendPrintable(warningHead_, label);
    errorHead_ += warningHead_;
}

uint16_t BatchSeam::MessageBox(std::string_view text, uint16_t options) {
    if ((options & mfYesButton) != 0) {
        if ((options & kTypeMask) == mfError) AddMessage(warningHead_, true, WithoutQuestion(text));
        return cmYes;
    }
    ReportError(text);
    return cmOK;
}

uint16_t BatchSeam::InputBox(const std::string&, const std::string&, std::string&, int) {
    return cmOK;
}

void BatchSeam::ReportError(std::string_view text) {
    refused_ = true;
    AddMessage(errorHead_, false, text);
}

char* BatchSeam::Room(size_t n) {
    if (capacity_ - size_ < n + 16) {
        const size_t capacity = std::max(2 * capacity_, size_ + n + 16 + 4096);
        auto grown = std::make_unique<char[]>(capacity);
        if (size_ != 0) std::memcpy(grown.get(), messages_.get(), size_);
        messages_ = std::move(grown);
        capacity_ = capacity;
    }
    return messages_.get() + size_;
}

// HEAD[:LINE]: TEXT, written in place; the text is checked where it was
// copied to, and redone byte by byte in the rare case that it holds a
// byte that must not reach the terminal.
void BatchSeam::AddMessage(const std::string& head, bool withLine, std::string_view text) {
    char* out = Room(head.size() + 24 + text.size() + 1);
    std::memcpy(out, head.data(), head.size());
    out += head.size();
    if (withLine) {
        *out++ = ':';
        out = WriteDecimal(out, lineNo_);
    }
    *out++ = ':';
    *out++ = ' ';
    char* const textAt = out;
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    if (FindNonPrintablePadded(textAt, out) != out) {
        std::string printable;
        AppendPrintable(printable, text);
        size_ = static_cast<size_t>(textAt - messages_.get());
        out = Room(printable.size() + 1);
        std::memcpy(out, printable.data(), printable.size());
        out += printable.size();
    }
    *out++ = '\n';
    size_ = static_cast<size_t>(out - messages_.get());
    if (streamFd_ >= 0 && size_ >= kStreamPiece) Flush();
}

bool BatchSeam::Flush() {
    if (streamFd_ < 0) return true;
    const bool ok = WriteAll(streamFd_, Messages());
    size_ = 0;
    return ok;
}

}  // namespace lorven
