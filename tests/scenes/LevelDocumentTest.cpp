/*
 * Checks how a level document is loaded from the data folder: the result holds either the layouts
 * or a refusal text. Each test writes its document into a temporary folder, points a runtime at it
 * and reads it through the real layout reader. Refusals are compared whole, so a change to their
 * wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <memory>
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
        // A null text writes nothing, which is how the missing document is set up; an empty string
        // would still create the file.
        if (text) folder.write("Levels/Dunmere.xml", text);
        engine::RuntimeOptions options;
        options.dataDir = folder.path().string();
        runtime = std::make_unique<engine::Runtime>(std::move(options));
    }
    LevelRead<std::vector<LevelLayout>> read() const {
        return readLevelDocument(
            *runtime, "Levels/Dunmere",
            [](const std::string& text) { return readLevelLayouts(text); }, kWithout);
    }

    // Declared before the runtime so that it is destroyed after it: the runtime never outlives the
    // folder it reads from.
    support::TempFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST(LevelDocument, AMissingDocumentIsARefusalAndGivesNoLevels) {
    const Data data(nullptr);
    const auto read = data.read();
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.refusal, std::string("Levels/Dunmere.xml is missing; ").append(kWithout));
}

// The message leads from the document to the line and the attribute, and says what is lost.
TEST(LevelDocument, ARefusedDocumentSaysWhere) {
    const Data data(
        "<Levels>\n<Level name=\"Yard\" enemyCount=\"1\">\n  <Enemy/>\n</Level></Levels>");
    const auto read = data.read();
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.refusal,
              "Levels/Dunmere.xml, line 3, layout \"Yard\": <Enemy> name: is missing; " +
                  std::string(kWithout));
}

TEST(LevelDocument, AGoodDocumentGivesItsLayouts) {
    const Data data(
        "<Levels><Level name=\"Yard\" enemyCount=\"1\"><Enemy name=\"E\"/></Level></Levels>");
    const auto read = data.read();
    // The value is dereferenced next, so a refusal has to stop the test here.
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->at(0).name, "Yard");
    EXPECT_TRUE(read.refusal.empty());
}

}  // namespace
}  // namespace scenes
