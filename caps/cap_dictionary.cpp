// The capitalization dictionary: load, save, binary search, insertion in
// order, revert, overflow and the memory test before each allocation.
#include "caps/cap_dictionary.h"

#include <algorithm>
#include <utility>

#include "caps/case_rules.h"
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

CapDictionary::CapDictionary(const Settings& settings, std::string fileName)
    : settings_(settings), fileName_(std::move(fileName)), freeMemory_(FreeMemoryBytes) {}

bool CapDictionary::InMemory() const { return inMemory_; }
int CapDictionary::DictCount() const { return static_cast<int>(entries_.size()); }
const std::string& CapDictionary::Entry(int i) const { return *entries_[static_cast<size_t>(i - 1)]; }
void CapDictionary::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
bool CapDictionary::Overflowed() const { return overflowed_; }
void CapDictionary::SetFreeMemoryProbe(std::function<int64_t()> probe) { freeMemory_ = std::move(probe); }

bool CapDictionary::EnoughMemoryIn(int64_t freeBytes, int64_t size, const std::string& what,
                                   UserSeam& user) {
    if (freeBytes - size > kMemoryReserve) return true;
    user.Tell({RunNotice::NotEnoughMemory, what});
    return false;
}

bool CapDictionary::EnoughMemory(int64_t size, const std::string& what, UserSeam& user) const {
    return EnoughMemoryIn(freeMemory_(), size, what, user);
}

void CapDictionary::DictionaryOverflow(UserSeam& user) {
    overflowed_ = true;
    user.Tell({RunNotice::DictionaryOverflow, {}, MaxDictEntries});
}

void CapDictionary::FreeDictionary() {
    std::vector<std::unique_ptr<std::string>>().swap(entries_);
    inMemory_ = false;
}

void CapDictionary::LoadDictionary(UserSeam& user, bool& stopRun) {
    if (settings_.CapitalsByRules()) return;
    FreeDictionary();
    // Free memory is measured once and counted down by each entry taken:
    // asking the system per line would cost more than reading the file.
    int64_t freeBytes = freeMemory_();
    if (!EnoughMemoryIn(freeBytes, kSlotTableBytes, "dictionary.", user)) {
        stopRun = true;
        return;
    }
    freeBytes -= kSlotTableBytes;
    entries_.reserve(MaxDictEntries);
    inMemory_ = true;

    // A missing file, or a directory in its place, loads as an empty
    // dictionary; the next save creates the file (or reports it).
    LineReader reader;
    if (!reader.Open(fileName_)) return;
    std::string line;
    bool complete = true;
    while (complete && reader.ReadLine(line)) {
        if (DictCount() == MaxDictEntries) {
            DictionaryOverflow(user);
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
    if (complete && !reader.Failed() && reader.Problem() == TextProblem::none) return;
    if (reader.Problem() != TextProblem::none)
        user.Tell(TextProblemNotice(fileName_, reader.Problem(), reader.ProblemLine()));
    FreeDictionary();
    stopRun = true;
}

void CapDictionary::SaveDictionary(UserSeam& user) {
    if (settings_.CapitalsByRules() || readOnly_ || overflowed_ || !inMemory_) return;
    AtomicFile file;
    bool written = file.Create(fileName_, Durability::synced);
    if (written) {
        for (const auto& entry : entries_) file.Writer().WriteLine(*entry);
        written = file.Commit();
    }
    // The old file stays whole when the new one could not be written.
    if (!written) user.Tell({RunNotice::CannotWriteDictionary});
}

void CapDictionary::DictLookup(std::string& word, bool& found, int lo, int hi) const {
    if (settings_.CapitalsByRules()) {
        found = true;
        ApplyCaseRules(word, settings_.CapRules);
        return;
    }
    found = false;
    lo = std::max(lo, 0);
    hi = std::min(hi, DictCount() + 1);
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        const std::string& entry = Entry(mid);
        switch (StrCompare(word, entry)) {
            case CompareResult::less: hi = mid; break;
            case CompareResult::greater: lo = mid; break;
            case CompareResult::equal:
                word = entry;
                found = true;
                return;
        }
    }
}

bool CapDictionary::AskCapitalization(const std::string& word, std::string& answer,
                                      UserSeam& user) {
    for (;;) {
        answer = word;
        const Answer command = user.AskCapitalization(word, answer);
        if (!StrEqual(word, answer)) user.Tell({RunNotice::SpellingChanged});
        if (command == Answer::Cancel) {
            if (user.Ask({RunQuestion::StopAndRevertDictionary}) == Answer::Yes) return false;
            continue;
        }
        if (answer.empty() || StrEqual(word, answer)) return true;
    }
}

void CapDictionary::CapitalizeWord(std::string& word, UserSeam& user, bool& stopRun) {
    if (settings_.CapitalsByRules()) {
        ApplyCaseRules(word, settings_.CapRules);
        return;
    }
    // A word longer than an entry can be is neither shown whole in the box
    // nor read back whole from the file: it stays as written.
    if (readOnly_ || !inMemory_ || word.size() > kShortStringLength) return;
    std::string answer;
    if (!AskCapitalization(word, answer, user)) {
        stopRun = true;
        FreeDictionary();
        return;
    }
    if (!answer.empty()) word = answer;
    if (!EnoughMemory(static_cast<int64_t>(word.size()) + 1, "new entry.", user)) {
        stopRun = true;
        return;
    }
    if (DictCount() == MaxDictEntries) {
        DictionaryOverflow(user);
        stopRun = true;
        return;
    }
    AddEntry(word);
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
