// Where the desktop finds its manual: beside the program, or, installed,
// in the data directory beside bin/.
#include "support/program_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/scratch_dir.h"

namespace lorven::tv::testing {
namespace {

// Whatever bears the manual's name beside the program wins, even a directory or a dangling link,
// so the installed copy is chosen only when nothing stands at that name. With neither present the
// result is still the path in bin/, which gives an error message a name to show.
TEST(ProgramFilesTest, TheManualBesideTheProgramWinsAndTheInstalledOneStandsInForAMissingOne) {
    struct Case {
        const char* what;
        bool besideFile, besideDir, besideLink, installed;
        const char* expected;  // relative to the scratch directory
    };
    const Case cases[] = {
        {"only beside", true, false, false, false, "bin/LORVEN.DOC"},
        {"only installed", false, false, false, true, "share/lorven/LORVEN.DOC"},
        {"both", true, false, false, true, "bin/LORVEN.DOC"},
        {"neither: the old name for the error", false, false, false, false, "bin/LORVEN.DOC"},
        {"a directory beside", false, true, false, true, "bin/LORVEN.DOC"},
        {"a dangling link beside", false, false, true, true, "bin/LORVEN.DOC"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so a file or link planted by one row cannot decide the next.
        ScratchDir dir;
        dir.Dir("bin");
        dir.Dir("share");
        dir.Dir("share/lorven");
        if (c.besideFile) dir.File("bin/LORVEN.DOC", "beside");
        if (c.besideDir) dir.Dir("bin/LORVEN.DOC");
        if (c.besideLink) dir.Link("nowhere", "bin/LORVEN.DOC");
        if (c.installed) dir.File("share/lorven/LORVEN.DOC", "installed");
        // bin/lorven itself is not created: the lookup works from the program's path as text.
        EXPECT_EQ(ProgramFiles(dir.At("bin/lorven")).DocFileName(), dir.At(c.expected)) << c.what;
    }
}

// An empty program path yields the bare name, without a leading slash that would point at the root
// directory.
TEST(ProgramFilesTest, WithNoProgramDirectoryTheManualIsInTheCurrentOne) {
    EXPECT_EQ(ProgramFiles("").DocFileName(), "LORVEN.DOC");
}

}  // namespace
}  // namespace lorven::tv::testing
