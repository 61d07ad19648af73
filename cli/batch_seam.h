// The batch formatter's answers to a run's questions: a fixed policy that
// goes on wherever it can and turns errors and warnings into text for
// standard error.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "engine/dialect_detection.h"
#include "engine/run_messages.h"
#include "support/user_seam.h"

namespace lorven {

class BatchSeam : public UserSeam {
public:
    // Label names the file in every message.
    explicit BatchSeam(std::string label);

    // Every question is answered Yes; those about one line (an invalid
    // character, negative or too deep indentation) are also reported as
    // the warning mode says: "LABEL:LINE: text", the first thousand of a
    // file (all), counted (summary) or not at all (none).
    Answer Ask(const Question& question) override;
    // A notice is a refusal, reported as "lorvenfmt: NAME: reason" (NAME
    // the file it names, else the label), however many.
    void Tell(const Notice& notice) override;
    // Accepts the spelling found.
    Answer AskCapitalization(const std::string& word, std::string& answer) override;
    // No progress is shown: a warning takes its line from its question.
    void ShowProgressLine(int32_t) override {}
    bool ShowsProgress() const override { return false; }

    // Reports an error of the batch formatter's own, as a refusal.
    void ReportError(std::string_view text);

    // Sends messages to Fd as they come (in pieces of some kilobytes)
    // instead of keeping them: a file with a warning on every line must not
    // cost memory in proportion to its size.
    void StreamTo(int fd) { streamFd_ = fd; }
    // How line warnings are reported; all unless set.
    void ShowWarnings(WarningMode mode) { warnings_ = mode; }
    // Whether ReportDialect writes anything (--verbose); not unless set.
    void ShowDialect(bool shown) { dialectShown_ = shown; }
    // The dialect a run read, as "LABEL: modern (REASON, line N)" when
    // chosen for a marker, else "LABEL: modern" or "LABEL: classic".
    void ReportDialect(const DialectVerdict& verdict);
    // Ends the file: reports how many warnings were left out past the first
    // thousand ("LABEL: N more warnings not shown"), or in summary mode the
    // count of each kind ("LABEL: 3 invalid characters, 1 negative
    // indentation", nothing when there were none), and writes what is still
    // held to the stream; false when a write failed.
    bool Finish();

    // Everything reported and not yet streamed, one message a line.
    std::string_view Messages() const { return std::string_view(messages_.get(), size_); }
    // True once a refusal or error was reported.
    bool Refused() const { return refused_; }

private:
    // Reports a warning at the current line, unless enough were shown.
    void AddWarning(const Question& question);
    // Reports the count of each kind of warning on one line.
    void AddSummary();
    static constexpr int64_t kNoLine = 0;  // source lines count from 1
    void AddMessage(std::string_view head, int64_t line, std::string_view text);
    // Free space for at least N bytes, and 16 more that a search may read,
    // at the end of the messages; the caller writes there and moves size_.
    char* Room(size_t n);
    // Writes what is held to the stream, if there is one.
    bool Flush();

    std::string warningHead_;  // the label, made printable once
    std::string errorHead_;    // "lorvenfmt: " and the label
    // The messages, written straight into their buffer: a warning can come
    // for every line of a large file.
    std::unique_ptr<char[]> messages_;
    size_t size_ = 0;
    size_t capacity_ = 0;
    int streamFd_ = -1;
    WarningMode warnings_ = WarningMode::all;
    std::array<int64_t, std::size(kLineWarnings)> warningCounts_{};  // in the order of kLineWarnings
    int64_t warningsShown_ = 0;
    int64_t warningsHidden_ = 0;
    bool refused_ = false;
    bool dialectShown_ = false;
};

}  // namespace lorven
