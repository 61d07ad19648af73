// Make Printable Copy: the question, the copy of the manual with its
// character replacements, and the messages that end the command.
#include "app/manual.h"

#include <cstddef>
#include <utility>

#include "app/progress_window.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "support/program_files.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"

namespace lorven {

namespace {

struct Replacement {
    unsigned char from;  // code page 437
    char to;
};

// No replacement yields a character that a later one replaces, so the
// order does not matter. None replaces a blank, so a line of blanks comes
// through unchanged without a test of its own.
constexpr Replacement kReplacements[] = {
    {7, '*'},   {0, ' '},   {201, '+'}, {200, '+'}, {187, '+'}, {188, '+'}, {217, '+'},
    {218, '+'}, {191, '+'}, {192, '+'}, {254, '*'}, {205, '-'}, {193, '-'}, {208, '-'},
    {196, '-'}, {186, '|'}, {179, '|'}, {220, '='}, {223, '='},
};

enum class CopyResult : unsigned char { done, readError, writeError };

CopyResult CopyPrintableLines(LineReader& manual, AtomicFile& printable) {
    std::string line;
    while (manual.ReadLine(line)) {
        CutToShortString(line);
        printable.Writer().WriteLine(PrintableLine(std::move(line)));
    }
    if (manual.Failed() || manual.Problem() != TextProblem::none) return CopyResult::readError;
    return printable.Commit() ? CopyResult::done : CopyResult::writeError;
}

}  // namespace

std::string PrintableLine(std::string line) {
    for (const Replacement& r : kReplacements) ReplaceChar(line, static_cast<char>(r.from), r.to);
    return line;
}

void MakePrintableCopy(const ProgramFiles& files, tv::TApplication& app, ProgressWindow& progress) {
    if (app.MessageBox("Would you like to create a file containing a printable copy of the manual? ",
                       mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    const std::string docName = files.DocFileName();
    LineReader manual;
    if (!manual.Open(docName)) {
        app.MessageBox("Cannot find " + docName, mfError | mfOKButton);
        return;
    }
    const std::string prnName = files.PrnFileName();
    AtomicFile printable;
    if (!printable.Create(prnName, Durability::none)) {
        app.MessageBox("Cannot open " + prnName, mfError | mfOKButton);
        return;
    }
    progress.Open("Processing", false);
    const CopyResult result = CopyPrintableLines(manual, printable);
    progress.Close();
    // A copy cut short by a failed read or write (a full disk) is not
    // announced as placed.
    switch (result) {
        case CopyResult::readError: app.MessageBox("Error while reading " + docName, mfError | mfOKButton); break;
        case CopyResult::writeError: app.MessageBox("Error while writing " + prnName, mfError | mfOKButton); break;
        case CopyResult::done:
            app.MessageBox("Printable version of manual placed in " + prnName, mfInformation | mfOKButton);
            break;
    }
}

}  // namespace lorven
