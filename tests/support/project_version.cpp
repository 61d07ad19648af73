// Reads the project line of a CMakeLists.txt.
#include "tests/support/project_version.h"

#include <fstream>

namespace lorven {

// Returns the run of digits and dots after the prefix, from the first line that starts with it.
std::string ProjectVersion(const std::string& cmakeListsFile) {
    const std::string prefix = "project(lorven VERSION ";
    std::ifstream in(cmakeListsFile);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) {
            const size_t end = line.find_first_not_of("0123456789.", prefix.size());
            // With nothing after the version, end is npos and the count still reaches the line's
            // end.
            return line.substr(prefix.size(), end - prefix.size());
        }
    return {};
}

}  // namespace lorven
