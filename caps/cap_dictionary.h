// The capitalization dictionary: the spellings the user confirmed, kept
// sorted in memory and in LORVEN.CAP beside the program, one word a line.
// Only a run whose capitals are set by table loads, asks or saves it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/user_seam.h"

namespace lorven {

inline constexpr int MaxDictEntries = 16380;

class CapDictionary {
public:
    explicit CapDictionary(std::string fileName);

    bool InMemory() const;
    int Count() const;
    // Entry I, 1-based, 1 <= I <= Count().
    const std::string& Entry(int i) const;

    // A read-only dictionary is never saved and never grows: a word it
    // does not hold keeps its spelling without a question.
    void SetReadOnly(bool readOnly);
    // True once the capacity was exceeded: the program must end at once,
    // saving nothing.
    bool Overflowed() const;

    // Reads the file (a missing one gives an empty dictionary). False when
    // the run must stop: a load cut short by memory, overflow or a read
    // error, which leaves the dictionary absent.
    bool Load(UserSeam& user);
    // Rewrites the file atomically; does nothing when read-only, after an
    // overflow or while the dictionary is absent.
    void Save(UserSeam& user);
    // The stored spelling of Word, or nothing when the dictionary holds no
    // entry equal to it. A view of the entry itself, valid until the
    // dictionary is dropped: the run looks up every word of a table-mode
    // run, and a copy per word would cost an allocation for long ones.
    std::optional<std::string_view> Lookup(std::string_view word) const;
    // Asks for the spelling of a word Lookup did not find, gives Word that
    // spelling and adds it; a word longer than an entry can be is left
    // alone. False when the run must stop: on a stop and revert (which
    // drops the dictionary), on lack of memory and on overflow.
    bool CapitalizeWord(std::string& word, UserSeam& user);

    // Where the memory test before each allocation reads the free memory
    // (FreeMemoryBytes by default), so a shortage can be shown without
    // exhausting the machine.
    void SetFreeMemoryProbe(std::function<int64_t()> probe);

private:
    // The memory test against a free-memory figure the caller measured.
    static bool EnoughMemoryIn(int64_t freeBytes, int64_t size, const std::string& what, UserSeam& user);
    bool EnoughMemory(int64_t size, const std::string& what, UserSeam& user) const;
    // Shows the confirm dialog until the answer is accepted (empty: keep
    // the word); nothing when the user chose to stop and revert.
    static std::optional<std::string> AskCapitalization(const std::string& word, UserSeam& user);
    void AddEntry(const std::string& word);
    void Overflow(UserSeam& user);
    void Free();

    std::string fileName_;
    std::function<int64_t()> freeMemory_;
    // Slot I (1-based) is at index I - 1; insertion moves these references,
    // never the strings.
    std::vector<std::unique_ptr<std::string>> entries_;
    bool inMemory_ = false;
    bool readOnly_ = false;
    bool overflowed_ = false;
};

}  // namespace lorven
