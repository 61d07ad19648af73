// Replacement of the bytes and characters that could act on a terminal.
#include "support/printable_text.h"

namespace lorven {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point of the well-formed UTF-8 sequence at P and its length;
// length 0 when the bytes there are not one. The second byte's range rules
// out overlong forms (E0, F0), surrogates (ED) and code points above
// U+10FFFF (F4); C0, C1 and F5..FF never lead.
struct Utf8Char {
    char32_t code = 0;
    size_t length = 0;
};

Utf8Char DecodeUtf8(std::string_view s, size_t p) {
    const auto lead = static_cast<unsigned char>(s[p]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (length == 0 || s.size() - p < length) return {};
    const auto second = static_cast<unsigned char>(s[p + 1]);
    if (second < low || second > high) return {};
    char32_t code = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[p + i]);
        if (!IsContinuation(c)) return {};
        code = (code << 6) | (c & 0x3F);
    }
    return {code, length};
}

// Characters beyond ASCII that still steer a terminal or the text's layout:
// the C1 controls, the bidirectional embeddings and overrides
// (U+202A..U+202E) and isolates (U+2066..U+2069), and, as a message must
// not break into lines, the line and paragraph separators (U+2028, U+2029).
bool IsControlCharacter(char32_t code) {
    return code < 0xA0 || (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// A tab only moves the cursor on; it stays, so that source lines shown in
// a diff keep their indentation.
bool IsPrintableAscii(unsigned char c) { return (c >= 0x20 && c < 0x7F) || c == '\t'; }

}  // namespace

void AppendReplacingUnprintable(std::string& out, std::string_view text) {
    for (size_t p = 0; p < text.size();) {
        const auto c = static_cast<unsigned char>(text[p]);
        if (c < 0x80) {
            out += IsPrintableAscii(c) ? static_cast<char>(c) : '?';
            ++p;
            continue;
        }
        const Utf8Char decoded = DecodeUtf8(text, p);
        if (decoded.length == 0) {
            out += '?';
            ++p;
        } else {
            if (IsControlCharacter(decoded.code)) out += '?';
            else out.append(text, p, decoded.length);
            p += decoded.length;
        }
    }
}

std::string ReplaceUnprintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendReplacingUnprintable(out, text);
    return out;
}

std::string ReplaceUnprintableKeepingLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t start = 0; start < text.size();) {
        const size_t feed = text.find('\n', start);
        const size_t end = feed == std::string_view::npos ? text.size() : feed;
        AppendReplacingUnprintable(out, text.substr(start, end - start));
        if (feed != std::string_view::npos) out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace lorven
