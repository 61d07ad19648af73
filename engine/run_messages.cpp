// The texts of the run's questions and notices.
#include "engine/run_messages.h"

#include <cerrno>
#include <system_error>

namespace lorven {

namespace {
// Starts with a space because it is joined straight onto a line warning, whose sentence already
// ends in a full stop.
constexpr std::string_view kGoOn = " Continue processing?";

// ": Permission denied" for the notice's errno; the category's message is
// safe from several threads, unlike strerror.
std::string Reason(const Notice& n) {
    // An error number of 0 means the system gave no cause; the empty result lets the caller's
    // sentence close right after the name, with no dangling colon.
    return n.systemError == 0 ? std::string() : ": " + std::generic_category().message(n.systemError);
}

// What a question about one line reports, without asking whether to go on.
ShortText LineWarningText(const Question& q, char shown) {
    // Kinds other than the three line warnings leave this empty, so QuestionText tests
    // IsLineWarning before calling.
    ShortText text;
    switch (q.kind) {
        case RunQuestion::InvalidCharacter:
            // The glyph and the number come from different places: shown is what the screen draws,
            // the number is the source byte. The cast to unsigned char keeps bytes above 127
            // positive, so 0xE9 reads 233 where a signed char would give -23.
            text << "Invalid character in line " << q.line << "  (" << shown << ','
                 << int64_t{static_cast<unsigned char>(q.character)} << ").";
            break;
        case RunQuestion::NegativeIndentation:
            text << "Indentation is negative (improper nesting) at line " << q.line << '.';
            break;
        case RunQuestion::DeepIndentation:
            text << "Indentation deeper than " << int64_t{kShortStringLength} << " columns at line " << q.line
                 << "; deeper lines stay there.";
            break;
        default: break;
    }
    return text;
}

// A file missing, or a name through a file that is no directory: both
// mean nothing is there to read.
bool NothingThere(int systemError) { return systemError == 0 || systemError == ENOENT || systemError == ENOTDIR; }
}  // namespace

// With no separate glyph, the byte stands for itself.
std::string QuestionText(const Question& q) { return QuestionText(q, q.character); }

std::string QuestionText(const Question& q, char shown) {
    // Line warnings are answered here, so the switch below needs only the other kinds. The view
    // points into a temporary ShortText and is copied into a string within the same expression,
    // before that temporary goes.
    if (IsLineWarning(q.kind)) return std::string(LineWarningText(q, shown).View()) + std::string(kGoOn);
    switch (q.kind) {
        case RunQuestion::NothingToAdjust:
            return "Should have either margin or capitalization adjusted, or Format will do nothing.  Do you want "
                   "to continue?";
        case RunQuestion::NotPascalExtension:
            return q.name + "\rSource extension is not '.PAS'.   LORVEN assumes valid Pascal.  Continue?";
        case RunQuestion::OverwriteTarget: return "Overwrite " + q.name + " ?";
        case RunQuestion::StopAndRevertDictionary: return "Stop processing and revert dictionary?";
        // Reached only by a kind that is neither a line warning nor listed above; the question is
        // then empty.
        default: return {};
    }
}

std::string NoticeText(const Notice& n) {
    // The number is a line only for NulByte and TextAfterCtrlZ, the two cases that append this;
    // DictionaryOverflow reads the same field as its maximum entry count.
    const std::string line = " in line " + std::to_string(n.number) + ".";
    switch (n.kind) {
        case RunNotice::NoFileSpecified: return "No file specified.";
        case RunNotice::SaveExtensionEmpty: return "Save extension must not be empty.";
        case RunNotice::BackupExtensionEmpty: return "Backup extension must not be empty.";
        case RunNotice::OutOfDiskSpace: return "Out of Disk space for " + n.name;
        case RunNotice::SameSourceAndTarget: return "Source and Target files must be different. " + n.name;
        case RunNotice::FileNotFound: return n.name.empty() ? "File not found." : "File not found: " + n.name + ".";
        case RunNotice::NotRegularFile: return n.name + " is not a regular file.";
        case RunNotice::NulByte: return n.name + " is not a text file: a NUL byte" + line;
        case RunNotice::TextAfterCtrlZ:
            return n.name + " is not a text file: text follows the end-of-file mark (Ctrl-Z)" + line;
        case RunNotice::Utf16Mark: return n.name + " is not a text file: it begins with a UTF-16 byte-order mark.";
        // Reason sits between the name and the full stop, so a refused open ends in "NAME:
        // Permission denied." and one without an error number in "NAME."
        case RunNotice::CannotOpenOutput: return "Cannot open output file " + n.name + Reason(n) + ".";
        case RunNotice::ErrorReading: return "Error while reading " + n.name;
        case RunNotice::ErrorWriting: return "Error while writing " + n.name;
        case RunNotice::NotEnoughMemory: return "Not enough memory for " + n.name;
        case RunNotice::DictionaryOverflow:
            return "Dictionary overflow.  Maximum size is " + std::to_string(n.number) +
                   " entries.  Delete some unused words and try again.";
        case RunNotice::CannotWriteDictionary: return "Cannot open dictionary file to write.";
        case RunNotice::SpellingChanged: return "Cannot change spelling, only capitalization. ";
        case RunNotice::ParametersNotSaved: return "Parameters not saved, but will be in effect for this session";
    }
    // The switch has no default, so compilers that warn about unhandled enumerators can point out
    // a notice added without a text; it would come out empty here.
    return {};
}

ShortText BatchWarningText(const Question& q) {
    ShortText text;
    switch (q.kind) {
        case RunQuestion::InvalidCharacter:
            // The byte is written as it is, with no screen glyph in its place as in
            // LineWarningText.
            text << "invalid character '" << q.character << "' (" << int64_t{static_cast<unsigned char>(q.character)}
                 << ')';
            break;
        case RunQuestion::NegativeIndentation: text << "negative indentation (improper nesting)"; break;
        case RunQuestion::DeepIndentation:
            text << "indentation deeper than " << int64_t{kShortStringLength} << " columns; deeper lines stay there";
            break;
        default: break;
    }
    return text;
}

std::string WarningCountText(RunQuestion kind, int64_t count) {
    std::string_view noun;
    // Kept apart from the noun so that the plural "s" lands before it: a count of 2 gives "2
    // indentations deeper than ...", and 0 takes the plural too.
    std::string rest;
    switch (kind) {
        case RunQuestion::InvalidCharacter: noun = "invalid character"; break;
        case RunQuestion::NegativeIndentation: noun = "negative indentation"; break;
        case RunQuestion::DeepIndentation:
            noun = "indentation";
            rest = " deeper than " + std::to_string(kShortStringLength) + " columns";
            break;
        default: break;
    }
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s") + rest;
}

std::string BatchNoticeText(const Notice& n, std::string_view label) {
    // Both branches are views, and the string copies whichever is chosen.
    const std::string name(n.name.empty() ? label : std::string_view(n.name));
    const std::string atLine = name + ":" + std::to_string(n.number) + ": ";
    switch (n.kind) {
        case RunNotice::FileNotFound:
            // An error number of 0, ENOENT or ENOTDIR reads as "no such file"; anything else, such
            // as EACCES, gives "cannot read" with its reason, which is never empty here because 0
            // went the other way.
            return name + (NothingThere(n.systemError) ? ": no such file" : ": cannot read" + Reason(n));
        case RunNotice::NotRegularFile:
            return name + (n.systemError == EISDIR ? ": is a directory" : ": is not a regular file");
        case RunNotice::NulByte: return atLine + "not a text file: a NUL byte";
        case RunNotice::TextAfterCtrlZ: return atLine + "not a text file: text follows the end-of-file mark (Ctrl-Z)";
        case RunNotice::Utf16Mark: return name + ": not a text file: it begins with a UTF-16 byte-order mark";
        // Failing to open the output and failing to write it read the same to a batch user; the
        // reason, where there is one, tells them apart.
        case RunNotice::CannotOpenOutput:
        case RunNotice::ErrorWriting: return name + ": cannot write" + Reason(n);
        case RunNotice::ErrorReading: return name + ": cannot read" + Reason(n);
        case RunNotice::OutOfDiskSpace: return name + ": not enough disk space to format it";
        case RunNotice::SameSourceAndTarget: return name + ": source and target are the same file";
        // The remaining notices keep their full sentence from NoticeText. Label goes in front even
        // when the notice has a name, since the sentence may already hold it, as "Not enough
        // memory for NAME" does.
        default: return std::string(label) + ": " + NoticeText(n);
    }
}

}  // namespace lorven
