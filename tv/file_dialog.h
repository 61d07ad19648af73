// The file-open dialog: a name line with its history, the file list of a
// directory, the information rows, and the Open (or OK) and Cancel buttons.
// Typing a directory or a mask and pressing Enter moves there or filters;
// the chosen file comes back from GetFileName as a full path.
#pragma once

#include <string>

#include "tv/dialog.h"

namespace lorven::tv {

class TInputLine;
class TFileList;
class TFileInfoPane;
struct DirEntry;

// Options: which button confirms the dialog.
enum : uint16_t {
    fdOKButton = 0x0001,
    fdOpenButton = 0x0002,
};

// The command of the Open button.
enum : uint16_t { cmFileOpen = 800 };

class TFileDialog : public TDialog {
public:
    // `aWildCard` may list several masks separated by ';'; they match
    // names ignoring case.
    TFileDialog(std::string aWildCard, std::string aTitle, std::string inputName, uint16_t aOptions, uint8_t histId);

    std::string wildCard;
    std::string directory;  // absolute, the one listed
    TInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;

    // The full path of the file chosen, or of the name in the name line
    // before the dialog was confirmed.
    std::string GetFileName() const;

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

private:
    void ReadDirectory();
    void ShowFocused(const DirEntry* entry);
    void InvalidDirectory(const std::string& path);
    std::string TypedPath() const;
    std::string TypedFileName() const;
    bool TakeEntry(const DirEntry& entry);
    bool TakeTypedName();
    void EnterDirectory(const std::string& path);
    void Choose(const std::string& path);

    std::string chosen_;    // set when the dialog is confirmed with a file
    std::string listText_;  // what the list last put into the name line

    TFileInfoPane* infoPane_ = nullptr;
};

}  // namespace lorven::tv
