// Names of the program's own files, kept beside the program file whatever
// the current directory is; the manual, once installed, in the data
// directory instead.
#pragma once

#include <string>

namespace lorven {

class ProgramFiles {
public:
    // ExePath as the operating system reports it; empty means unknown, and
    // the files are then looked for in the current directory.
    explicit ProgramFiles(std::string exePath);

    const std::string& ExePath() const { return exePath_; }
    // Everything up to and including the last '/' of ExePath.
    const std::string& ProgramDir() const { return programDir_; }

    std::string CapFileName() const { return programDir_ + "LORVEN.CAP"; }
    std::string IniFileName() const { return programDir_ + "LORVEN.INI"; }
    // LORVEN.DOC beside the program; when nothing of that name is there but
    // the installed manual is (bin/../share/lorven/), that one.
    std::string DocFileName() const;
    std::string PrnFileName() const { return programDir_ + "LORVEN.PRN"; }
    std::string HistoryFileName() const { return programDir_ + "LORVEN.HST"; }

private:
    std::string exePath_;
    std::string programDir_;
};

}  // namespace lorven
