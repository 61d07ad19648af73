// The printable copy of the manual: LORVEN.DOC copied line by line into
// LORVEN.PRN with its line drawing replaced by plain characters.
#pragma once

#include <string>

namespace lorven {

namespace tv {
class TApplication;
}
class ProgramFiles;
class ProgressWindow;

// Line with the box corners, rules, half blocks, small squares, bell and
// null replaced by "+", "-", "|", "=", "*" and a blank; every other
// character, the tees and crosses among them, is kept.
std::string PrintableLine(std::string line);

// Asks first; then writes PrnFileName from DocFileName, each line through
// PrintableLine and ended with CR LF, under the "Processing" window.
void MakePrintableCopy(const ProgramFiles& files, tv::TApplication& app, ProgressWindow& progress);

}  // namespace lorven
