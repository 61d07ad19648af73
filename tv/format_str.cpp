// The placeholder formatter used by message texts.
#include "tv/format_str.h"

#include <cctype>

namespace lorven::tv {

namespace {

// Expands placeholders in one pass over the format, taking arguments strictly in order. FormatStr
// parses the flag, width and letter, ArgText turns the argument into text, and Pad fills it to the
// width. The type held by the argument wins over the letter, so a number under %s or a string
// under %d still prints.
std::string ArgText(char conv, const FormatArg* arg) {
    if (arg == nullptr) return {};
    if (conv == 's') {
        if (auto* s = std::get_if<std::string>(arg)) return *s;
        return std::to_string(std::get<int64_t>(*arg));
    }
    auto* n = std::get_if<int64_t>(arg);
    if (n == nullptr) return std::get<std::string>(*arg);
    if (conv == 'c') return std::string(1, static_cast<char>(*n));
    return std::to_string(*n);
}

// The width is a minimum and longer text is not cut: 42 in width 5 gets three spaces in front, or
// behind with left.
std::string Pad(std::string text, size_t width, bool left) {
    if (text.size() >= width) return text;
    std::string fill(width - text.size(), ' ');
    return left ? text + fill : fill + text;
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const FormatArg> args) {
    if (args.empty()) return std::string(format);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        size_t j = i + 1;
        bool left = format[j] == '-';
        if (left) ++j;
        size_t width = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
            width = width * 10 + static_cast<size_t>(format[j] - '0');
            ++j;
        }
        // The text ended inside a placeholder, as in "50%-5"; the rest is copied as it stands.
        if (j >= format.size()) {
            out += format.substr(i);
            break;
        }
        char conv = format[j];
        if (conv == '%') {
            out += '%';
        } else if (conv == 'd' || conv == 's' || conv == 'c') {
            const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
            // Counts even when arguments have run out; a missing one is empty text, still padded
            // to the width.
            ++next;
            out += Pad(ArgText(conv, arg), width, left);
        } else {
            // An unknown letter keeps its whole placeholder and uses up no argument.
            out += format.substr(i, j - i + 1);
        }
        i = j;
    }
    return out;
}

}  // namespace lorven::tv
