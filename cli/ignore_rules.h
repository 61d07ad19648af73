// The patterns of one .lorvenignore file (or of the --exclude globs), in the
// syntax people know from their version control's ignore files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lorven {

enum class IgnoreVerdict : unsigned char { unmatched, ignored, included };

class IgnoreRules {
public:
    // Adds one line: blank lines and lines starting with '#' add nothing; a
    // leading '!' re-includes what matches; a trailing '/' matches
    // directories only; a '/' at the start or in the middle anchors the
    // pattern to the rules' own directory, otherwise it matches a name at
    // any depth below it. '*' and '?' match within one name, [...] one
    // byte of a set or range ('!' or '^' first negates it), "**" as a
    // whole name any number of directories, and '\' takes the next byte
    // as it is. Trailing blanks (unless escaped) and a trailing CR go.
    void AddLine(std::string_view line);
    // Adds every line of Text, a whole ignore file.
    void AddText(std::string_view text);

    // What the last pattern that matches says of a path, given as its names
    // below the rules' directory; unmatched when none does.
    IgnoreVerdict Match(std::span<const std::string> path, bool isDirectory) const;
    bool Empty() const { return rules_.empty(); }

private:
    struct Rule {
        std::vector<std::string> names;  // the pattern split at '/'
        bool anchored = false;           // matched against the whole path, not its last name
        bool directoryOnly = false;
        bool negated = false;
    };
    static bool Matches(const Rule& rule, std::span<const std::string> path, bool isDirectory);

    std::vector<Rule> rules_;
};

// Whether Name matches Pattern, a glob of '*', '?', [...] and '\' escapes
// for one name (no '/' in either).
bool GlobMatchesName(std::string_view pattern, std::string_view name);

}  // namespace lorven
