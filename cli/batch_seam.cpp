// The batch formatter's fixed answering policy and its message texts.
#include "cli/batch_seam.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/run_messages.h"
#include "platform/byte_search.h"
#include "platform/file_services.h"
#include "support/printable_text.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

constexpr size_t kStreamPiece = 1 << 16;
// Warnings kept for one file; the rest are only counted. A file with a
// warning on every line would otherwise hold them all in memory while
// parallel jobs wait for their turn, and nobody reads that many anyway.
constexpr int64_t kWarningsShown = 1000;
}  // namespace

BatchSeam::BatchSeam(std::string label)
    : warningHead_(ReplaceUnprintable(label)), errorHead_("lorvenfmt: " + warningHead_) {}

Answer BatchSeam::Ask(const Question& question) {
    if (IsLineWarning(question.kind)) AddWarning(question);
    return Answer::Yes;
}

void BatchSeam::Tell(const Notice& notice) {
    refused_ = true;
    AddMessage("lorvenfmt", kNoLine, BatchNoticeText(notice, warningHead_));
}

Answer BatchSeam::AskCapitalization(const std::string&, std::string&) { return Answer::Yes; }

// The text is made only for the warnings shown.
void BatchSeam::AddWarning(const Question& question) {
    const auto kind = std::find(std::begin(kLineWarnings), std::end(kLineWarnings), question.kind);
    ++warningCounts_[static_cast<size_t>(kind - std::begin(kLineWarnings))];
    if (warnings_ != WarningMode::all) return;
    if (warningsShown_ == kWarningsShown) {
        ++warningsHidden_;
        return;
    }
    ++warningsShown_;
    AddMessage(warningHead_, question.line, BatchWarningText(question).View());
}

void BatchSeam::ReportError(std::string_view text) {
    refused_ = true;
    AddMessage(errorHead_, kNoLine, text);
}

void BatchSeam::ReportDialect(const DialectVerdict& verdict) {
    if (!dialectShown_) return;
    std::string text = verdict.modern ? "modern" : "classic";
    if (!verdict.reason.empty()) text += " (" + verdict.reason + ", line " + std::to_string(verdict.line) + ")";
    AddMessage(warningHead_, kNoLine, text);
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

// HEAD[:LINE]: TEXT (no LINE for kNoLine), written in place; the text is
// checked where it was copied to, and redone byte by byte in the rare case
// that it holds a byte that must not reach the terminal.
void BatchSeam::AddMessage(std::string_view head, int64_t line, std::string_view text) {
    char* out = Room(head.size() + 24 + text.size() + 1);
    std::memcpy(out, head.data(), head.size());
    out += head.size();
    if (line != kNoLine) {
        *out++ = ':';
        out = WriteDecimal(out, line);
    }
    *out++ = ':';
    *out++ = ' ';
    char* const textAt = out;
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    if (FindNonPrintablePadded(textAt, out) != out) {
        const std::string printable = ReplaceUnprintable(text);
        size_ = static_cast<size_t>(textAt - messages_.get());
        out = Room(printable.size() + 1);
        std::memcpy(out, printable.data(), printable.size());
        out += printable.size();
    }
    *out++ = '\n';
    size_ = static_cast<size_t>(out - messages_.get());
    if (streamFd_ >= 0 && size_ >= kStreamPiece) Flush();
}

// Files without warnings get no line: a summary of a large tree lists
// only the files worth a look.
void BatchSeam::AddSummary() {
    std::string counts;
    for (size_t i = 0; i < warningCounts_.size(); ++i) {
        if (warningCounts_[i] == 0) continue;
        if (!counts.empty()) counts += ", ";
        counts += WarningCountText(kLineWarnings[i], warningCounts_[i]);
    }
    if (!counts.empty()) AddMessage(warningHead_, kNoLine, counts);
}

bool BatchSeam::Finish() {
    if (warnings_ == WarningMode::summary) AddSummary();
    warningCounts_ = {};
    if (warningsHidden_ != 0) {
        ShortText text;
        text << warningsHidden_ << (warningsHidden_ == 1 ? " more warning not shown" : " more warnings not shown");
        AddMessage(warningHead_, kNoLine, text.View());
        warningsHidden_ = 0;
    }
    return Flush();
}

bool BatchSeam::Flush() {
    if (streamFd_ < 0) return true;
    const bool ok = WriteAll(streamFd_, Messages());
    size_ = 0;
    return ok;
}

}  // namespace lorven
