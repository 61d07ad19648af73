// The version as the top CMakeLists.txt declares it, read from the file
// itself, so a test compares what a program shows with the one place the
// version is set.
#pragma once

#include <string>

namespace lorven {

// "1.0.0" from "project(lorven VERSION 1.0.0 ...)"; empty when the file
// has no such line.
std::string ProjectVersion(const std::string& cmakeListsFile);

}  // namespace lorven
