// The files of a lorvenfmt call as named: the FILEs given, the paths of
// --files-from, and the Pascal sources found by walking each directory.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

namespace lorven {

struct FileList {
    std::vector<std::string> files;     // in the order found
    std::vector<std::string> problems;  // "NAME: cannot read: reason", one a name
};

// The FILEs of Options, then the paths read from its --files-from list;
// each directory among them walked (see WalkDirectory), anything else kept
// as it is, for the plan to check.
FileList ListFiles(const Options& options);

// Appends to List the Pascal sources below Directory: the names of each
// directory sorted by their bytes, a subdirectory's files at its place in
// that order; directories whose names begin with '.' and links to
// directories are not entered, and what the .lorvenignore files met on
// the way or the Excludes (by the path below Directory; they win over the
// files) match is left out.
void WalkDirectory(const std::string& directory, const std::vector<std::string>& excludes, FileList& list);

// True when Name is a directory or a link to one.
bool IsDirectory(const std::string& name);

}  // namespace lorven
