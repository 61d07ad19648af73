// The capitalization dictionary: load, save, binary search, insertion in
// order, revert, overflow and the memory test before each allocation.
#include "caps/cap_dictionary.h"

#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/text_file.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
constexpr int64_t kMemoryReserve = 2000;
// The slot table as the file format was sized for: 16380 references of
// 4 bytes each.
constexpr int64_t kSlotTableBytes = int64_t{MaxDictEntries} * 4;
}  // namespace

CapDictionary::CapDictionary(std::string fileName) : fileName_(std::move(fileName)), freeMemory_(FreeMemoryBytes) {}

bool CapDictionary::InMemory() const { return inMemory_; }
int CapDictionary::Count() const { return static_cast<int>(entries_.size()); }
const std::string& CapDictionary::Entry(int i) const { return *entries_[static_cast<size_t>(i - 1)]; }
void CapDictionary::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
bool CapDictionary::Overflowed() const { return overflowed_; }
void CapDictionary::SetFreeMemoryProbe(std::function<int64_t()> probe) { freeMemory_ = std::move(probe); }

bool CapDictionary::EnoughMemoryIn(int64_t freeBytes, int64_t size, const std::string& what, UserSeam& user) {
    if (freeBytes - size > kMemoryReserve) return true;
    user.Tell({RunNotice::NotEnoughMemory, what});
    return false;
}

bool CapDictionary::EnoughMemory(int64_t size, const std::string& what, UserSeam& user) const {
    return EnoughMemoryIn(freeMemory_(), size, what, user);
}

void CapDictionary::Overflow(UserSeam& user) {
    overflowed_ = true;
    user.Tell({RunNotice::DictionaryOverflow, {}, MaxDictEntries});
}

void CapDictionary::Free() {
    std::vector<std::unique_ptr<std::string>>().swap(entries_);
    inMemory_ = false;
}

bool CapDictionary::Load(UserSeam& user) {
    Free();
    // Free memory is measured once and counted down by each entry taken:
    // asking the system per line would cost more than reading the file.
    int64_t freeBytes = freeMemory_();
    if (!EnoughMemoryIn(freeBytes, kSlotTableBytes, "dictionary.", user)) return false;
    freeBytes -= kSlotTableBytes;
    entries_.reserve(MaxDictEntries);
    inMemory_ = true;

    // A missing file, or a directory in its place, loads as an empty
    // dictionary; the next save creates the file (or reports it).
    LineReader reader;
    if (!reader.Open(fileName_)) return true;
    std::string line;
    bool complete = true;
    while (complete && reader.ReadLine(line)) {
        if (Count() == MaxDictEntries) {
            Overflow(user);
            complete = false;
            continue;
        }
        CutToShortString(line);
        const auto size = static_cast<int64_t>(line.size()) + 1;
        complete = EnoughMemoryIn(freeBytes, size, "dictionary entry.", user);
        if (!complete) continue;
        freeBytes -= size;
        entries_.push_back(std::make_unique<std::string>(line));
    }
    // A partial dictionary (no memory, overflow, a failed read, bytes that
    // are no text) is dropped,
    // so a later save can never write the file back without the words that
    // were not read.
    if (complete && !reader.Failed() && reader.Problem() == TextProblem::none) return true;
    if (reader.Problem() != TextProblem::none)
        user.Tell(TextProblemNotice(fileName_, reader.Problem(), reader.ProblemLine()));
    Free();
    return false;
}

void CapDictionary::Save(UserSeam& user) {
    if (readOnly_ || overflowed_ || !inMemory_) return;
    AtomicFile file;
    bool written = file.Create(fileName_, Durability::synced);
    if (written) {
        for (const auto& entry : entries_) file.Writer().WriteLine(*entry);
        written = file.Commit();
    }
    // The old file stays whole when the new one could not be written.
    if (!written) user.Tell({RunNotice::CannotWriteDictionary});
}

std::optional<std::string_view> CapDictionary::Lookup(std::string_view word) const {
    // Strictly between slots Lo and Hi.
    int lo = 0;
    int hi = Count() + 1;
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        const std::string& entry = Entry(mid);
        switch (StrCompare(word, entry)) {
            case CompareResult::less: hi = mid; break;
            case CompareResult::greater: lo = mid; break;
            case CompareResult::equal: return entry;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CapDictionary::AskCapitalization(const std::string& word, UserSeam& user) {
    for (;;) {
        std::string answer = word;
        const Answer command = user.AskCapitalization(word, answer);
        if (!StrEqual(word, answer)) user.Tell({RunNotice::SpellingChanged});
        if (command == Answer::Cancel) {
            if (user.Ask({RunQuestion::StopAndRevertDictionary}) == Answer::Yes) return std::nullopt;
            continue;
        }
        if (answer.empty() || StrEqual(word, answer)) return answer;
    }
}

bool CapDictionary::CapitalizeWord(std::string& word, UserSeam& user) {
    // A word longer than an entry can be is neither shown whole in the box
    // nor read back whole from the file: it stays as written.
    if (readOnly_ || !inMemory_ || word.size() > kShortStringLength) return true;
    const std::optional<std::string> answer = AskCapitalization(word, user);
    if (!answer) {
        Free();
        return false;
    }
    if (!answer->empty()) word = *answer;
    if (!EnoughMemory(static_cast<int64_t>(word.size()) + 1, "new entry.", user)) return false;
    if (Count() == MaxDictEntries) {
        Overflow(user);
        return false;
    }
    AddEntry(word);
    return true;
}

void CapDictionary::AddEntry(const std::string& word) {
    entries_.push_back(std::make_unique<std::string>(word));
    // Sink the new entry past every entry that does not sort below it, so
    // it ends before the entries equal to it.
    for (size_t i = entries_.size() - 1; i >= 1; --i) {
        if (StrCompare(*entries_[i], *entries_[i - 1]) == CompareResult::greater) break;
        std::swap(entries_[i], entries_[i - 1]);
    }
}

}  // namespace lorven
