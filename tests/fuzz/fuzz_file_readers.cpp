// libFuzzer target over the readers of outside files: the line reader
// (in memory and from a file), the parameter file and the capitalization
// dictionary. None may crash, each must keep its promises on any bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "caps/cap_dictionary.h"
#include "platform/text_file.h"
#include "settings/parameter_file.h"
#include "support/string_utils.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// The lines of Bytes by the program's rules, written plainly: CR, CR LF or
// LF end a line, a final line end starts no line.
std::vector<std::string> PlainLines(std::string_view bytes) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            lines.back() += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        if (i + 1 < bytes.size()) lines.emplace_back();
    }
    return lines;
}

// What the reader gives for Bytes: Ctrl-Z bytes that end the file end the
// text; at a NUL, at text after a Ctrl-Z or at a UTF-16 mark it stops with
// the lines that ended before, and says it stopped.
std::pair<std::vector<std::string>, bool> ModelLines(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return {{}, true};
    const size_t stop = bytes.find_first_of(std::string_view("\0\x1a", 2));
    if (stop == std::string_view::npos) return {PlainLines(bytes), false};
    const std::string_view before = bytes.substr(0, stop);
    if (bytes[stop] == '\x1a' && bytes.find_first_not_of('\x1a', stop) == std::string_view::npos)
        return {PlainLines(before), false};
    // The line the stop is in is not given.
    std::vector<std::string> lines = PlainLines(before);
    if (before.empty() || (before.back() != '\r' && before.back() != '\n')) lines.pop_back();
    return {lines, true};
}

std::vector<std::string> ReadAll(LineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

std::string TempPath(const char* what) { return "/tmp/lorven-fuzz-" + std::to_string(::getpid()) + "-" + what; }

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckLineReader(std::string_view bytes, const std::string& path) {
    const auto [want, stops] = ModelLines(bytes);
    LineReader memory;
    memory.OpenMemory(bytes);
    Require(ReadAll(memory) == want, "lines read from memory follow the line rules");
    Require((memory.Problem() != TextProblem::none) == stops, "the reader stops where no text may stand");
    LineReader file;
    Require(file.Open(path), "the file opens");
    Require(ReadAll(file) == want, "lines read from a file are those read from memory");
    Require(file.Problem() == memory.Problem() && file.ProblemLine() == memory.ProblemLine(),
            "a file stops where its bytes in memory stop");
}

void CheckParameters(std::string_view bytes) {
    Settings s;
    UnpackParameters(s, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const TOptionsData& o = s.Options;
    Require(o.SaveExt.Length <= 4 && o.BackupExt.Length <= 4 && o.IndentSpaces.Length <= 1 &&
                o.LineLength.Length <= 3 && o.FillerText.Length <= 1,
            "string fields stay within their capacity");
    Require(s.CapRules.ReservedWordCase <= 3 && s.CapRules.IdentifierCase <= 3, "case rules are known");
    const int32_t length = StrToIntDef(o.LineLength.View());
    Require(length >= 5 && length <= 127, "the separator length is usable");
    Require(StrToIntDef(o.IndentSpaces.View()) >= 0 && StrToIntDef(o.IndentSpaces.View()) <= 9,
            "the indent is a digit");
}

// A dictionary loaded from any file and saved again loads back the same
// entries: the file never loses words.
void CheckDictionary(const std::string& path) {
    QueuedSeam seam;
    CapDictionary first(path);
    if (!first.Load(seam) || !first.InMemory()) return;
    std::vector<std::string> entries;
    for (int i = 1; i <= first.Count(); ++i) {
        Require(first.Entry(i).size() <= 255, "an entry holds at most 255 characters");
        entries.push_back(first.Entry(i));
    }
    first.Save(seam);
    CapDictionary again(path);
    const bool loaded = again.Load(seam);
    Require(loaded && again.Count() == static_cast<int>(entries.size()), "the saved file holds every entry");
    for (int i = 1; i <= again.Count(); ++i)
        Require(again.Entry(i) == entries[static_cast<size_t>(i - 1)], "entries come back as saved");
}

}  // namespace
}  // namespace lorven

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lorven;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = TempPath("input");
    WriteFile(path, bytes);
    CheckLineReader(bytes, path);
    CheckParameters(bytes);
    CheckDictionary(path);
    std::remove(path.c_str());
    return 0;
}
