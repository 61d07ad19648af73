// Buffered line reader and writer over POSIX descriptors or memory.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/byte_search.h"

namespace lorven {

namespace {
constexpr size_t kBufferSize = 1 << 17;
constexpr char kCtrlZ = 26;

bool HasUtf16Mark(const char* p, const char* end) {
    if (end - p < 2) return false;
    const auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
    return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

// The buffers have this many bytes more than they fill, so the search for
// line ends may look at whole 16-byte blocks and the writer may store them.
constexpr size_t kPadding = 16;

// Copies Size bytes from From to To with no call, reading no byte outside
// [From, From + Size): the lines written come from strings with no
// padding promised. Whole blocks, the last one ending at the last byte;
// a shorter text in two pieces that may overlap.
inline void CopyExact(char* to, const char* from, size_t size) {
    const auto copy = [&](size_t at, auto piece) {
        std::memcpy(&piece, from + at, sizeof piece);
        std::memcpy(to + at, &piece, sizeof piece);
    };
    if (size >= 16) {
#if defined(__SSE2__)
        const auto block = [&](size_t at) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
        };
        for (size_t at = 0; at + 16 < size; at += 16) block(at);
        block(size - 16);
#else
        std::memcpy(to, from, size);
#endif
    } else if (size >= 8) {
        copy(0, uint64_t{});
        copy(size - 8, uint64_t{});
    } else if (size >= 4) {
        copy(0, uint32_t{});
        copy(size - 4, uint32_t{});
    } else if (size != 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

// Buffers are kept by the thread that used them for the next reader or
// writer: a batch opens thousands of files, and handing 128 KiB back to
// the system after each one costs a page fault per page on the next.
using BufferPool = std::vector<std::unique_ptr<char[]>>;
thread_local BufferPool readBuffers;
thread_local BufferPool writeBuffers;
constexpr size_t kKeptBuffers = 4;

std::unique_ptr<char[]> TakeBuffer(BufferPool& pool, size_t size) {
    if (pool.empty()) return std::make_unique_for_overwrite<char[]>(size);
    std::unique_ptr<char[]> buffer = std::move(pool.back());
    pool.pop_back();
    return buffer;
}

void KeepBuffer(BufferPool& pool, std::unique_ptr<char[]> buffer) {
    if (buffer && pool.size() < kKeptBuffers) pool.push_back(std::move(buffer));
}

}  // namespace

std::string_view LineEndText(LineEnd end) {
    switch (end) {
        case LineEnd::lf: return "\n";
        case LineEnd::cr: return "\r";
        default: return "\r\n";
    }
}

LineReader::LineReader() = default;
LineReader::~LineReader() {
    Close();
    KeepBuffer(readBuffers, std::move(buffer_));
}

bool LineReader::Open(const std::string& path) {
    Close();
    // O_NONBLOCK: a FIFO is refused below, never waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        // A socket cannot be opened at all; it is there all the same.
        const int error = errno;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) problem_ = TextProblem::notRegular;
        errno = error;
        return false;
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        // errno tells only of a failed fstat; after a good one it is stale.
        const int error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        problem_ = TextProblem::notRegular;
        errno = error;
        return false;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file.
    OpenDescriptor(fd);
    ownsFd_ = true;
    origin_ = {st.st_mode & 07777, st.st_uid, st.st_gid};
    return true;
}

void LineReader::OpenDescriptor(int fd) {
    Close();
    fd_ = fd;
    start_ = ::lseek(fd, 0, SEEK_CUR);
    if (!buffer_) buffer_ = TakeBuffer(readBuffers, kBufferSize + kPadding);
    pos_ = end_ = buffer_.get();
    padded_ = true;
}

void LineReader::OpenMemory(std::string_view bytes) {
    Close();
    inMemory_ = true;
    memory_ = bytes;
    pos_ = bytes.data();
    end_ = bytes.data() + bytes.size();
    eof_ = true;
    padded_ = false;
    markChecked_ = true;
    if (HasUtf16Mark(pos_, end_)) Refuse(TextProblem::utf16Mark, 1);
}

void LineReader::Close() {
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ownsFd_ = false;
    eof_ = failed_ = started_ = pendingLf_ = markChecked_ = inMemory_ = quick_ = false;
    start_ = -1;
    firstEnd_ = LineEnd::none;
    problem_ = TextProblem::none;
    lines_ = problemLine_ = 0;
    pos_ = end_ = nullptr;
}

bool LineReader::Rewind() {
    if (inMemory_) {
        OpenMemory(memory_);
        return true;
    }
    if (start_ < 0) return false;
    // A file that cannot seek back after it did is a failed read.
    if (::lseek(fd_, start_, SEEK_SET) < 0) {
        failed_ = true;
        return false;
    }
    // Opened again on the same descriptor, which stays the reader's own
    // when it was; the mode and owner found by Open stay too.
    const bool owns = ownsFd_;
    ownsFd_ = false;
    OpenDescriptor(fd_);
    ownsFd_ = owns;
    return true;
}

bool LineReader::Refuse(TextProblem problem, int64_t line) {
    problem_ = problem;
    quick_ = false;
    problemLine_ = line;
    eof_ = true;
    pos_ = end_;
    return false;
}

// At a Ctrl-Z: true when nothing but more Ctrl-Z bytes follow it, as old
// editors padded files; any other byte there is text the reader would lose.
bool LineReader::OnlyCtrlZLeft() {
    do {
        for (; pos_ != end_; ++pos_)
            if (*pos_ != kCtrlZ) return false;
    } while (Fill());
    return !failed_;
}

bool LineReader::Fill() {
    if (eof_) return false;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
        if (got > 0) {
            pos_ = buffer_.get();
            end_ = pos_ + got;
            if (!markChecked_) {
                markChecked_ = true;
                if (HasUtf16Mark(pos_, end_)) return Refuse(TextProblem::utf16Mark, 1);
            }
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        eof_ = true;
        return false;
    }
}

bool LineReader::AtEnd() {
    if (problem_ != TextProblem::none) return true;
    if (pos_ == end_ && !Fill()) return started_ || problem_ != TextProblem::none;
    if (pendingLf_) {
        pendingLf_ = false;
        if (*pos_ == '\n') {
            ++pos_;
            return AtEnd();
        }
    }
    if (*pos_ == kCtrlZ) {
        if (!OnlyCtrlZLeft()) {
            Refuse(TextProblem::textAfterCtrlZ, lines_ + 1);
            return true;
        }
        eof_ = true;
        pos_ = end_;
        return started_;
    }
    return false;
}

bool LineReader::ReadLine(std::string& line) {
    // Most lines after the first end in an LF, a CR LF or a CR within the
    // buffer (a CR before the buffer's end): those are taken here, with
    // none of the questions at a buffer's end, a Ctrl-Z, a NUL or a first
    // line. Anything else, the search included, is left to ReadLineImpl.
    // At the buffer's end the padded search finds nothing, so that needs
    // no test of its own either.
    if (quick_) {
        const char* from = pos_;
        // A Ctrl-Z, a NUL or a byte merely like them is left to the long path.
        const char* brk = FindLineBreakPadded(from, end_);
        const char* next = brk + 1;
        const bool lf = brk < end_ && *brk == '\n';
        const bool cr = brk < end_ && *brk == '\r' && next != end_;
        if (lf || cr) {
            if (cr && *next == '\n') ++next;
            // The reader is done with before the copy, so that the copy's
            // call, where it makes one, is the function's last step and
            // nothing needs keeping across it.
            pos_ = next;
            ++lines_;
            const size_t size = static_cast<size_t>(brk - from);
            // A line no longer than the one it replaces, about every second
            // one, goes in over it with no call: sixteen bytes a store
            // where the string has room for the last store past the line
            // (the buffer has that room to be read). The length is set
            // first, and the end mark the stores went over put back.
            if (size <= line.size()) {
                line.erase(size);
                char* to = line.data();
#if defined(__SSE2__)
                if (size + 15 <= line.capacity()) {
                    for (size_t i = 0; i < size; i += 16)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
                    to[size] = '\0';
                    return true;
                }
#endif
                std::memcpy(to, from, size);
                return true;
            }
            return ReplaceLine(line, from, size);
        }
    }
    return ReadLineLong(line);
}

bool LineReader::ReplaceLine(std::string& line, const char* from, size_t size) {
    line.clear();
    line.append(from, size);
    return true;
}

bool LineReader::ReadLineLong(std::string& line) {
    LineEnd unused;
    return ReadLineImpl<false>(line, unused);
}

bool LineReader::ReadLine(std::string& line, LineEnd& end) { return ReadLineImpl<true>(line, end); }

template <bool kWithEnd>
bool LineReader::ReadLineImpl(std::string& line, LineEnd& end) {
    if constexpr (kWithEnd) end = LineEnd::none;
    line.clear();
    // Most lines start on a byte of text in the buffer: AtEnd's questions
    // are asked only where one of them may be yes.
    const bool plain = pos_ != end_ && !pendingLf_ && *pos_ != kCtrlZ && problem_ == TextProblem::none;
    if (!plain && AtEnd()) return false;
    started_ = true;  // an empty file still gives one empty line
    ++lines_;
    for (;;) {
        const char* brk = padded_ ? FindFirstOfPadded(pos_, end_, '\r', '\n', kCtrlZ, '\0')
                                  : FindFirstOf(pos_, end_, '\r', '\n', kCtrlZ, '\0');
        line.append(pos_, static_cast<size_t>(brk - pos_));
        pos_ = brk;
        if (brk != end_) break;
        if (!Fill()) return true;  // last line without an end
    }
    const char c = *pos_;
    if (c == '\0') return Refuse(TextProblem::nulByte, lines_);
    if (c == kCtrlZ) {
        if (!OnlyCtrlZLeft()) return Refuse(TextProblem::textAfterCtrlZ, lines_);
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
    // A CR that ended the chunk: the next one tells whether an LF follows.
    // Only the first line's end, and every line's for the caller that asks,
    // is settled at once.
    if (kWithEnd || firstEnd_ == LineEnd::none) {
        if (pendingLf_ && Fill()) {
            pendingLf_ = false;
            if (*pos_ == '\n') {
                ++pos_;
                kind = LineEnd::crlf;
            }
        }
        if (firstEnd_ == LineEnd::none) firstEnd_ = kind;
        if constexpr (kWithEnd) end = kind;
    }
    quick_ = padded_ && !pendingLf_ && problem_ == TextProblem::none && firstEnd_ != LineEnd::none;
    return true;
}

namespace {
// True when [P, End) holds a NUL or a Ctrl-Z. The buffer is padded as the
// searches of byte_search.h want. Every byte of a file passes here before
// its run: four blocks share one test of the bytes found.
bool HoldsNulOrCtrlZ(const char* p, const char* end) {
#if defined(__SSE2__)
    const auto hits = [](const char* at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_cmpeq_epi8(block, _mm_setzero_si128()), _mm_cmpeq_epi8(block, _mm_set1_epi8(kCtrlZ)));
    };
    for (; end - p >= 64; p += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(hits(p), hits(p + 16)), _mm_or_si128(hits(p + 32), hits(p + 48)));
        if (_mm_movemask_epi8(any) != 0) return true;
    }
#endif
    return FindFirstOfPadded(p, end, '\0', kCtrlZ, kCtrlZ) != end;
}
}  // namespace

bool SurelyText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::unique_ptr<char[]> buffer = TakeBuffer(readBuffers, kBufferSize + kPadding);
    bool text = true, first = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), kBufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            text = text && got == 0;
            break;
        }
        const char* end = buffer.get() + got;
        if ((first && HasUtf16Mark(buffer.get(), end)) || HoldsNulOrCtrlZ(buffer.get(), end)) {
            text = false;
            break;
        }
        first = false;
    }
    ::close(fd);
    KeepBuffer(readBuffers, std::move(buffer));
    return text;
}

Notice TextProblemNotice(const std::string& name, TextProblem problem, int64_t line) {
    switch (problem) {
        case TextProblem::nulByte: return {RunNotice::NulByte, name, line};
        case TextProblem::textAfterCtrlZ: return {RunNotice::TextAfterCtrlZ, name, line};
        case TextProblem::utf16Mark: return {RunNotice::Utf16Mark, name, line};
        default: return {RunNotice::NotRegularFile, name, line};
    }
}

LineWriter::LineWriter() = default;
LineWriter::~LineWriter() {
    Close();
    KeepBuffer(writeBuffers, std::move(buffer_));
}

void LineWriter::OpenDescriptor(int fd) {
    Close();
    fd_ = fd;
    if (!buffer_) buffer_ = TakeBuffer(writeBuffers, kBufferSize + kPadding);
}

void LineWriter::OpenMemory(std::string* out) {
    Close();
    memory_ = out;
    started_ = !out->empty();
}

void LineWriter::SetRoom() {
    const bool shortEnd = eol_.size() == 1 || eol_.size() == 2;
    room_ = started_ && shortEnd && !memory_ && fd_ >= 0 ? kBufferSize - eol_.size() : 0;
    if (shortEnd) std::memcpy(shortEol_, eol_.data(), eol_.size());
}

void LineWriter::WriteBuffer() {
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

bool LineWriter::Flush() {
    if (fd_ >= 0) WriteBuffer();
    return !failed_;
}

void LineWriter::Put(const char* data, size_t size) {
    if (memory_) {
        memory_->append(data, size);
        return;
    }
    if (fd_ < 0) return;
    if (used_ + size > kBufferSize) {
        WriteBuffer();
        if (size > kBufferSize) {
            // A line longer than the buffer goes out in buffer-sized pieces.
            while (size > 0) {
                const size_t piece = size < kBufferSize ? size : kBufferSize;
                std::memcpy(buffer_.get(), data, piece);
                used_ = piece;
                WriteBuffer();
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
    // At room_ itself too: a room_ of 0 must stop even an empty line.
    if (used_ + blanks + line.size() >= room_) [[unlikely]] {
        PutLine(line, blanks);
        return;
    }
    char* out = buffer_.get() + used_;
#if defined(__SSE2__)
    // Indentation goes in sixteen blanks a store, with no call: the buffer
    // has room past its end for the last store, and the text overwrites
    // what that store put past the blanks.
    for (size_t i = 0; i < blanks; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_set1_epi8(' '));
#else
    std::memset(out, ' ', blanks);
#endif
    out += blanks;
    CopyExact(out, line.data(), line.size());
    out += line.size();
    // A line end of one character puts a byte past it too, which the next
    // line overwrites: the room test counted the line end's own size.
    std::memcpy(out, shortEol_, 2);
    out += eol_.size();
    used_ = static_cast<size_t>(out - buffer_.get());
}

// Kept out of WriteLine, so that the line that fits the buffer, nearly
// every one, is written by a small function with little to save and restore.
void LineWriter::PutLine(std::string_view line, size_t blanks) {
    // A text file never begins with a UTF-16 mark: the program's own reader
    // would refuse it. Such a first line gets one blank in front.
    if (!started_) {
        started_ = true;
        SetRoom();
        if (blanks == 0 && HasUtf16Mark(line.data(), line.data() + line.size())) blanks = 1;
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
        WriteBuffer();
        if (ownsFd_ && ::close(fd_) != 0) failed_ = true;
    }
    const bool ok = !failed_;
    fd_ = -1;
    ownsFd_ = false;
    memory_ = nullptr;
    failed_ = false;
    used_ = 0;
    started_ = false;
    room_ = 0;
    return ok;
}

}  // namespace lorven
