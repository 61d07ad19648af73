// Settings records, the punctuation masks and the parameter file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/parameter_file.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

// Binary mode keeps line ends untranslated, so the size is the file's own. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PunctuationMasks, BuiltInFlagsPackToTheFactoryMasks) {
    const Settings s;
    // Bit n of a mask stands for entry n of its group, counted from 0. In the second group 17 is
    // binary 10001, which sets Before for ":=" (bit 0) and ".." (bit 4).
    EXPECT_EQ(std::vector<uint16_t>(s.Masks.PunctBefore, s.Masks.PunctBefore + 4),
              (std::vector<uint16_t>{63, 17, 15, 0}));
    EXPECT_EQ(std::vector<uint16_t>(s.Masks.PunctAfter, s.Masks.PunctAfter + 4),
              (std::vector<uint16_t>{63, 27, 15, 0}));
}

TEST(PunctuationMasks, UnpackSetsEachEntryOfTheGroupFromItsBitOnly) {
    Settings s;
    // The word is 0xFFE1: bit 0 is set, bits 1 to 4 are clear. The group's five entries sit at
    // indexes 6 to 10 of the table.
    s.Masks.PunctBefore[1] = 1 | 0xFFE0;  // ":=" and bits above the group's last entry
    s.UnpackPunctuationMasks();
    EXPECT_EQ(s.PunctuationTable[6].Before, 1);  // :=
    for (int entry : {8, 9, 10, 11}) EXPECT_EQ(s.PunctuationTable[entry - 1].Before, 0) << entry;
    EXPECT_EQ(s.PunctuationTable[11].Before, 1);  // "+" of group 3 untouched
}

TEST(ParameterFile, DefaultsGiveTheDocumentedFortyNineBytes) {
    const ParameterBytes bytes = PackParameters(Settings());
    // After the four stamp bytes come the Before and After masks, eight 16-bit words with the low
    // byte first, so the rules start at byte 20. Texts carry a length byte and are padded to their
    // capacity: 2, '7', '2', 0 is a line length of "72" with room for three digits.
    const uint8_t want[49] = {'2', '.', '1', '0', 63,  0,   17,  0, 15,  0, 0,   0,   63, 0, 27, 0,   15,
                              0,   0,   0,   1,   0,   2,   0,   1, 3,   0, 1,   0,   1,  0, 4,  '.', 'L',
                              'V', 'N', 4,   '.', 'L', 'V', 'B', 1, '3', 2, '7', '2', 0,  1, '*'};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), std::vector<uint8_t>(want, want + 49));
}

TEST(ParameterFile, SavedSettingsComeBackOnLoad) {
    const std::string path = testing::TempDir() + "lorven_params.ini";
    Settings changed;
    changed.Options.Adjust = 2;
    changed.Options.CapitalsBy = 0;
    // Only the mask changes, from 17 to 1; the table of this record still has ".." set. The load
    // below must therefore rebuild the table from the saved masks.
    changed.Masks.PunctBefore[1] = 1;
    QueuedSeam seam;
    SaveParameters(changed, path, seam);
    EXPECT_TRUE(seam.asked.empty());
    EXPECT_EQ(ReadBytes(path).size(), 49u);
    Settings loaded;
    LoadParameters(loaded, path);
    EXPECT_EQ(loaded.Options.Adjust, 2);
    EXPECT_EQ(loaded.Options.CapitalsBy, 0);
    EXPECT_EQ(loaded.PunctuationTable[6].Before, 1);   // ":=" follows the mask
    EXPECT_EQ(loaded.PunctuationTable[10].Before, 0);  // ".." is bit 4 of that word
    std::filesystem::remove(path);
}

TEST(ParameterFile, WrongStampShortFilesAndBadValuesNeverHarmTheRecords) {
    ParameterBytes bytes = PackParameters(Settings());
    bytes[3] = ' ';  // "2.1 "
    Settings s;
    // Differs from the packed default of 3, so a refused file that still wrote its options would
    // show.
    s.Options.Adjust = 1;
    EXPECT_FALSE(UnpackParameters(s, bytes.data(), bytes.size()));
    EXPECT_EQ(s.Options.Adjust, 1);

    bytes = PackParameters(Settings());
    bytes[20] = 9;    // ReservedWordCase outside 0..3
    bytes[31] = 200;  // SaveExt length above its capacity
    bytes[42] = 'x';  // IndentSpaces not a digit
    bytes[44] = '9';  // LineLength "92" stays, it is within 5..127
    // A bad value does not refuse the file: that field keeps what the record held, and the fields
    // after it are still read.
    EXPECT_TRUE(UnpackParameters(s, bytes.data(), bytes.size()));
    EXPECT_EQ(s.CapRules.ReservedWordCase, 1);
    EXPECT_EQ(s.Options.SaveExt.View(), ".LVN");
    EXPECT_EQ(s.Options.IndentSpaces.View(), "3");
    EXPECT_EQ(s.Options.LineLength.View(), "92");

    Settings partial;
    partial.Options.Adjust = 1;
    // 4 stamp bytes, 16 of masks and 2 of one rule make 22. Adjust starts at byte 25, so it keeps
    // its 1.
    EXPECT_TRUE(UnpackParameters(partial, bytes.data(), 22));  // stamp, masks, one rule
    EXPECT_EQ(partial.Options.Adjust, 1);
}

TEST(ParameterFile, AFileThatCannotBeCreatedIsReportedAndNothingElseChanges) {
    QueuedSeam seam;
    SaveParameters(Settings(), "/nonexistent-dir/LORVEN.INI", seam);
    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].text, "Parameters not saved, but will be in effect for this session");
    EXPECT_EQ(seam.asked[0].options, mfWarning | mfOKButton);
}

}  // namespace
}  // namespace lorven
