// Text files read and written by lines. One reader serves every text file
// of the program: a line ends at CR, CR LF or a lone LF, Ctrl-Z ends the
// file, and a line end at the very end of the file starts no further line
// (an empty file is one empty line).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lorven {

enum class LineEnd : unsigned char { none, crlf, cr, lf };

class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file for reading; false (with errno set) when it cannot be
    // opened or is a directory.
    bool Open(const std::string& path);
    // Reads from an open descriptor that the reader does not own (stdin).
    void OpenDescriptor(int fd);
    // Reads from bytes held by the caller, which must outlive the reader.
    void OpenMemory(std::string_view bytes);
    void Close();

    // Reads the next line without its end into Line; false when none is left.
    bool ReadLine(std::string& line);
    // True when no further line follows the last one read.
    bool AtEnd();
    // The end of the first line read (none while it had none).
    LineEnd FirstLineEnd() const { return firstEnd_; }
    // True when a read from the file failed.
    bool Failed() const { return failed_; }

private:
    bool Fill();
    int fd_ = -1;
    bool ownsFd_ = false;
    bool eof_ = false;       // no more bytes will come
    bool failed_ = false;
    bool started_ = false;   // at least one line was read
    bool pendingLf_ = false; // a CR ended the last chunk: skip a leading LF
    bool padded_ = false;    // the buffer is readable past end_
    LineEnd firstEnd_ = LineEnd::none;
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

    // Creates (or truncates) a file; false when it cannot be created.
    bool Create(const std::string& path);
    // Writes to an open descriptor that the writer does not own (stdout).
    void OpenDescriptor(int fd);
    // Appends to a string held by the caller.
    void OpenMemory(std::string* out);
    // Flushes and closes; false when any write failed.
    bool Close();

    void SetLineEnd(std::string_view eol) { eol_ = eol; }
    // Writes Blanks blanks, then Line, then the line end.
    void WriteLine(std::string_view line, size_t blanks = 0);
    // Writes bytes as they are, with no line end.
    void WriteRaw(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
    bool Failed() const { return failed_; }

private:
    void Put(const char* data, size_t size);
    void Flush();
    int fd_ = -1;
    bool ownsFd_ = false;
    bool failed_ = false;
    std::string* memory_ = nullptr;
    std::string eol_ = "\r\n";
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

std::string_view LineEndText(LineEnd end);

}  // namespace lorven
