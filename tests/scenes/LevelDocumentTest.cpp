#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelLayout.h"
#include "support/TempFolder.h"

namespace scenes {
namespace {

constexpr const char* kWithout = "the campaign scene has no level layouts";

// A runtime whose data folder holds "Levels/Dunmere" with `text`, or no such document.
struct Data {
    explicit Data(const char* text) {
        if (text) folder.write("Levels/Dunmere.xml", text);
        engine::RuntimeOptions options;
        options.dataDir = folder.path().string();
        runtime = std::make_unique<engine::Runtime>(std::move(options));
    }
    std::optional<std::vector<LevelLayout>> read() const {
        return readLevelDocument(
            *runtime, "Levels/Dunmere",
            [](const std::string& text) { return readLevelLayouts(text); }, kWithout);
    }
    bool logged(const std::string& error) const {
        return runtime->log().contains(engine::LogLevel::Error, error);
    }

    support::TempFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST(LevelDocument, AMissingDocumentIsAnErrorAndGivesNoLevels) {
    const Data data(nullptr);
    EXPECT_FALSE(data.read());
    EXPECT_TRUE(data.logged(std::string("Levels/Dunmere is missing; ").append(kWithout)));
}

// The message leads from the document to the line and the attribute, and says what is lost.
TEST(LevelDocument, ARefusedDocumentIsAnErrorThatSaysWhere) {
    const Data data(
        "<Levels>\n<Level name=\"Yard\" enemyCount=\"1\">\n  <Enemy/>\n</Level></Levels>");
    EXPECT_FALSE(data.read());
    EXPECT_TRUE(data.logged("Levels/Dunmere: line 3, layout \"Yard\": <Enemy> name: is missing; " +
                            std::string(kWithout)));
}

TEST(LevelDocument, AGoodDocumentGivesItsLayouts) {
    const Data data(
        "<Levels><Level name=\"Yard\" enemyCount=\"1\"><Enemy name=\"E\"/></Level></Levels>");
    const auto layouts = data.read();
    ASSERT_TRUE(layouts);
    EXPECT_EQ(layouts->at(0).name, "Yard");
    EXPECT_FALSE(data.runtime->log().contains(engine::LogLevel::Error, "Levels/Dunmere"));
}

}  // namespace
}  // namespace scenes
