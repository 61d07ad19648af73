// The history lists of input lines: per list id the texts confirmed in
// dialogs, newest first, without duplicates, kept while the program runs.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lorven::tv {

class THistoryLists {
public:
    // A list keeps this many texts; the oldest falls off.
    static constexpr int kMaxEntries = 32;

    // Puts `text` first in list `id`, removing an equal older entry. Empty
    // texts are not kept.
    void HistoryAdd(uint8_t id, std::string_view text);
    int HistoryCount(uint8_t id) const;
    // Entry `index` of list `id`, 0 being the newest; empty when out of range.
    std::string HistoryStr(uint8_t id, int index) const;

    struct Entry {
        uint8_t id;
        std::string text;
    };
    // Every entry, list by list in the order of their ids, the oldest first
    // within a list: HistoryAdd of each in turn rebuilds these lists.
    std::vector<Entry> Entries() const;

private:
    std::map<uint8_t, std::deque<std::string>> lists_;
};

}  // namespace lorven::tv
