// The change-directory dialog: a directory line with its history, the
// directory tree, and OK, Chdir and Revert. OK makes the line's directory
// the process's current one; Chdir shows its tree; Revert goes back to the
// directory the dialog opened in.
#pragma once

#include <string>

#include "tv/dialog.h"

namespace lorven::tv {

class TInputLine;
class TDirListBox;

// Options.
enum : uint16_t { cdNormal = 0x0000 };

// Commands of the Chdir and Revert buttons.
enum : uint16_t {
    cmChangeDir = 804,
    cmRevert = 805,
};

class TChDirDialog : public TDialog {
public:
    TChDirDialog(uint16_t aOptions, uint8_t histId);

    TInputLine* dirInput = nullptr;
    TDirListBox* dirList = nullptr;

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

private:
    // The focused tree entry, or the line's directory made absolute against
    // the tree's; empty (after saying so) when it is no directory.
    std::string ChosenDirectory();
    void ShowDirectory(const std::string& directory);

    std::string startDirectory_;
    std::string treeText_;  // what the tree last put into the line
};

}  // namespace lorven::tv
