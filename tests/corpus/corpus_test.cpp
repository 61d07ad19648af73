// Formats every Pascal file of the Free Pascal source package twice with
// the default settings, and twice more in the Standard layout: each run
// must keep the content rule, and the second run must change nothing
// unless unstable.txt (unstable_standard.txt for the Standard layout) names
// the file and the reason.
// Each file the automatic dialect leaves Classic must format exactly as
// with the Classic dialect set.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/text_file.h"
#include "settings/settings.h"
#include "tests/support/content_rule.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

constexpr const char* kPackage = "fpc-source-3.2.2";
constexpr size_t kReportedFailures = 25;

bool IsPascalFile(const std::string& path) {
    for (const char* ext : {".pas", ".pp", ".inc"}) {
        const std::string e(ext);
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The Pascal files the package installed; empty when it is not installed.
std::vector<std::string> PackageFiles() {
    std::vector<std::string> files;
    const std::string command = std::string("dpkg -L ") + kPackage + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return files;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string path(buffer);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        if (IsPascalFile(path)) files.push_back(path);
    }
    ::pclose(pipe);
    std::sort(files.begin(), files.end());
    return files;
}

// The directory all files share, with its final '/'.
std::string CommonDirectory(const std::vector<std::string>& files) {
    std::string common = files.front();
    for (const std::string& f : files) {
        size_t n = 0;
        while (n < common.size() && n < f.size() && common[n] == f[n]) ++n;
        common.resize(n);
    }
    return common.substr(0, common.rfind('/') + 1);
}

// A list of unstable files in tests/corpus: one file a line, its path
// below the package's source directory, a blank, then the reason; '#'
// starts a comment line.
std::map<std::string, std::string> ListedUnstableFiles(const std::string& list) {
    std::map<std::string, std::string> listed;
    std::ifstream in(LORVEN_SOURCE_DIR "/tests/corpus/" + list);
    if (!in) ADD_FAILURE() << "cannot read tests/corpus/" << list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        listed[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return listed;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// The first line where two texts differ, for the report, with the names of
// the runs that wrote them.
std::string FirstDifference(const std::string& a, const std::string& b,
                            const char* nameA = "first run: ", const char* nameB = "second run:") {
    LineReader ra, rb;
    ra.OpenMemory(a);
    rb.OpenMemory(b);
    std::string la, lb;
    for (int64_t lineNo = 1;; ++lineNo) {
        const bool haveA = ra.ReadLine(la), haveB = rb.ReadLine(lb);
        if (!haveA && !haveB) return "line ends only";
        if (haveA != haveB || la != lb)
            return "line " + std::to_string(lineNo) + "\n  " + nameA + " \"" + la + "\"\n  " + nameB + " \"" + lb +
                   "\"";
    }
}

// Calls Work(I) for every index of Files, on as many threads as there are
// processors.
template <typename Work>
void ForEachFile(const std::vector<std::string>& files, Work work) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < files.size(); i = next++) work(i);
        });
    }
    for (std::thread& t : workers) t.join();
}

struct FileOutcome {
    bool changed = false;  // the first run's text differs from the source
    std::string breach;    // the content rule broken by either run
    std::string unstable;  // the second run changed the first run's text
};

FileOutcome FormatTwice(const std::string& path, Layout layout) {
    FileOutcome outcome;
    std::string source;
    if (!ReadFile(path, source)) {
        outcome.breach = "cannot be read";
        return outcome;
    }
    const Settings settings;
    const auto format = [&](const std::string& text) {
        return FormatInMemory(settings, text, LineEndMode::lf, nullptr, Dialect::automatic, layout);
    };
    const MemoryRunResult first = format(source);
    const MemoryRunResult second = format(first.target);
    auto check = [&outcome](const char* run, const std::string& from, const MemoryRunResult& to) {
        if (!outcome.breach.empty()) return;
        if (!to.completed) {
            outcome.breach = std::string(run) + ": the run did not complete";
        } else if (auto breach = CheckContentRule(from, to.target, to.fillerChar, LetterCase::mayChange)) {
            outcome.breach = std::string(run) + ": " + DescribeBreach(*breach);
        }
    };
    check("first run", source, first);
    check("second run", first.target, second);
    outcome.changed = first.target != source;
    if (second.target != first.target) outcome.unstable = FirstDifference(first.target, second.target);
    return outcome;
}

struct LayoutCase {
    Layout layout;
    const char* unstableList;  // in tests/corpus
};

// Names the case in the test's log by its list.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.unstableList; }

class FreePascalCorpusIn : public testing::TestWithParam<LayoutCase> {};

TEST_P(FreePascalCorpusIn, EveryFileKeepsTheContentRuleAndASecondRunChangesNothingMore) {
    const std::vector<std::string> files = PackageFiles();
    if (files.empty()) GTEST_SKIP() << kPackage << " is not installed";
    const std::string root = CommonDirectory(files);
    const LayoutCase& c = GetParam();
    const std::map<std::string, std::string> listed = ListedUnstableFiles(c.unstableList);

    std::vector<FileOutcome> outcomes(files.size());
    ForEachFile(files, [&](size_t i) { outcomes[i] = FormatTwice(files[i], c.layout); });

    size_t changed = 0, breaches = 0, unlisted = 0, stale = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].substr(root.size());
        const FileOutcome& o = outcomes[i];
        if (o.changed) ++changed;
        const auto entry = listed.find(name);
        const bool isListed = entry != listed.end();
        if (!o.breach.empty() && ++breaches <= kReportedFailures) ADD_FAILURE() << name << ": " << o.breach;
        if (!o.unstable.empty() && !isListed && ++unlisted <= kReportedFailures)
            ADD_FAILURE() << name << ": a second run changes " << o.unstable;
        if (o.unstable.empty() && isListed && ++stale <= kReportedFailures)
            ADD_FAILURE() << name << " is listed in " << c.unstableList << " (\"" << entry->second
                          << "\") but a second run changes nothing";
    }
    std::printf(
        "%zu files under %s, %zu changed by a first run: %zu break the content rule, %zu "
        "change on a second run without being listed, %zu are listed but stable\n",
        files.size(), root.c_str(), changed, breaches, unlisted, stale);
    // A run that copied its source unchanged would keep the rule trivially.
    EXPECT_GT(changed, files.size() / 2);
}

std::string LayoutName(const testing::TestParamInfo<LayoutCase>& info) {
    return info.param.layout == Layout::classic ? "ClassicLayout" : "StandardLayout";
}

INSTANTIATE_TEST_SUITE_P(Layouts, FreePascalCorpusIn,
                         testing::Values(LayoutCase{Layout::classic, "unstable.txt"},
                                         LayoutCase{Layout::standard, "unstable_standard.txt"}),
                         LayoutName);

struct DialectOutcome {
    DialectVerdict verdict;
    std::string difference;  // where Automatic's Classic output differs from Classic's
};

DialectOutcome FormatAutomaticAndClassic(const std::string& path) {
    DialectOutcome outcome;
    std::string source;
    if (!ReadFile(path, source)) return outcome;
    const Settings settings;
    const MemoryRunResult automatic = FormatInMemory(settings, source);
    outcome.verdict = automatic.verdict;
    if (automatic.verdict.modern) return outcome;
    const MemoryRunResult classic = FormatInMemory(settings, source, LineEndMode::lf, nullptr, Dialect::classic);
    if (classic.target != automatic.target)
        outcome.difference = FirstDifference(automatic.target, classic.target, "Automatic:", "Classic:  ");
    return outcome;
}

TEST(FreePascalCorpus, EveryFileAutomaticLeavesClassicFormatsAsWithClassicSet) {
    const std::vector<std::string> files = PackageFiles();
    if (files.empty()) GTEST_SKIP() << kPackage << " is not installed";
    const std::string root = CommonDirectory(files);
    std::vector<DialectOutcome> outcomes(files.size());
    ForEachFile(files, [&](size_t i) { outcomes[i] = FormatAutomaticAndClassic(files[i]); });

    size_t modern = 0, differing = 0;
    std::map<std::string, size_t> byReason;
    for (size_t i = 0; i < files.size(); ++i) {
        const DialectOutcome& o = outcomes[i];
        if (o.verdict.modern) {
            ++modern;
            // The modeswitches by themselves would make a long list.
            const bool modeswitch = o.verdict.reason.starts_with("{$modeswitch");
            ++byReason[modeswitch ? "{$modeswitch ...}" : o.verdict.reason];
        }
        if (!o.difference.empty() && ++differing <= kReportedFailures)
            ADD_FAILURE() << files[i].substr(root.size()) << ": left Classic by Automatic, it formats differently at "
                          << o.difference;
    }
    std::printf("%zu files, %zu Modern by Automatic:", files.size(), modern);
    for (const auto& [reason, count] : byReason) std::printf(" %s %zu;", reason.c_str(), count);
    std::printf("\n");
    EXPECT_GT(modern, 0u);
}

}  // namespace
}  // namespace lorven
