// Buffered line reader and writer over POSIX descriptors or memory.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/byte_search.h"

namespace lorven {

namespace {
constexpr size_t kBufferSize = 1 << 17;
constexpr char kCtrlZ = 26;

// The read buffer has this many bytes more than it fills, so the search
// for line ends may look at whole 16-byte blocks.
constexpr size_t kPadding = 16;

}  // namespace

std::string_view LineEndText(LineEnd end) {
    switch (end) {
        case LineEnd::lf: return "\n";
        case LineEnd::cr: return "\r";
        default: return "\r\n";
    }
}

LineReader::LineReader() = default;
LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A directory opens here but holds no lines: it is no text file.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return false;
    }
    OpenDescriptor(fd);
    ownsFd_ = true;
    return true;
}

void LineReader::OpenDescriptor(int fd) {
    Close();
    fd_ = fd;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize + kPadding);
    pos_ = end_ = buffer_.get();
    padded_ = true;
}

void LineReader::OpenMemory(std::string_view bytes) {
    Close();
    pos_ = bytes.data();
    end_ = bytes.data() + bytes.size();
    eof_ = true;
    padded_ = false;
}

void LineReader::Close() {
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ownsFd_ = false;
    eof_ = failed_ = started_ = pendingLf_ = false;
    firstEnd_ = LineEnd::none;
    pos_ = end_ = nullptr;
}

bool LineReader::Fill() {
    if (eof_) return false;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
        if (got > 0) {
            pos_ = buffer_.get();
            end_ = pos_ + got;
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        eof_ = true;
        return false;
    }
}

bool LineReader::AtEnd() {
    if (pos_ == end_ && !Fill()) return started_;
    if (pendingLf_) {
        pendingLf_ = false;
        if (*pos_ == '\n') {
            ++pos_;
            return AtEnd();
        }
    }
    if (*pos_ == kCtrlZ) {
        eof_ = true;
        pos_ = end_;
        return started_;
    }
    return false;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (AtEnd()) return false;
    started_ = true;  // an empty file still gives one empty line
    for (;;) {
        const char* brk = padded_ ? FindFirstOfPadded(pos_, end_, '\r', '\n', kCtrlZ)
                                  : FindFirstOf(pos_, end_, '\r', '\n', kCtrlZ);
        line.append(pos_, static_cast<size_t>(brk - pos_));
        pos_ = brk;
        if (brk != end_) break;
        if (!Fill()) return true;  // last line without an end
    }
    const char c = *pos_;
    if (c == kCtrlZ) {
        eof_ = true;
        pos_ = end_;
        return true;
    }
    ++pos_;
    LineEnd kind = c == '\n' ? LineEnd::lf : LineEnd::cr;
    if (c == '\r') {
        if (pos_ == end_) {
            pendingLf_ = true;  // the LF may start the next chunk
        } else if (*pos_ == '\n') {
            ++pos_;
            kind = LineEnd::crlf;
        }
    }
    if (firstEnd_ == LineEnd::none) {
        firstEnd_ = kind;
        if (pendingLf_ && Fill()) {
            pendingLf_ = false;
            if (*pos_ == '\n') {
                ++pos_;
                firstEnd_ = LineEnd::crlf;
            }
        }
    }
    return true;
}

LineWriter::LineWriter() = default;
LineWriter::~LineWriter() { Close(); }

bool LineWriter::Create(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    OpenDescriptor(fd);
    ownsFd_ = true;
    return true;
}

void LineWriter::OpenDescriptor(int fd) {
    Close();
    fd_ = fd;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
}

void LineWriter::OpenMemory(std::string* out) {
    Close();
    memory_ = out;
}

void LineWriter::Flush() {
    const char* p = buffer_.get();
    size_t left = used_;
    while (left > 0 && !failed_) {
        const ssize_t put = ::write(fd_, p, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            failed_ = true;
            break;
        }
        p += put;
        left -= static_cast<size_t>(put);
    }
    used_ = 0;
}

void LineWriter::Put(const char* data, size_t size) {
    if (memory_) {
        memory_->append(data, size);
        return;
    }
    if (fd_ < 0) return;
    if (used_ + size > kBufferSize) {
        Flush();
        if (size > kBufferSize) {
            // A line longer than the buffer goes out in buffer-sized pieces.
            while (size > 0) {
                const size_t piece = size < kBufferSize ? size : kBufferSize;
                std::memcpy(buffer_.get(), data, piece);
                used_ = piece;
                Flush();
                data += piece;
                size -= piece;
            }
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
}

void LineWriter::WriteLine(std::string_view line, size_t blanks) {
    const bool shortEnd = eol_.size() == 1 || eol_.size() == 2;
    if (shortEnd && !memory_ && fd_ >= 0 && used_ + blanks + line.size() + eol_.size() <= kBufferSize) {
        char* out = buffer_.get() + used_;
        std::memset(out, ' ', blanks);
        out += blanks;
        std::memcpy(out, line.data(), line.size());
        out += line.size();
        out[0] = eol_[0];  // line ends are one or two characters
        if (eol_.size() == 2) out[1] = eol_[1];
        out += eol_.size();
        used_ = static_cast<size_t>(out - buffer_.get());
        return;
    }
    static const std::string kBlanks(64, ' ');
    for (size_t left = blanks; left > 0;) {
        const size_t piece = left < kBlanks.size() ? left : kBlanks.size();
        Put(kBlanks.data(), piece);
        left -= piece;
    }
    Put(line.data(), line.size());
    Put(eol_.data(), eol_.size());
}

bool LineWriter::Close() {
    if (fd_ >= 0) {
        Flush();
        if (ownsFd_ && ::close(fd_) != 0) failed_ = true;
    }
    const bool ok = !failed_;
    fd_ = -1;
    ownsFd_ = false;
    memory_ = nullptr;
    failed_ = false;
    used_ = 0;
    return ok;
}

}  // namespace lorven
