// A scratch directory for tests of the file dialogs, and a guard that
// works in a directory and goes back to the one it came from.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace lorven::tv::testing {

namespace fs = std::filesystem;

// A fresh directory under the test temp dir, removed with its contents afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = fs::path(::testing::TempDir()) / "lorven_dir_XXXXXX";
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << pattern;
        // Resolved, so it compares equal to what the current directory reports.
        std::error_code ec;
        path_ = fs::canonical(pattern, ec).native();
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string At(const std::string& name) const { return path_ + "/" + name; }
    void File(const std::string& name, const std::string& content = {}) const {
        std::FILE* f = std::fopen(At(name).c_str(), "w");
        ASSERT_NE(f, nullptr) << name;
        std::fputs(content.c_str(), f);
        std::fclose(f);
    }
    void Dir(const std::string& name) const { ASSERT_EQ(mkdir(At(name).c_str(), 0755), 0) << name; }
    void Link(const std::string& target, const std::string& name) const {
        ASSERT_EQ(symlink(target.c_str(), At(name).c_str()), 0) << name;
    }

private:
    std::string path_;
};

// Makes `directory` the current one for its lifetime.
class WorkIn {
public:
    explicit WorkIn(const std::string& directory) : previous_(fs::current_path()) { fs::current_path(directory); }
    ~WorkIn() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    WorkIn(const WorkIn&) = delete;
    WorkIn& operator=(const WorkIn&) = delete;

private:
    fs::path previous_;
};

}  // namespace lorven::tv::testing
