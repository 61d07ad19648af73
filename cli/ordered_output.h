// Writes the outcomes of parallel jobs to standard output and standard
// error whole and in the order of the files, whichever job ends first.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "cli/file_job.h"

namespace lorven {

class OrderedOutput {
public:
    OrderedOutput(size_t count, int outFd, int errFd);

    // Takes the outcome of job Index and writes every outcome that is now
    // next in order. Safe to call from any thread.
    void Deliver(size_t index, FileOutcome outcome);

    bool AnyFailed() const;
    bool AnyDiffers() const;

private:
    void WriteOut(const FileOutcome& outcome);

    mutable std::mutex mutex_;
    std::vector<std::optional<FileOutcome>> pending_;
    size_t next_ = 0;
    int outFd_;
    int errFd_;
    bool anyFailed_ = false;
    bool anyDiffers_ = false;
};

}  // namespace lorven
