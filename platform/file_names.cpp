// The name rules: directory, file-name part, extension, derived names.
#include "platform/file_names.h"

#include <algorithm>
#include <array>

#include "support/string_utils.h"

namespace lorven {

std::string_view FileNamePart(std::string_view name) {
    const size_t slash = name.rfind('/');
    // A name ending in '/' makes substr start exactly at its end, which is valid and gives an
    // empty part.
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string DirectoryOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // A slash at 0 needs its own case: cutting before it would leave an empty string.
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string_view FileExtension(std::string_view name) {
    // The dot is sought in the file-name part only, so "a.b/unit" has no extension.
    const std::string_view file = FileNamePart(name);
    const size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file.substr(dot);
}

std::string WithExtension(std::string_view name, std::string_view ext) {
    // Cuts by the extension's length: "src/unit.pas" loses its last 4 characters, and with ".bak"
    // becomes "src/unit.bak".
    std::string result(name.substr(0, name.size() - FileExtension(name).size()));
    result += ext;
    return result;
}

bool IsPascalExtension(std::string_view ext) {
    static constexpr std::array<std::string_view, 6> kPascal = {".pas", ".pp", ".inc", ".lpr", ".dpr", ".dpk"};
    const std::string_view trimmed = Trim(ext);
    return std::any_of(kPascal.begin(), kPascal.end(),
                       [&](std::string_view known) { return StrEqual(trimmed, known); });
}

void MakeTargetName(std::string& sourceName, std::string& targetName, const std::string& saveExt) {
    targetName = WithExtension(sourceName, saveExt);
    // "unit" becomes "unit.pas", but "unit." already has an extension, the lone dot, and stays as
    // it is.
    if (FileExtension(sourceName).empty()) sourceName += ".pas";
}

}  // namespace lorven
