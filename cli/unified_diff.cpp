// Unified diff output over the edit script that dtl computes.
#include "cli/unified_diff.h"

#include <dtl/dtl.hpp>

namespace lorven {

namespace {

using LineDiff = dtl::Diff<std::string, std::vector<std::string>>;

void AppendLine(std::string& out, const char* mark, const std::string& line) {
    out += mark;
    out += line;
    if (!line.empty() && line.back() == '\n') return;
    out += '\n';
    // Only the last line of a text can lack a line end.
    if (line.empty() || line.back() != '\r') out += "\\ No newline at end of file\n";
}

template <typename Elements>
void AppendElements(std::string& out, const Elements& elements) {
    for (const auto& [line, info] : elements) {
        const char* mark = info.type == dtl::SES_ADD      ? "+"
                           : info.type == dtl::SES_DELETE ? "-"
                                                          : " ";
        AppendLine(out, mark, line);
    }
}

}  // namespace

std::vector<std::string> SplitKeepingLineEnds(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.emplace_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string UnifiedDiff(const std::string& name, std::string_view before, std::string_view after) {
    if (before == after) return {};
    LineDiff diff(SplitKeepingLineEnds(before), SplitKeepingLineEnds(after));
    diff.compose();
    diff.composeUnifiedHunks();
    std::string out = "--- " + name + "\t(source)\n+++ " + name + "\t(formatted)\n";
    for (const auto& hunk : diff.getUniHunks()) {
        out += "@@ -" + std::to_string(hunk.a) + "," + std::to_string(hunk.b) + " +" +
               std::to_string(hunk.c) + "," + std::to_string(hunk.d) + " @@\n";
        AppendElements(out, hunk.common[0]);
        AppendElements(out, hunk.change);
        AppendElements(out, hunk.common[1]);
    }
    return out;
}

}  // namespace lorven
