/*
 * Covers the way from a document's text to the values a component holds. The first tests pin down
 * which numbers the XML helpers accept and how an error is traced to its line. The others run
 * PlayerLevels in a Runtime with two temporary folders, one for built-in resources and one for
 * persistent copies: a valid copy wins, a damaged one gives way to the resource, and damage is
 * noted for the player. The level stored under CurrLvl selects the entry, so it has to be set
 * before a document is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "profile/DamagedDocuments.h"
#include "profile/DataDocument.h"
#include "profile/ParseError.h"
#include "profile/PlayerLevels.h"
#include "profile/ProfileKeys.h"
#include "profile/UpdateSettings.h"
#include "profile/XmlText.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// An absent expected value stands for a ParseError. The limit is that of a 32-bit int: 2147483647
// is read, while 2147483648 is refused instead of wrapping round to a negative number.
TEST(DocumentNumbers, IntegersAllowASignAndSurroundingWhiteSpaceOnly) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"42", 42},
        {" \t42\n", 42},
        {"-7", -7},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"4 2", std::nullopt},
        {"42x", std::nullopt},
        {"4.0", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Asks whether a value is present, not whether it is non-zero, so the case "0" is compared
        // as a number and not expected to throw.
        if (expected) {
            EXPECT_EQ(xml::parseInt(text), *expected) << '"' << text << '"';
        } else {
            EXPECT_THROW(xml::parseInt(text), ParseError) << '"' << text << '"';
        }
    }
}

// A comma is refused whatever the decimal sign of the player's language is. 1e99 is well formed
// but far above the largest float, about 3.4e38, and counts as an error instead of becoming
// infinity.
TEST(DocumentNumbers, DecimalNumbersUseAPointAndMustBeFinite) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"125", 125.0f},    {" 90.5 ", 90.5f},      {"-1.25", -1.25f},     {"+.5", 0.5f},
        {"1e2", 100.0f},    {"90,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"", std::nullopt}, {"1e99", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        if (expected) {
            EXPECT_FLOAT_EQ(xml::parseFloat(text), *expected) << '"' << text << '"';
        } else {
            EXPECT_THROW(xml::parseFloat(text), ParseError) << '"' << text << '"';
        }
    }
}

TEST(DocumentNumbers, TheErrorNamesTheElementAndItsLine) {
    const std::string text = "<a>\n  <b/>\n  <xp_need>many</xp_need>\n  <c/>\n</a>";
    const pugi::xml_document document = xml::parse(text);
    try {
        xml::intOf(document.first_child().child("xp_need"));
        // Reached only when intOf returns normally, which would otherwise let the test pass
        // without checking anything.
        FAIL() << "no error";
    } catch (const ParseError& error) {
        EXPECT_EQ(xml::located(text, error), "line 3: <xp_need>: not a decimal integer: \"many\"");
    }
}

class Documents : public ::testing::Test {
protected:
    // Both folders are set before any component exists, so that no test reads or moves a file of a
    // real profile.
    Documents() {
        engine::RuntimeOptions options;
        options.dataDir = data.path();
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->state<UpdateSettings>().persistentFolder = persistent.path();
    }

    // Each call makes a new object with its own component. Tests that want the document read as in
    // the game call step() afterwards; the others call the reading methods themselves.
    PlayerLevels& playerLevels() {
        return runtime->createObject("PlayerLevels").addComponent<PlayerLevels>();
    }

    // The folders are declared before the runtime. They exist when the constructor takes their
    // paths, and they outlive the runtime, as members are destroyed in reverse order.
    support::TempFolder data;
    support::TempFolder persistent;
    std::unique_ptr<engine::Runtime> runtime;
};

// fileName keeps the last part of a resource name and puts a slash in front of it. The slash
// matters because getPath only joins the two strings: without it the name would run on from the
// folder's own name.
TEST_F(Documents, PathsAreTheFolderFollowedDirectlyByTheName) {
    EXPECT_EQ(DataDocument::fileName("CustomData/PlayerLevels"), "/PlayerLevels");
    EXPECT_EQ(DataDocument::fileName("Tasks"), "/Tasks");
    EXPECT_EQ(playerLevels().getPath("/Tasks"), persistent.path().string() + "/Tasks");
}

// The names fail in two ways. Those with ".." climb out of the folder, and those without a leading
// slash are joined to the folder's own name and so point beside it. A ".." is not needed for a
// name to be refused.
TEST_F(Documents, ACopyNameThatWouldLeaveTheFolderIsRefused) {
    persistent.write("inside/Tasks.xml", "<d/>");
    for (const char* name : {"Tasks", "/../Tasks", "/inside/../../Tasks", ""}) {
        EXPECT_FALSE(DataDocument::persistentCopy(*runtime, name)) << name;
    }
    EXPECT_TRUE(runtime->log().contains(engine::LogLevel::Warning, "outside"));
    // The extension is added by persistentCopy, so names are passed without ".xml". A subfolder is
    // allowed as long as the path stays inside.
    EXPECT_EQ(DataDocument::persistentCopy(*runtime, "/inside/Tasks"), "<d/>");
}

TEST_F(Documents, NeitherCopyNorResourceGivesNothingAndAWarning) {
    EXPECT_FALSE(DataDocument::text(*runtime, "CustomData/Tasks"));
    EXPECT_TRUE(runtime->log().contains(engine::LogLevel::Warning, "CustomData/Tasks"));
}

// The list comes last under the root because the reader looks for its entries in the root's last
// child.
std::string levelsDocument(const std::string& entries) {
    return "<?xml version=\"1.0\"?><player_levels><version>1</version><levels>" + entries +
           "</levels></player_levels>";
}
std::string levelEntry(const std::string& name, int need, int level) {
    return "<" + name + "><xp_need>" + std::to_string(need) + "</xp_need><player_level>" +
           std::to_string(level) + "</player_level></" + name + ">";
}

// The expected values 11 and 1 are those the fields are given before the reading, so they also
// stand for a field left untouched.
struct LevelCase {
    const char* name;
    int currentLevel;
    std::string document;
    int xpNeeded;  // starting from 11
    int levelNo;   // starting from 1
};
using support::PrintTo;

// Deriving from both adds parameters to the existing fixture, so these cases get the same runtime
// and folders as the plain tests.
class PlayerLevelReading : public Documents, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayerLevelReading, TakesTheValuesOfTheCurrentLevelsEntry) {
    const LevelCase& c = GetParam();
    runtime->preferences().setInt(keys::CurrLvl, c.currentLevel);
    PlayerLevels& levels = playerLevels();
    // No entry in the cases needs 11, so finding it afterwards proves that nothing was taken.
    levels.xpNeeded = 11;
    levels.levelNo = 1;
    levels.readingData(c.document);
    EXPECT_EQ(levels.xpNeeded, c.xpNeeded);
    EXPECT_EQ(levels.levelNo, c.levelNo);
}

// Entry names are compared as text, so level 1 finds "xp_1" but not "xp_01". The reading does not
// stop at the first match: of two "xp_2" entries with 160 and 170 the second remains. An entry
// without <player_level> changes only xpNeeded, which is why one case ends with 160 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLevelReading,
    ::testing::Values(
        LevelCase{"LevelOne", 1,
                  levelsDocument(levelEntry("xp_1", 100, 1) + levelEntry("xp_2", 160, 2)), 100, 1},
        LevelCase{"LeadingZeroNeverMatches", 1, levelsDocument(levelEntry("xp_01", 100, 1)), 11, 1},
        LevelCase{"BeyondTheLastEntryKeepsThePreviousValues", 3,
                  levelsDocument(levelEntry("xp_1", 100, 1) + levelEntry("xp_2", 160, 2)), 11, 1},
        LevelCase{"TheLastOfEqualEntriesWins", 2,
                  levelsDocument(levelEntry("xp_2", 160, 2) + levelEntry("xp_2", 170, 2)), 170, 2},
        LevelCase{"OtherChildrenAreIgnored", 2,
                  levelsDocument("<xp_2><bonus>x</bonus><xp_need>160</xp_need></xp_2>"), 160, 1},
        LevelCase{"ACommentAsTheLastChildMeansNoEntries", 1,
                  "<p><version>1</version>" + levelEntry("xp_1", 100, 1) + "<!-- end --></p>", 11,
                  1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Documents, ABadValueEndsTheReadingAndKeepsWhatWasTaken) {
    runtime->preferences().setInt(keys::CurrLvl, 4);
    PlayerLevels& levels = playerLevels();
    const std::string text =
        levelsDocument("<xp_4><xp_need>900</xp_need><player_level>four</player_level></xp_4>");
    // Values go straight into the fields as they are read, so a throw does not undo earlier ones:
    // the need is already 900 when "four" fails, and levelNo is still 0.
    EXPECT_THROW(levels.readingData(text), ParseError);
    EXPECT_EQ(levels.xpNeeded, 900);
    EXPECT_EQ(levels.levelNo, 0);
}

// What the player is told names the file, the line and the reason, once however often the
// document is read.
TEST_F(Documents, ADamagedDocumentIsReportedWithItsLineOnce) {
    runtime->preferences().setInt(keys::CurrLvl, 1);
    data.write("CustomData/PlayerLevels.xml",
               "<p>\n<version>1</version>\n<levels>\n<xp_1>\n<xp_need>x</xp_need>\n</xp_1>\n"
               "</levels>\n</p>\n");
    // Two components meet the same damage, yet the list below must hold a single entry.
    playerLevels();
    playerLevels();
    runtime->step(kFrame);
    EXPECT_EQ(DamagedDocuments::takeUnshown(*runtime),
              std::vector<std::string>{
                  "CustomData/PlayerLevels.xml, line 5: <xp_need>: not a decimal integer: \"x\""});
    EXPECT_FALSE(DamagedDocuments::anyUnshown(*runtime));
}

TEST_F(Documents, CheckFileExistsReadsOnlyAPresentCopy) {
    runtime->preferences().setInt(keys::CurrLvl, 2);
    PlayerLevels& levels = playerLevels();
    // Without a copy the call changes nothing and does not throw. Once the file is there, the same
    // call reads it at once, with no step in between.
    levels.checkFileExists("/PlayerLevels");
    EXPECT_EQ(levels.xpNeeded, 0);

    persistent.write("PlayerLevels.xml", levelsDocument(levelEntry("xp_2", 333, 2)));
    levels.checkFileExists("/PlayerLevels");
    EXPECT_EQ(levels.xpNeeded, 333);
    EXPECT_EQ(levels.levelNo, 2);
}

TEST_F(Documents, TheFirstFramePrefersAValidCopyToTheResource) {
    runtime->preferences().setInt(keys::CurrLvl, 1);
    data.write("CustomData/PlayerLevels.xml", levelsDocument(levelEntry("xp_1", 100, 1)));
    persistent.write("PlayerLevels.xml", levelsDocument(levelEntry("xp_1", 250, 1)));
    PlayerLevels& fromCopy = playerLevels();
    runtime->step(kFrame);
    EXPECT_EQ(fromCopy.xpNeeded, 250);

    // The copy breaks off before its closing tags, so it cannot be parsed. A new component then
    // has to end up with the 100 of the resource and not the 250 of the earlier copy.
    persistent.write("PlayerLevels.xml", "<player_levels><levels>");
    PlayerLevels& afterDamage = playerLevels();
    runtime->step(kFrame);
    EXPECT_EQ(afterDamage.xpNeeded, 100);
    EXPECT_TRUE(runtime->log().contains(engine::LogLevel::Warning, "not a valid document"));
}

// A copy of the right shape with a value its reader cannot use falls back to the built-in text
// and is moved aside, so the next start neither reads it nor warns again.
TEST_F(Documents, ACopyWithAnUnusableValueIsMovedAsideForTheBuiltInText) {
    runtime->preferences().setInt(keys::CurrLvl, 1);
    data.write("CustomData/PlayerLevels.xml", levelsDocument(levelEntry("xp_1", 100, 1)));
    // A need of 0 is a proper integer in a well-formed document, so it is the value itself that
    // gets the copy turned down, not the parsing.
    persistent.write("PlayerLevels.xml", levelsDocument(levelEntry("xp_1", 0, 1)));
    PlayerLevels& levels = playerLevels();
    runtime->step(kFrame);
    EXPECT_EQ(levels.xpNeeded, 100);
    EXPECT_FALSE(std::filesystem::exists(persistent / "PlayerLevels.xml"));
    EXPECT_TRUE(std::filesystem::exists(persistent / "PlayerLevels.xml.broken-1"));
}

}  // namespace
}  // namespace game
