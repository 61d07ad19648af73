// Program directory from the program's path.
#include "support/program_files.h"

#include <utility>

namespace lorven {

ProgramFiles::ProgramFiles(std::string exePath) : exePath_(std::move(exePath)) {
    const size_t slash = exePath_.rfind('/');
    if (slash != std::string::npos) programDir_ = exePath_.substr(0, slash + 1);
}

}  // namespace lorven
