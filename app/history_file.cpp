// Reading and writing the history file, line by line.
#include "app/history_file.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/text_file.h"

namespace lorven {

namespace {

constexpr char kSeparator = '\t';

// The largest file a save can write: every possible list full of the
// longest entries. A larger file is not one of ours, and its lines are not
// read into memory.
constexpr int64_t kMaxFileBytes =
    int64_t{256} * tv::THistoryLists::kMaxEntries * static_cast<int64_t>(3 + 1 + kMaxHistoryText + 2);

// Bytes a line of the file cannot hold: line ends, and what ends or
// refuses a text file.
constexpr std::string_view kUnstorable("\r\n\0\x1A", 4);

bool Storable(std::string_view text) {
    return !text.empty() && text.size() <= kMaxHistoryText && text.find_first_of(kUnstorable) == std::string_view::npos;
}

// One line as an entry; false when the line has another form.
bool ParseLine(std::string_view line, tv::THistoryLists::Entry& entry) {
    const size_t tab = line.find(kSeparator);
    if (tab == std::string_view::npos || tab == 0 || tab > 3) return false;
    unsigned id = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, id);
    if (error != std::errc() || end != line.data() + tab || id > 255) return false;
    const std::string_view text = line.substr(tab + 1);
    if (!Storable(text)) return false;
    entry = {static_cast<uint8_t>(id), std::string(text)};
    return true;
}

}  // namespace

bool LoadHistoryFile(tv::THistoryLists& lists, const std::string& fileName) {
    if (FileSizeOf(fileName) > kMaxFileBytes) return false;
    LineReader reader;
    if (!reader.Open(fileName)) return false;
    tv::THistoryLists loaded;
    std::string line;
    tv::THistoryLists::Entry entry;
    while (reader.ReadLine(line)) {
        if (line.empty()) continue;
        if (!ParseLine(line, entry)) return false;
        loaded.HistoryAdd(entry.id, entry.text);
    }
    if (reader.Failed() || reader.Problem() != TextProblem::none) return false;
    lists = std::move(loaded);
    return true;
}

bool SaveHistoryFile(const tv::THistoryLists& lists, const std::string& fileName) {
    AtomicFile file;
    if (!file.Create(fileName, Durability::none)) return false;
    for (const tv::THistoryLists::Entry& entry : lists.Entries()) {
        if (Storable(entry.text)) file.Writer().WriteLine(std::to_string(entry.id) + kSeparator + entry.text);
    }
    return file.Commit();
}

}  // namespace lorven
