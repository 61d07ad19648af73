// What the scripted fuzz targets share: reading the input a byte at a time,
// the promise check, the scratch directory they work in and the wheel step.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tv/directory_listing.h"
#include "tv/driver/headless_driver.h"

namespace lorven::fuzz {

inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Reads the input a byte at a time; zeros once it is used up.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    uint8_t Next() { return AtEnd() ? 0 : data_[pos_++]; }
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(data_) + pos_, size_ - std::min(pos_, size_)};
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A new directory under /tmp named after the target, resolved.
inline std::string NewScratchDirectory(const std::string& target) {
    std::string pattern = "/tmp/lorven-fuzz-" + target + "-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "the scratch directory can be made");
    return std::filesystem::canonical(pattern).native();
}

inline void RemoveTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// The directory the process started in, which libFuzzer's relative paths
// are taken against.
inline const std::string& StartDirectory() {
    static const std::string path = tv::CurrentDirectory();
    return path;
}

inline void Enter(const std::string& directory) {
    Require(::chdir(directory.c_str()) == 0, "a work directory can be entered");
}

inline void PushWheel(tv::HeadlessDriver& screen, int x, int y, uint8_t wheel) {
    tv::TEvent e;
    e.what = tv::evMouseDown;
    e.mouse.where = {x, y};
    e.mouse.wheel = wheel;
    screen.PushEvent(e);
}

}  // namespace lorven::fuzz
