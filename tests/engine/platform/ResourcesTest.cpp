/*
 * Checks that resource text is found by a path without an extension and that lookups stay inside
 * the data folder. The fixture writes real files before each test, and each test then builds its
 * own Resources over the "data" subfolder.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder with one XML resource, one text resource and a secret beside the folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "data" / "CustomData");
        std::ofstream(root_ / "data" / "CustomData" / "GameData.xml") << "<Root/>";
        std::ofstream(root_ / "data" / "CustomData" / "Tips.txt") << "tip";
        std::ofstream(root_ / "secret.xml") << "secret";
    }
    support::TempFolder temp_;
    // Initialised from temp_, so it must stay declared after it.
    const fs::path root_ = temp_.path();
};

TEST_F(ResourcesTest, ReadsResourcesByPathWithoutExtension) {
    const Resources resources(root_ / "data");
    // Joining an absolute path to a folder with fs::path drops the folder, so this case would
    // reach the secret if the lookup merely joined and opened.
    const std::string absolute = (root_ / "secret").string();
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // Both ".." paths lead to the existing secret.xml, so their nullopt cannot come from a missing
    // file.
    const Case cases[] = {
        {"CustomData/GameData", "<Root/>"},   {"CustomData/Tips", "tip"},
        {"CustomData/Missing", std::nullopt}, {"CustomData", std::nullopt},
        {"../secret", std::nullopt},          {"CustomData/../../secret", std::nullopt},
        {absolute.c_str(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(resources.text(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, XmlIsPreferredOverText) {
    std::ofstream(root_ / "data" / "CustomData" / "GameData.txt") << "plain";
    EXPECT_EQ(Resources(root_ / "data").text("CustomData/GameData"), "<Root/>");
}

}  // namespace
}  // namespace engine
