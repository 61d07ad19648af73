// LORVEN.HST: the history lists of the dialogs' input lines (the file
// names opened, the directories changed to), kept from one run of the
// program to the next.
//
// A text file, one line per entry: the list's id in decimal, a tab, and the
// entry's text, in the program's own code page 437 bytes. Within a list the
// oldest entry comes first, so reading the lines in turn rebuilds each list
// as it was. Empty lines are passed over.
#pragma once

#include <string>

#include "tv/history_lists.h"

namespace lorven {

// Reads the file into Lists when the whole file is sound; a missing,
// unreadable or broken file (a line of another form, a list id above 255,
// an empty text, a file larger than any the program writes) leaves Lists
// as they were and gives false. The lists keep their own limits.
bool LoadHistoryFile(tv::THistoryLists& lists, const std::string& fileName);

// Writes Lists to the file in place of what it held; false on error, with
// the old file as it was. An entry that a line cannot hold (a line end, a
// NUL or a Ctrl-Z in it, or more than kMaxHistoryText bytes) is left out.
bool SaveHistoryFile(const tv::THistoryLists& lists, const std::string& fileName);

// The longest entry the file keeps: longer than any path name.
inline constexpr size_t kMaxHistoryText = 4096;

}  // namespace lorven
