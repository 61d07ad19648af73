// Text files read and written by lines. One reader serves every text file
// of the program: a line ends at CR, CR LF or a lone LF, a Ctrl-Z that ends
// the file ends the text, and a line end at the very end of the file
// starts no further line (an empty file is one empty line). Bytes that no
// text file holds (a NUL, text after a Ctrl-Z, a UTF-16 mark) stop the
// reading: such a file is refused, never half read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/user_seam.h"

namespace lorven {

enum class LineEnd : unsigned char { none, crlf, cr, lf };

// The mode and owner of the file a new one is made from (a formatted copy,
// a backup or a replaced source takes them from its source).
struct FileOrigin {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// A UTF-8 byte-order mark: read as text, unlike a UTF-16 one.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Why a file is not read as text.
enum class TextProblem : unsigned char { none, notRegular, nulByte, textAfterCtrlZ, utf16Mark };

class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file for reading; false (with errno set) when it cannot be
    // opened, and also when it is no regular file (a directory, device,
    // FIFO or socket: Problem() says so; a FIFO is never waited on).
    bool Open(const std::string& path);
    // Reads from an open descriptor that the reader does not own (stdin).
    void OpenDescriptor(int fd);
    // Reads from bytes held by the caller, which must outlive the reader.
    void OpenMemory(std::string_view bytes);
    void Close();
    // True when Rewind can go back: bytes in memory, or a descriptor that
    // can seek (a file; not a pipe or a terminal).
    bool CanRewind() const { return inMemory_ || start_ >= 0; }
    // Puts the reader back before its first line, as it was when opened,
    // so that a source can be read twice; false when it cannot (and
    // Failed() when a seek failed where CanRewind promised one).
    bool Rewind();

    // Reads the next line without its end into Line; false when none is left.
    bool ReadLine(std::string& line);
    // The same, and End tells the line's own end (none for a last line
    // without one, or one ended by a Ctrl-Z).
    bool ReadLine(std::string& line, LineEnd& end);
    // True when no further line follows the last one read.
    bool AtEnd();
    // The end of the first line read (none while it had none).
    LineEnd FirstLineEnd() const { return firstEnd_; }
    // The mode and owner of the file Open opened, as it found them.
    const FileOrigin& Origin() const { return origin_; }
    // True when a read from the file failed.
    bool Failed() const { return failed_; }
    // Set when the reading stopped at bytes that no text file holds, or
    // Open refused a file that is not regular.
    TextProblem Problem() const { return problem_; }
    // The line the problem was found in (1-based).
    int64_t ProblemLine() const { return problemLine_; }

private:
    // Both ReadLines: the plain one keeps no line end past the first.
    template <bool kWithEnd>
    bool ReadLineImpl(std::string& line, LineEnd& end);
    // The plain ReadLine past its short path, kept out of it so that the
    // short path saves and restores few registers.
    [[gnu::noinline]] bool ReadLineLong(std::string& line);
    // Makes Line the Size bytes at From: the short path's longer line,
    // kept out of it so that the short path keeps nothing across a call.
    [[gnu::noinline]] static bool ReplaceLine(std::string& line, const char* from, size_t size);
    bool Fill();
    bool Refuse(TextProblem problem, int64_t line);
    bool OnlyCtrlZLeft();
    int fd_ = -1;
    bool ownsFd_ = false;
    bool eof_ = false;  // no more bytes will come
    bool failed_ = false;
    bool started_ = false;      // at least one line was read
    bool pendingLf_ = false;    // a CR ended the last chunk: skip a leading LF
    bool padded_ = false;       // the buffer is readable past end_
    bool markChecked_ = false;  // the first bytes were looked at for a UTF-16 mark
    bool inMemory_ = false;     // reading memory_, not a descriptor
    // The plain ReadLine may take its short path: the buffer is padded, no
    // LF is pending, nothing was refused and the first line's end is known.
    // Settled where one of these changes (the long path, a refusal, a new
    // source), not asked for each line.
    bool quick_ = false;
    LineEnd firstEnd_ = LineEnd::none;
    TextProblem problem_ = TextProblem::none;
    FileOrigin origin_;
    int64_t lines_ = 0;
    int64_t problemLine_ = 0;
    off_t start_ = -1;  // where the descriptor's reading began; -1: it cannot seek
    std::string_view memory_;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
};

class LineWriter {
public:
    LineWriter();
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Writes to an open descriptor that the writer does not own (stdout).
    void OpenDescriptor(int fd);
    // Appends to a string held by the caller.
    void OpenMemory(std::string* out);
    // Writes out what is buffered; false when any write failed.
    bool Flush();
    // Flushes and closes; false when any write failed.
    bool Close();

    void SetLineEnd(std::string_view eol) {
        eol_ = eol;
        SetRoom();
    }
    // Writes Blanks blanks, then Line, then the line end. A first line that
    // would begin the file with a UTF-16 mark gets one blank.
    void WriteLine(std::string_view line, size_t blanks = 0);
    // Writes bytes as they are, with no line end.
    void WriteRaw(std::string_view bytes) {
        started_ = started_ || !bytes.empty();
        SetRoom();
        Put(bytes.data(), bytes.size());
    }
    bool Failed() const { return failed_; }

private:
    void Put(const char* data, size_t size);
    // Sets room_ from the writer's state.
    void SetRoom();
    // WriteLine piece by piece: the first line, to memory, or past the
    // buffer's room.
    [[gnu::noinline]] void PutLine(std::string_view line, size_t blanks);
    void WriteBuffer();
    int fd_ = -1;
    bool ownsFd_ = false;
    bool failed_ = false;
    std::string* memory_ = nullptr;
    bool started_ = false;  // a line was written since the writer was opened
    std::string eol_ = "\r\n";
    // The line end of one or two characters, for WriteLine's one store.
    char shortEol_[2] = {'\r', '\n'};
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    // WriteLine puts a line in the buffer itself when the buffer stays
    // below this with its blanks and text: the buffer's size less the line
    // end once a line was written to a descriptor with a line end of one
    // or two characters, else 0, which sends every line the long way. One
    // test a line stands for all these.
    size_t room_ = 0;
};

std::string_view LineEndText(LineEnd end);

// A quick look at a whole file for what could stop the line reader: true
// when it holds no NUL and no Ctrl-Z and begins with no UTF-16 mark. A
// file that fails it may still read whole (a Ctrl-Z at its very end):
// the reader tells.
bool SurelyText(const std::string& path);

// The notice for a file the reader refused.
Notice TextProblemNotice(const std::string& name, TextProblem problem, int64_t line);

}  // namespace lorven
