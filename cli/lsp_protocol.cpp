// Reads and writes the framing of the language server's messages.
#include "cli/lsp_protocol.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "support/string_utils.h"

namespace lorven {

namespace {
// A larger Content-Length is taken for a bad header rather than be
// allocated: no editor sends a document of a gigabyte.
constexpr size_t kMaxBody = size_t{1} << 30;
constexpr size_t kMaxHeaderLine = 4096;
constexpr size_t kReadChunk = 65536;

// The value of a "Content-Length: N" line; nullopt for another header.
std::optional<size_t> ContentLength(std::string_view line, bool& bad) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        bad = true;
        return std::nullopt;
    }
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    std::string lowered(name);
    StrLower(lowered);
    if (lowered != "content-length") return std::nullopt;
    size_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty() || n > kMaxBody) {
        bad = true;
        return std::nullopt;
    }
    return n;
}
}  // namespace

bool FrameReader::Fill(size_t n) {
    while (buffer_.size() - start_ < n) {
        char chunk[kReadChunk];
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

bool FrameReader::ReadLine(std::string& line) {
    size_t searched = start_;
    for (;;) {
        const size_t lf = buffer_.find('\n', searched);
        if (lf != std::string::npos) {
            line.assign(buffer_, start_, lf - start_);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            start_ = lf + 1;
            return true;
        }
        searched = buffer_.size();
        // An endless header line is cut into pieces, each a bad header.
        if (buffer_.size() - start_ > kMaxHeaderLine) {
            line.assign(buffer_, start_, kMaxHeaderLine);
            start_ += kMaxHeaderLine;
            return true;
        }
        if (!Fill(buffer_.size() - start_ + 1)) return false;
    }
}

FrameResult FrameReader::Next(std::string& body) {
    buffer_.erase(0, start_);  // what earlier messages took
    start_ = 0;
    std::string line;
    std::optional<size_t> length;
    bool bad = false;
    bool any = false;
    for (;;) {
        if (!ReadLine(line)) return FrameResult::end;
        if (line.empty()) {
            if (any) break;
            continue;  // blank lines between messages are skipped
        }
        any = true;
        if (auto n = ContentLength(line, bad)) length = n;
    }
    if (bad || !length) return FrameResult::badHeader;
    if (!Fill(*length)) return FrameResult::end;
    body.assign(buffer_, start_, *length);
    start_ += *length;
    return FrameResult::message;
}

std::string Framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace lorven
