/*
 * Feeds small faulty level documents to the campaign and hunt readers and checks that each is
 * refused with a message that leads to the fault. Every case is a row of data: it is turned into a
 * document of fixed shape, read by the reader it belongs to, and the text of the error is searched
 * for the line, the layout and the attribute or element. The line numbers in the rows depend on
 * the line breaks that the builder puts in, so the two must change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ParseError.h"
#include "scenes/HuntLayout.h"
#include "scenes/LevelLayout.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

using support::PrintTo;

enum class Document { Campaign, Hunt };

// A document whose layout's own attributes are on line 2 and whose last part is on line 4.
struct Case {
    const char* name;
    Document document;
    std::string attributes;  // of the layout element: all of them, or empty for a plain layout
    std::string part;        // the element on line 4
    std::string line;        // where the message must say the fault is
    std::string named;       // the attribute or element the message must name
    // Part of the reason the message must give. Left empty it is found in any message, so such a
    // case checks only the place and the name.
    std::string why = "";
};

std::string text(const Case& c) {
    if (c.document == Document::Campaign) {
        const std::string attributes = c.attributes.empty() ? "enemyCount=\"1\"" : c.attributes;
        return "<Levels>\n<Level name=\"Yard\" " + attributes + ">\n  <Enemy name=\"E\"/>\n  " +
               c.part + "\n</Level></Levels>\n";
    }
    const std::string attributes =
        c.attributes.empty() ? "target=\"Soldiers\" soldiers=\"1\"" : c.attributes;
    return "<Hunts>\n<Hunt series=\"Rifle\" level=\"3\" " + attributes +
           ">\n  <Animal kind=\"Deer\" position=\"0 0 -20\"/>\n  " + c.part + "\n</Hunt></Hunts>\n";
}

std::string layoutName(const Case& c) {
    return c.document == Document::Campaign ? "layout \"Yard\"" : "hunt Rifle 3";
}

void read(const Case& c) {
    if (c.document == Document::Campaign) {
        // The layouts read are dropped, since only the exception matters here.
        readLevelLayouts(text(c));
    } else {
        readHuntingData(text(c));
    }
}

class LayoutErrors : public ::testing::TestWithParam<Case> {};

// Every refusal says where: the line, the layout and the attribute (or the unknown element).
TEST_P(LayoutErrors, NameTheLineTheLayoutAndTheAttribute) {
    const Case& c = GetParam();
    try {
        read(c);
        // Reached only when the reader accepted the document, which is printed in full. An
        // exception of another type is not caught below and fails the test as well.
        FAIL() << "accepted: " << text(c);
    } catch (const game::ParseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("line " + c.line + ", " + layoutName(c) + ": "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
}

constexpr auto kCampaign = Document::Campaign;
constexpr auto kHunt = Document::Hunt;

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutErrors,
    ::testing::Values(
        Case{"LayoutStartNotThreeNumbers", kCampaign, "enemyCount=\"1\" start=\"1 2\"", "", "2",
             "start"},
        Case{"LayoutFlagNeitherTrueNorFalse", kCampaign, "enemyCount=\"1\" runAtStart=\"yes\"", "",
             "2", "runAtStart"},
        Case{"LayoutGunUnknown", kCampaign, "enemyCount=\"1\" gun=\"Bow\"", "", "2", "gun",
             "not a known name"},
        Case{"LayoutHealthBelowZero", kCampaign, "enemyCount=\"1\" health=\"-1\"", "", "2",
             "health", "out of range"},
        // A kill target the layout cannot reach would make the level unwinnable.
        Case{"KillsAskedOverTheEnemies", kCampaign, "enemyCount=\"2\"", "", "2", "enemyCount"},
        Case{"NoKillsAsked", kCampaign, "enemyCount=\"0\"", "", "2", "enemyCount"},
        Case{"UnknownPart", kCampaign, "", "<Tree/>", "4", "<Tree>", "is not a part"},
        Case{"BriefingViewNotThreeNumbers", kCampaign, "", "<Briefing view=\"1 2\"/>", "4", "view"},
        Case{"EnemyKindUnknown", kCampaign, "", "<Enemy name=\"F\" kind=\"Tank\"/>", "4", "kind"},
        Case{"EnemyRouteNotNumbers", kCampaign, "", "<Enemy name=\"F\" patrol=\"0 0 1; 2 x 0\"/>",
             "4", "patrol"},
        Case{"EnemyWithoutName", kCampaign, "", "<Enemy kind=\"Static\"/>", "4", "<Enemy> name",
             "is missing"},
        Case{"EnemyHitPointsBelowZero", kCampaign, "", "<Enemy name=\"F\" hitPoints=\"-5\"/>", "4",
             "hitPoints", "out of range"},
        Case{"CoverWithoutSize", kCampaign, "", "<Cover name=\"C\" center=\"0 0 0\"/>", "4", "size",
             "is missing"},
        Case{"GroundSizeBelowZero", kCampaign, "",
             "<Ground name=\"G\" center=\"0 0 0\" size=\"10 -1 10\"/>", "4", "size",
             "out of range"},
        Case{"HostageWithoutGuard", kCampaign, "", "<Hostage name=\"H\"/>", "4", "guard",
             "is missing"},
        Case{"BarrelWithoutPosition", kCampaign, "", "<Barrel/>", "4", "position", "is missing"},
        Case{"HuntCountsDifferFromItsAnimals", kHunt,
             "target=\"Soldiers\" soldiers=\"1\" chiefs=\"1\"", "", "2", "Chiefs"},
        Case{"HuntWithoutItsMainTarget", kHunt, "target=\"Rangers\" soldiers=\"1\"", "", "2",
             "target"},
        Case{"UnknownHuntPart", kHunt, "", "<Enemy name=\"E\"/>", "4", "<Enemy", "is not a part"},
        Case{"AnimalKindUnknown", kHunt, "", "<Animal kind=\"Wolf\" position=\"0 0 0\"/>", "4",
             "kind"},
        Case{"AnimalWithoutPosition", kHunt, "target=\"Soldiers\" soldiers=\"1\" rangers=\"1\"",
             "<Animal kind=\"Rabbit\"/>", "4", "position", "is missing"},
        Case{"AnimalInAnAreaThatIsNot", kHunt, "target=\"Soldiers\" soldiers=\"1\" rangers=\"1\"",
             "<Animal kind=\"Rabbit\" position=\"0 0 0\" area=\"Nowhere\"/>", "4", "area",
             "Nowhere"},
        Case{"AreaWithoutName", kHunt, "", "<Area center=\"0 0 0\"/>", "4", "name", "is missing"},
        Case{"AreaRadiusBelowZero", kHunt, "", "<Area name=\"A\" center=\"0 0 0\" radius=\"-3\"/>",
             "4", "radius", "out of range"}),
    support::CaseName{});

TEST(LayoutErrors, ADocumentThatIsNotXmlSaysSo) {
    try {
        // The text breaks off inside a tag, so there is no layout to name yet, and the message
        // only has to mention XML.
        readLevelLayouts("<Levels><Level");
        FAIL() << "accepted";
    } catch (const game::ParseError& error) {
        EXPECT_NE(std::string(error.what()).find("XML"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace scenes
