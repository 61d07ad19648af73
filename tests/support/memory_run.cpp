// Formatting bytes in memory with a seam that agrees to everything.
#include "tests/support/memory_run.h"

#include "caps/cap_dictionary.h"
#include "platform/text_file.h"
#include "support/user_seam.h"

namespace lorven {

namespace {
// Runs the formatter over text in memory: FormatInMemory puts a reader on the source and a writer
// on the result's own string, and hands both to one Formatter whose questions the seam answers
// with Yes.
class AgreeingSeam final : public UserSeam {
public:
    Answer Ask(const Question&) override { return Answer::Yes; }
    void Tell(const Notice&) override {}
    // The string passed by reference stays as it came; only the Yes goes back.
    Answer AskCapitalization(const std::string&, std::string&) override { return Answer::Yes; }
    void ShowProgressLine(int32_t) override {}
};
}  // namespace

MemoryRunResult FormatInMemory(const Settings& settings, std::string_view source, LineEndMode lineEnd,
                               LineHandOff* handOff, Dialect dialect, Layout layout) {
    AgreeingSeam seam;
    CapDictionary dictionary{std::string()};
    dictionary.SetReadOnly(true);
    Formatter formatter(settings, dictionary, seam);
    formatter.SetLineEndMode(lineEnd);
    formatter.SetLineHandOff(handOff);
    formatter.SetDialect(dialect);
    formatter.SetLayout(layout);
    MemoryRunResult result;
    LineReader reader;
    reader.OpenMemory(source);
    LineWriter writer;
    writer.OpenMemory(&result.target);
    result.completed = formatter.FormatLines(reader, writer);
    writer.Close();
    // Read after FormatLines, so both values tell what the run ended with, even when completed is
    // false.
    result.fillerChar = formatter.Options().FillerChar;
    result.verdict = formatter.Verdict();
    return result;
}

}  // namespace lorven
