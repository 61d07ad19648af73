// In-order, whole-outcome writing of job results under one lock.
#include "cli/ordered_output.h"

#include "platform/file_services.h"

namespace lorven {

OrderedOutput::OrderedOutput(size_t count, int outFd, int errFd) : pending_(count), outFd_(outFd), errFd_(errFd) {}

void OrderedOutput::Deliver(size_t index, FileOutcome outcome) {
    std::lock_guard lock(mutex_);
    anyFailed_ = anyFailed_ || outcome.failed;
    anyDiffers_ = anyDiffers_ || outcome.differs;
    pending_[index] = std::move(outcome);
    for (; next_ < pending_.size() && pending_[next_]; ++next_) {
        WriteOut(*pending_[next_]);
        pending_[next_].reset();  // a long batch keeps no finished output
    }
}

void OrderedOutput::WriteOut(const FileOutcome& outcome) {
    // A check that cannot print its findings must not pass.
    if (!WriteAll(outFd_, outcome.out)) anyFailed_ = true;
    WriteAll(errFd_, outcome.err);
}

bool OrderedOutput::AnyFailed() const {
    std::lock_guard lock(mutex_);
    return anyFailed_;
}

bool OrderedOutput::AnyDiffers() const {
    std::lock_guard lock(mutex_);
    return anyDiffers_;
}

}  // namespace lorven
