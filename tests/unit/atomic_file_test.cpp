// Files written whole: links at the name replaced, modes and owners taken
// from the origin, nothing left behind, byte copies.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/file_size_limit.h"

namespace lorven {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "lorven_atomic_XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string At(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
        std::ofstream(At(name), std::ios::binary) << bytes;
        ::chmod(At(name).c_str(), mode);
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(At(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    mode_t ModeOf(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(::lstat(At(name).c_str(), &st), 0) << name;
        return st.st_mode;
    }
    // The names in the directory, hidden temporaries included.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Write(const std::string& name, const std::string& text, const FileOrigin* origin = nullptr) {
        AtomicFile file;
        if (!file.Create(At(name), Durability::synced, origin)) return false;
        file.Writer().WriteRaw(text);
        return file.Commit();
    }

    std::string dir_;
};

TEST_F(AtomicFileTest, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* what;
        void (*plant)(const std::string& dir);
    };
    const Case cases[] = {
        {"symbolic link", [](const std::string& d) { ASSERT_EQ(::symlink("victim", (d + "/t").c_str()), 0); }},
        {"hard link", [](const std::string& d) { ASSERT_EQ(::link((d + "/victim").c_str(), (d + "/t").c_str()), 0); }},
    };
    for (const Case& c : cases) {
        Put("victim", "precious");
        c.plant(dir_);
        ASSERT_TRUE(Write("t", "new")) << c.what;
        EXPECT_EQ(Slurp("victim"), "precious") << c.what;
        EXPECT_EQ(Slurp("t"), "new") << c.what;
        EXPECT_TRUE(S_ISREG(ModeOf("t"))) << c.what;
        EXPECT_EQ(Names(), (std::vector<std::string>{"t", "victim"})) << c.what;
        fs::remove(At("t"));
    }
    // A dangling link creates nothing where it points.
    ASSERT_EQ(::symlink("nowhere", At("d").c_str()), 0);
    ASSERT_TRUE(Write("d", "x"));
    EXPECT_FALSE(fs::exists(At("nowhere")));
}

TEST_F(AtomicFileTest, AnAbandonedOrFailedFileLeavesNothingAndTheOldFileWhole) {
    Put("t", "old");
    {
        AtomicFile file;
        ASSERT_TRUE(file.Create(At("t"), Durability::none));
        file.Writer().WriteRaw("half");
    }  // destroyed without Commit
    EXPECT_EQ(Slurp("t"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"t"}));
    // A target name that cannot be taken (a directory there) fails.
    fs::create_directory(At("sub"));
    EXPECT_FALSE(Write("sub", "x"));
    // A write that fails (a full disk) fails the commit.
    {
        FileSizeLimit full(10);
        EXPECT_FALSE(Write("t", std::string(100, 'x')));
    }
    EXPECT_EQ(Slurp("t"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "t"}));
    // A directory that does not exist cannot hold the file.
    EXPECT_FALSE(Write("missing/t", "x"));
}

// The run names the reason a target could not be made from errno.
TEST_F(AtomicFileTest, AFailedCreateLeavesErrnoSayingWhy) {
    fs::create_directory(At("sub"));
    fs::create_directory(At("locked"));
    ::chmod(At("locked").c_str(), 0500);
    struct Case {
        const char* name;
        int error;
    };
    std::vector<Case> cases = {{"sub", EISDIR}, {"missing/t", ENOENT}};
    if (::geteuid() != 0) cases.push_back({"locked/t", EACCES});  // root writes anywhere
    for (const Case& c : cases) {
        AtomicFile file;
        errno = 0;
        EXPECT_FALSE(file.Create(At(c.name), Durability::none)) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    ::chmod(At("locked").c_str(), 0700);
}

TEST_F(AtomicFileTest, TakesTheOriginsModeOrTheOldFilesOrTheUsualOne) {
    const FileOrigin privateSource{0600, ::geteuid(), ::getegid()};
    ASSERT_TRUE(Write("a", "x", &privateSource));
    EXPECT_EQ(ModeOf("a") & 07777, 0600u);
    Put("b", "old", 0640);
    ASSERT_TRUE(Write("b", "x"));
    EXPECT_EQ(ModeOf("b") & 07777, 0640u);
    // An existing file's bits are replaced by the origin's, not kept.
    Put("c", "old", 0644);
    ASSERT_TRUE(Write("c", "x", &privateSource));
    EXPECT_EQ(ModeOf("c") & 07777, 0600u);
}

TEST_F(AtomicFileTest, SetUidIsKeptOnlyWithTheOwner) {
    const FileOrigin mine{04755, ::geteuid(), ::getegid()};
    ASSERT_TRUE(Write("mine", "x", &mine));
    EXPECT_EQ(ModeOf("mine") & 07777, 04755u);
    // An owner the program cannot give the file away to: as root it can,
    // otherwise the set-uid bit goes.
    const uid_t other = ::geteuid() == 0 ? 12345 : ::geteuid() + 1;
    const FileOrigin theirs{04755, other, ::getegid()};
    ASSERT_TRUE(Write("theirs", "x", &theirs));
    struct stat st {};
    ASSERT_EQ(::stat(At("theirs").c_str(), &st), 0);
    if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, other);
        EXPECT_EQ(st.st_mode & 07777, 04755u);
    } else {
        EXPECT_EQ(st.st_mode & 07777, 0755u);
    }
}

TEST_F(AtomicFileTest, ComparesWhatWasWrittenWithAFile) {
    Put("same", "abc\r\n");
    Put("longer", "abc\r\nx");
    AtomicFile file;
    ASSERT_TRUE(file.Create(At("t"), Durability::none));
    file.Writer().WriteRaw("abc\r\n");
    EXPECT_TRUE(file.SameBytesAs(At("same")));
    EXPECT_FALSE(file.SameBytesAs(At("longer")));
    EXPECT_FALSE(file.SameBytesAs(At("missing")));
}

TEST_F(AtomicFileTest, CopiesBytesAsTheyAreWithTheSourcesMode) {
    const std::string bytes = std::string("a\rb\n\r\n", 6) + std::string(300, 'x') +
                              "\x1a"
                              "tail";
    Put("from", bytes, 0600);
    Put("to", "kept", 0644);
    ASSERT_TRUE(CopyFileAtomically(At("from"), At("to")));
    EXPECT_EQ(Slurp("to"), bytes);
    EXPECT_EQ(ModeOf("to") & 07777, 0600u);
    // A missing source or one that is not a regular file leaves the target.
    Put("to", "kept");
    EXPECT_FALSE(CopyFileAtomically(At("missing"), At("to")));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileAtomically(At("fifo"), At("to")));
    EXPECT_EQ(Slurp("to"), "kept");
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "from", "to"}));
}

}  // namespace
}  // namespace lorven
