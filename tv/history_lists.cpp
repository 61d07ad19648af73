// Adding to and reading the history lists.
#include "tv/history_lists.h"

#include <algorithm>

namespace lorven::tv {

// Stores confirmed texts per list id with the newest at the front, so index 0 is the latest;
// HistoryAdd alone changes the lists, and the readers return copies.
void THistoryLists::HistoryAdd(uint8_t id, std::string_view text) {
    if (text.empty()) return;
    std::deque<std::string>& list = lists_[id];
    // Erasing the equal text first turns a repeat into a move to the front: adding "c" to a, b, c
    // gives c, a, b, and the count stays the same.
    if (auto old = std::find(list.begin(), list.end(), text); old != list.end()) list.erase(old);
    list.emplace_front(text);
    if (static_cast<int>(list.size()) > kMaxEntries) list.pop_back();
}

int THistoryLists::HistoryCount(uint8_t id) const {
    // Unlike operator[], find creates no empty list for an unknown id.
    const auto found = lists_.find(id);
    return found == lists_.end() ? 0 : static_cast<int>(found->second.size());
}

std::string THistoryLists::HistoryStr(uint8_t id, int index) const {
    const auto found = lists_.find(id);
    if (found == lists_.end() || index < 0 || index >= static_cast<int>(found->second.size())) return {};
    return found->second[static_cast<size_t>(index)];
}

std::vector<THistoryLists::Entry> THistoryLists::Entries() const {
    std::vector<Entry> entries;
    for (const auto& [id, list] : lists_) {
        for (auto text = list.rbegin(); text != list.rend(); ++text) entries.push_back({id, *text});
    }
    return entries;
}

}  // namespace lorven::tv
