// The name rules: file-name part, directory, extension, and the backup,
// source and target names made from a name.
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace lorven {
namespace {

TEST(FileNames, SplitAtTheLastSlashAndTheLastDotOfTheFileNamePart) {
    struct Case {
        const char* name;
        const char* part;       // FileNamePart
        const char* directory;  // DirectoryOf
        const char* extension;  // FileExtension
        const char* backup;     // WithExtension(name, ".LVB")
        const char* source;     // MakeTargetName(.., ".NEW"): the source read
        const char* target;     //   and the target written
    };
    const Case cases[] = {
        {"a.pas", "a.pas", ".", ".pas", "a.LVB", "a.pas", "a.NEW"},
        {"dir/prog.PAS", "prog.PAS", "dir", ".PAS", "dir/prog.LVB", "dir/prog.PAS", "dir/prog.NEW"},
        {"a.b.pas", "a.b.pas", ".", ".pas", "a.b.LVB", "a.b.pas", "a.b.NEW"},
        {"a/b.c.pas", "b.c.pas", "a", ".pas", "a/b.c.LVB", "a/b.c.pas", "a/b.c.NEW"},
        // Without an extension the source is read as NAME.pas.
        {"noext", "noext", ".", "", "noext.LVB", "noext.pas", "noext.NEW"},
        // A dot in a directory name is no extension.
        {"dir.v2/FILE", "FILE", "dir.v2", "", "dir.v2/FILE.LVB", "dir.v2/FILE.pas", "dir.v2/FILE.NEW"},
        {"x.y/z/w", "w", "x.y/z", "", "x.y/z/w.LVB", "x.y/z/w.pas", "x.y/z/w.NEW"},
        // A trailing dot is an empty extension: nothing is appended to the source.
        {"x.", "x.", ".", ".", "x.LVB", "x.", "x.NEW"},
        {"x..", "x..", ".", ".", "x..LVB", "x..", "x..NEW"},
        // A hidden file's name is all extension: its stem is empty.
        {".profile", ".profile", ".", ".profile", ".LVB", ".profile", ".NEW"},
        {"./.hidden", ".hidden", ".", ".hidden", "./.LVB", "./.hidden", "./.NEW"},
        {"d/.a.pas", ".a.pas", "d", ".pas", "d/.a.LVB", "d/.a.pas", "d/.a.NEW"},
        // The root, and names ending in '/': an empty file-name part.
        {"/prog.pas", "prog.pas", "/", ".pas", "/prog.LVB", "/prog.pas", "/prog.NEW"},
        {"/", "", "/", "", "/.LVB", "/.pas", "/.NEW"},
        {"dir/", "", "dir", "", "dir/.LVB", "dir/.pas", "dir/.NEW"},
        {"a.d/", "", "a.d", "", "a.d/.LVB", "a.d/.pas", "a.d/.NEW"},
        // Only the last slash separates: a doubled one stays in the directory.
        {"a//b.pas", "b.pas", "a/", ".pas", "a//b.LVB", "a//b.pas", "a//b.NEW"},
        {"", "", ".", "", ".LVB", ".pas", ".NEW"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNamePart(c.name), c.part) << c.name;
        EXPECT_EQ(DirectoryOf(c.name), c.directory) << c.name;
        EXPECT_EQ(FileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(WithExtension(c.name, ".LVB"), c.backup) << c.name;
        std::string source = c.name, target;
        MakeTargetName(source, target, ".NEW");
        EXPECT_EQ(source, c.source) << c.name;
        EXPECT_EQ(target, c.target) << c.name;
    }
}

TEST(FileNames, PascalExtensionsAreKnownWhateverTheirCase) {
    for (const char* ext : {".pas", ".PAS", ".pp", ".Pp", ".inc", ".INC", ".lpr", ".dpr", ".DPK", " .pas "}) {
        EXPECT_TRUE(IsPascalExtension(ext)) << ext;
    }
    // Near misses: a longer or shorter extension, no dot, none at all.
    for (const char* ext : {"", ".", ".p", ".pass", ".ppu", ".incl", "pas", ".txt", ".LVN"}) {
        EXPECT_FALSE(IsPascalExtension(ext)) << ext;
    }
}

}  // namespace
}  // namespace lorven
