// The user's lorven.toml by the XDG rules: XDG_CONFIG_HOME when it is an
// absolute directory, else HOME/.config, else none.
#include "settings/user_settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace lorven {
namespace {

// Checks UserSettingsFile in two ways: with a table of value pairs passed as arguments, and with
// calls that read the process environment. The second way changes variables the whole process
// shares, so ScopedVariable puts each one back at the end of its scope.
TEST(UserSettingsFile, FollowsTheXdgRulesForEachPairOfVariables) {
    struct Case {
        const char* xdgConfigHome;  // null: unset
        const char* home;
        std::string file;
    };
    // An empty or relative first value counts as unset: "cfg" with "/home/u" gives the .config
    // path. Trailing slashes are dropped, and when HOME is not absolute either, as with "~", the
    // result is empty.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/lorven/lorven.toml"},
        {"/cfg", nullptr, "/cfg/lorven/lorven.toml"},
        {"/cfg/", "/home/u", "/cfg/lorven/lorven.toml"},
        {"/", "/home/u", "/lorven/lorven.toml"},
        {nullptr, "/home/u", "/home/u/.config/lorven/lorven.toml"},
        {nullptr, "/home/u//", "/home/u/.config/lorven/lorven.toml"},
        {nullptr, "/", "/.config/lorven/lorven.toml"},
        {"", "/home/u", "/home/u/.config/lorven/lorven.toml"},
        {"cfg", "/home/u", "/home/u/.config/lorven/lorven.toml"},
        {"./cfg", "/home/u", "/home/u/.config/lorven/lorven.toml"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "home/u", ""},
        {"cfg", "~", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserSettingsFile(c.xdgConfigHome, c.home), c.file)
            << "XDG_CONFIG_HOME=" << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
}

// Sets or unsets an environment variable for its lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate getenv's pointer. old_ stays empty only if
        // the variable was unset, so the destructor can tell that from an empty value.
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserSettingsFile, ReadsXdgConfigHomeAndHomeFromTheEnvironment) {
    const ScopedVariable home("HOME", "/home/u");
    {
        const ScopedVariable xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(UserSettingsFile(), "/cfg/lorven/lorven.toml");
    }
    // Unset explicitly, or a value from the surrounding environment would hide the HOME fallback.
    const ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(UserSettingsFile(), "/home/u/.config/lorven/lorven.toml");
}

}  // namespace
}  // namespace lorven
