// File names: their directory part, file-name part and extension, and the
// names the program makes from a source's name.
#pragma once

#include <string>
#include <string_view>

namespace lorven {

// '/' separates directories; the extension is the part of the file-name
// part from its last dot, the dot included. A name whose only dot opens it
// (".profile") is all extension: its stem is empty.

// The part after the last '/': the whole name when it has none, empty when
// it ends in '/'.
std::string_view FileNamePart(std::string_view name);
// The directory part of Path, without a trailing '/' ("." when it has none,
// "/" for a file in the root).
std::string DirectoryOf(std::string_view path);
// The extension of a file name, or empty when its file-name part has no dot.
std::string_view FileExtension(std::string_view name);
// Name with its extension replaced by Ext, or with Ext appended when it has
// none: how backups and formatted copies are named beside their source.
std::string WithExtension(std::string_view name, std::string_view ext);
// Whether Ext (blanks around it ignored, case ignored) is one that
// Pascal sources carry: ".pas", ".pp", ".inc", ".lpr", ".dpr" or ".dpk".
bool IsPascalExtension(std::string_view ext);
// The mask the file dialog opens sources with: the Pascal extensions but
// ".dpk", whose package files are seldom opened to be formatted.
inline constexpr std::string_view kPascalSourceMask = "*.pas;*.pp;*.inc;*.lpr;*.dpr";
// Sets TargetName from SourceName and the save extension; a source name
// without an extension gets ".pas" appended.
void MakeTargetName(std::string& sourceName, std::string& targetName, const std::string& saveExt);

}  // namespace lorven
