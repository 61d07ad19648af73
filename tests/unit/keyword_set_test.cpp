// The keyword set: case-blind lookups, and the padded lookup of a word in a
// line agreeing with the plain one whatever follows the word.
#include "support/keyword_set.h"

#include <gtest/gtest.h>

#include <string>

namespace lorven {
namespace {

KeywordSet<uint8_t> Words() {
    KeywordSet<uint8_t> set;
    set.Insert("a", 1);
    set.Insert("end", 2);
    set.Insert("interface", 3);
    set.Insert("initialization", 4);
    set.Insert("abcdefghijklmnop", 5);  // the longest stored length
    set.Insert("function", 6);          // fills the key's first half exactly
    return set;
}

TEST(KeywordSet, FindsStoredWordsInAnyCaseAndOnlyThem) {
    const KeywordSet<uint8_t> set = Words();
    const std::pair<std::string, uint8_t> cases[] = {
        {"a", 1},
        {"A", 1},
        {"END", 2},
        {"eNd", 2},
        {"Interface", 3},
        {"INITIALIZATION", 4},
        {"ABCDEFGHIJKLMNOP", 5},
        {"fUNCTION", 6},
        {"fraction", 0},  // the same length and end letters as "function"
        {"ends", 0},
        {"en", 0},
        {"e", 0},
        {"interfac", 0},
        {"interfacf", 0},
        {"abcdefghijklmnopq", 0},
        {"", 0},
        {"en_", 0},
    };
    for (const auto& [word, value] : cases) {
        EXPECT_EQ(set.Find(word), value) << word;
        // The same word at the start of a padded line, followed by letters
        // that would make another word if they were read.
        std::string line = word + "dxyzINTERFACEend ";
        line.reserve(line.size() + 16);
        EXPECT_EQ(set.FindPadded(line.data(), word.size()), value) << word;
    }
}

}  // namespace
}  // namespace lorven
