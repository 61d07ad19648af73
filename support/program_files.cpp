// Program directory from the program's path, and where the manual is.
#include "support/program_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "support/build_info.h"

namespace lorven {

namespace {

constexpr const char* kManual = "LORVEN.DOC";

// Nothing at Name, not even a dangling link; an entry that cannot be looked
// at counts as there.
bool Absent(const std::string& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() == std::filesystem::file_type::not_found;
}

}  // namespace

ProgramFiles::ProgramFiles(std::string exePath) : exePath_(std::move(exePath)) {
    const size_t slash = exePath_.rfind('/');
    if (slash != std::string::npos) programDir_ = exePath_.substr(0, slash + 1);
}

// A manual beside the program wins, and one that is there but cannot be
// read is reported under its own name, as before installing existed. With
// no program directory the current directory is not a bin/ to look up from.
std::string ProgramFiles::DocFileName() const {
    const std::string beside = programDir_ + kManual;
    if (programDir_.empty() || !Absent(beside)) return beside;
    const std::string installed =
        std::filesystem::path(programDir_ + kDataDirFromProgramDir + kManual).lexically_normal().string();
    return Absent(installed) ? beside : installed;
}

}  // namespace lorven
