// The base protocol of the language server: messages framed by a
// Content-Length header, a blank line and that many bytes of UTF-8 JSON.
#pragma once

#include <string>

namespace lorven {

enum class FrameResult : unsigned char { message, badHeader, end };

// Reads framed messages from a descriptor, buffered.
class FrameReader {
public:
    explicit FrameReader(int fd) : fd_(fd) {}

    // The next message's body into Body. BadHeader when the header block
    // had no usable Content-Length (what follows it is read as the next
    // header block); End at the end of the input or when it ends inside a
    // message.
    FrameResult Next(std::string& body);

private:
    // Reads one header line (its CR LF taken off) into Line; false at the end.
    bool ReadLine(std::string& line);
    // Makes at least N bytes wait in the buffer; false at the end first.
    bool Fill(size_t n);

    int fd_;
    std::string buffer_;
    size_t start_ = 0;  // the first byte of buffer_ not yet taken
};

// Body framed with its Content-Length header.
std::string Framed(const std::string& body);

}  // namespace lorven
