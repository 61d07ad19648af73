// The one seam between a format run and the person (or policy) answering
// it: every question, notice, confirm box and progress update passes here,
// named by kind with its particulars. The words the user reads are made
// from them in one place (engine/run_messages.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorven {

// Any answer but Yes counts as No unless the question says otherwise;
// Cancel is a box closed without a choice (Esc, the close icon).
enum class Answer : uint8_t { Yes, No, Cancel };

// The questions a run asks, each answered Yes or No.
enum class RunQuestion : uint8_t {
    NothingToAdjust,          // spacing and capitals both off
    NotPascalExtension,       // name: the source
    OverwriteTarget,          // name: the target
    InvalidCharacter,         // line, character
    NegativeIndentation,      // line
    DeepIndentation,          // line: the first line held at the deepest column
    StopAndRevertDictionary,  // the Capitalize box was cancelled
};

struct Question {
    RunQuestion kind;
    std::string name = {};
    int64_t line = 0;
    char character = 0;
    size_t position = 0;  // of the character in its line, from 0
};

// What a run, its dictionary or its settings report, each with an OK.
enum class RunNotice : uint8_t {
    NoFileSpecified,
    SaveExtensionEmpty,
    BackupExtensionEmpty,
    OutOfDiskSpace,       // name: the source
    SameSourceAndTarget,  // name: the source
    FileNotFound,         // name: the name tried, when not the one given
    NotRegularFile,       // name
    NulByte,              // name, line: the file is no text
    TextAfterCtrlZ,       // name, line: the file is no text
    Utf16Mark,            // name: the file is no text
    CannotOpenOutput,     // name, systemError
    ErrorReading,         // name
    ErrorWriting,         // name
    NotEnoughMemory,      // name: what memory was wanted for
    DictionaryOverflow,   // number: the most entries the dictionary holds
    CannotWriteDictionary,
    SpellingChanged,  // the Capitalize answer had other letters
    ParametersNotSaved,
};

struct Notice {
    RunNotice kind;
    std::string name = {};
    int64_t number = 0;   // a line, or a count
    int systemError = 0;  // the errno of the failed call, 0 when there is none
};

class UserSeam {
public:
    virtual ~UserSeam() = default;
    virtual Answer Ask(const Question& question) = 0;
    virtual void Tell(const Notice& notice) = 0;
    // The Capitalize box for Word: Answer (in and out) holds its spelling,
    // at most as long as Word. Yes for OK; Answer is left unchanged on
    // Cancel.
    virtual Answer AskCapitalization(const std::string& word, std::string& answer) = 0;
    // The number of the source line just read.
    virtual void ShowProgressLine(int32_t lineNo) = 0;
    // False for a seam that shows no progress: a run then tells it no line,
    // which saves a call for every line.
    virtual bool ShowsProgress() const { return true; }
};

}  // namespace lorven
