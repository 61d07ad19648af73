// The desktop's version text, from the version the build declares.
#include <gtest/gtest.h>

#include <string>

#include "app/information_dialogs.h"
#include "tests/support/project_version.h"

namespace lorven {
namespace {

TEST(VersionText, IsLorvenVersionAndTheMajorAndMinorOfTheProjectVersion) {
    const std::string version = ProjectVersion(std::string(LORVEN_SOURCE_DIR) + "/CMakeLists.txt");
    const size_t patch = version.rfind('.');
    ASSERT_NE(patch, std::string::npos) << version;
    EXPECT_EQ(VersionText(), "LORVEN version " + version.substr(0, patch));
}

}  // namespace
}  // namespace lorven
