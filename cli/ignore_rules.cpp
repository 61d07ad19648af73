// Reading and matching ignore patterns: globs within a name, "**" across
// directories, the last matching pattern deciding.
#include "cli/ignore_rules.h"

#include <optional>

#include "support/string_utils.h"

namespace lorven {

namespace {

constexpr size_t kNone = std::string_view::npos;

struct SetMatch {
    bool matched;
    size_t end;  // just past the closing ']'
};

// The set that opens with the '[' at Pattern[At], against C; nullopt when
// it has no closing ']', and the '[' is then a byte like any other.
std::optional<SetMatch> MatchSet(std::string_view pattern, size_t at, unsigned char c) {
    size_t i = at + 1;
    const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negated) ++i;
    bool matched = false;
    // A ']' first in the set is one of its bytes.
    for (const size_t first = i; i < pattern.size();) {
        if (pattern[i] == ']' && i != first) return SetMatch{matched != negated, i + 1};
        auto take = [&] {
            if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
            return static_cast<unsigned char>(pattern[i++]);
        };
        const unsigned char low = take();
        unsigned char high = low;
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            ++i;
            high = take();
        }
        matched = matched || (low <= c && c <= high);
    }
    return std::nullopt;
}

// Matches the one-byte element at Pattern[At] (a '?', a set, an escaped or
// a plain byte) against C; Next is set past the element.
bool MatchElement(std::string_view pattern, size_t at, char c, size_t& next) {
    if (pattern[at] == '?') {
        next = at + 1;
        return true;
    }
    if (pattern[at] == '[') {
        if (const std::optional<SetMatch> set = MatchSet(pattern, at, static_cast<unsigned char>(c))) {
            next = set->end;
            return set->matched;
        }
    }
    if (pattern[at] == '\\' && at + 1 < pattern.size()) ++at;
    next = at + 1;
    return pattern[at] == c;
}

// Names below a directory against a pattern's names, where "**" stands for
// any number of them (at the end: at least one, what is inside).
bool MatchNames(std::span<const std::string> pattern, std::span<const std::string> path) {
    if (pattern.empty()) return path.empty();
    if (pattern.front() == "**") {
        const std::span<const std::string> rest = pattern.subspan(1);
        if (rest.empty()) return !path.empty();
        for (size_t skip = 0; skip <= path.size(); ++skip)
            if (MatchNames(rest, path.subspan(skip))) return true;
        return false;
    }
    return !path.empty() && GlobMatchesName(pattern.front(), path.front()) &&
           MatchNames(pattern.subspan(1), path.subspan(1));
}

// Whether the byte at Line[At] is escaped by an odd run of backslashes.
bool EscapedAt(std::string_view line, size_t at) {
    size_t backslashes = 0;
    while (at > backslashes && line[at - backslashes - 1] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

}  // namespace

// Greedy, going back only to the last '*': a '*' never spans a '/', so one
// name at a time is matched and no pattern costs more than its length
// times the name's.
bool GlobMatchesName(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0;
    size_t starPattern = kNone, starName = 0;
    while (n < name.size()) {
        size_t next = 0;
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && MatchElement(pattern, p, name[n], next)) {
            p = next;
            ++n;
        } else if (starPattern != kNone) {
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void IgnoreRules::AddLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ' && !EscapedAt(line, line.size() - 1)) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    Rule rule;
    if (line.front() == '!') {
        rule.negated = true;
        line.remove_prefix(1);
    }
    if (!line.empty() && line.back() == '/') {
        rule.directoryOnly = true;
        line.remove_suffix(1);
    }
    rule.anchored = line.find('/') != kNone;
    if (!line.empty() && line.front() == '/') line.remove_prefix(1);
    if (line.empty()) return;
    for (std::string_view name : SplitAt(line, '/')) rule.names.emplace_back(name);
    rules_.push_back(std::move(rule));
}

void IgnoreRules::AddText(std::string_view text) {
    for (std::string_view line : SplitAt(text, '\n')) AddLine(line);
}

IgnoreVerdict IgnoreRules::Match(std::span<const std::string> path, bool isDirectory) const {
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule)
        if (Matches(*rule, path, isDirectory)) return rule->negated ? IgnoreVerdict::included : IgnoreVerdict::ignored;
    return IgnoreVerdict::unmatched;
}

bool IgnoreRules::Matches(const Rule& rule, std::span<const std::string> path, bool isDirectory) {
    if (rule.directoryOnly && !isDirectory) return false;
    if (!rule.anchored) return !path.empty() && GlobMatchesName(rule.names.front(), path.back());
    return MatchNames(rule.names, path);
}

}  // namespace lorven
