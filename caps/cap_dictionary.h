// The capitalization dictionary: the spellings the user confirmed, kept
// sorted in memory and in LORVEN.CAP beside the program, one word a line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/user_seam.h"

namespace lorven {

inline constexpr int MaxDictEntries = 16380;

class CapDictionary {
public:
    // Settings are read afresh at every call (CapitalsBy, the case rules).
    CapDictionary(const Settings& settings, std::string fileName);

    bool InMemory() const;
    int DictCount() const;
    // Entry I, 1-based, 1 <= I <= DictCount().
    const std::string& Entry(int i) const;

    // A read-only dictionary is never saved and never grows: a word it
    // does not hold keeps its spelling without a question.
    void SetReadOnly(bool readOnly);
    // True once the capacity was exceeded: the program must end at once,
    // saving nothing.
    bool Overflowed() const;

    // Reads the file (a missing one gives an empty dictionary). A load cut
    // short by memory, overflow or a read error leaves the dictionary
    // absent and sets StopRun. Does nothing when capitals are set by rules.
    void LoadDictionary(UserSeam& user, bool& stopRun);
    // Rewrites the file atomically; does nothing by rules, when read-only,
    // after an overflow or while the dictionary is absent.
    void SaveDictionary(UserSeam& user);
    // Looks Word up strictly between slots Lo and Hi; when found (or when
    // capitals are set by rules) Word takes the stored (or ruled) spelling.
    void DictLookup(std::string& word, bool& found, int lo, int hi) const;
    // Asks for the spelling of a word DictLookup did not find and adds it;
    // a word longer than an entry can be is left alone.
    // A stop and revert drops the dictionary; StopRun is set on a stop, on
    // lack of memory and on overflow.
    void CapitalizeWord(std::string& word, UserSeam& user, bool& stopRun);
    void FreeDictionary();
    bool EnoughMemory(int64_t size, const std::string& what, UserSeam& user) const;
    void DictionaryOverflow(UserSeam& user);

    // Where EnoughMemory reads the free memory (FreeMemoryBytes by default),
    // so a shortage can be shown without exhausting the machine.
    void SetFreeMemoryProbe(std::function<int64_t()> probe);

private:
    // The memory test against a free-memory figure the caller measured.
    static bool EnoughMemoryIn(int64_t freeBytes, int64_t size, const std::string& what,
                               UserSeam& user);
    // Shows the confirm dialog until the answer is accepted; false when the
    // user chose to stop and revert.
    static bool AskCapitalization(const std::string& word, std::string& answer, UserSeam& user);
    void AddEntry(const std::string& word);

    const Settings& settings_;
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
