// Block structure and re-indentation: block keywords move the indentation
// of the following lines, section and routine headings stand one level
// left, and ReindentLine puts the computed indentation in front of a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/run_state.h"
#include "settings/run_options.h"
#include "support/user_seam.h"

namespace lorven {

// What a word means to the run, found with one table lookup.
enum WordFlags : uint16_t {
    kwNone = 0,
    kwAsm = 1 << 0,         // asm
    kwOpen = 1 << 1,        // begin, asm, repeat: one level deeper
    kwRecord = 1 << 2,      // record, object: deeper, and inside a record
    kwCase = 1 << 3,        // case: deeper unless inside a record
    kwClose = 1 << 4,       // end, until: one level back
    kwEnd = 1 << 5,         // end
    kwRoutine = 1 << 6,     // function, constructor, destructor, procedure, implementation
    kwBody = 1 << 7,        // implementation, library, program
    kwOutdent = 1 << 8,     // section and closing keywords
    kwReserved = 1 << 9,    // reserved word of the capitalization rules
    kwDirective = 1 << 10,  // directive of the capitalization rules
    kwHeading = 1 << 11,    // opens a routine heading: the routine words and operator
};

// Flags of a word of program text (letters, digits and '_').
uint16_t ClassifyWord(std::string_view word);
// Same, for the Length bytes at Word in a line the scanner has padded (16
// readable bytes past its end).
uint16_t ClassifyPaddedWord(const char* word, size_t length);

// The "end" that ends at WordEnd is followed by a single ".": the end of
// the program.
bool IsProgramEnd(std::string_view line, size_t wordEnd);

void UpdateBlockIndent(FormatRun& run, const RunOptions& options, uint16_t word);
void CheckRoutineKeyword(FormatRun& run, uint16_t word);
void CheckOutdentKeyword(FormatRun& run, uint16_t word);
// How a line is re-indented: Blanks blanks, then its text from TextStart
// (the first character that is not a blank); {0, 0} keeps the line's own
// indentation.
struct LineIndentation {
    size_t blanks;
    size_t textStart;
};
// The number of blanks (spaces and tabs) a line starts with.
size_t LeadingBlanks(std::string_view line);
// Decides ReindentLine's result for a line that starts with TextStart
// blanks, without changing it: a negative Indent asks whether to go on (No
// sets StopRun and keeps the line as it is).
LineIndentation PlanIndentation(FormatRun& run, const RunOptions& options, UserSeam& user, int32_t indent,
                                size_t textStart);
// The same for a line whose column the caller settled, comments or not
// (the spacing and re-indentation are on).
LineIndentation PlanColumn(FormatRun& run, UserSeam& user, int32_t indent, size_t textStart);
// Replaces the leading blanks of Line by Indent spaces, as planned; a
// blank line becomes empty.
void ReindentLine(FormatRun& run, const RunOptions& options, UserSeam& user, int32_t indent, std::string& line);

}  // namespace lorven
