/*
 * Checks how GameDataReader turns catalogue text into lists of seasons, series, levels and guns,
 * how its lookups answer, and how it starts in a running scene. The string helpers nest, from
 * level or gun outwards to catalogue or gunStore, so a case spells out only what is special about
 * it. The first cases hand text straight to a reader. The CatalogueStart cases write files into a
 * temporary data folder, then load a scene and step it, and only then look at the lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "profile/DataDocument.h"
#include "profile/GameDataReader.h"
#include "profile/ParseError.h"
#include "profile/UpdateSettings.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using Level = GameDataReader::Levels;

constexpr float kFrame = 1.0f / 60;

// A mission catalogue: version, then the season list, each season wrapping its series once and
// each series its levels once.
std::string catalogue(const std::string& seasons) {
    return "<?xml version=\"1.0\"?>\n<game_data><version>3</version><seasons>" + seasons +
           "</seasons></game_data>";
}
// The name becomes the element's own tag, not a value inside it, so it has to be a valid XML name
// without blanks; the same holds for series.
std::string season(const std::string& name, const std::string& series) {
    return "<" + name + "><series>" + series + "</series></" + name + ">";
}
std::string series(const std::string& name, const std::string& levels) {
    return "<" + name + "><levels>" + levels + "</levels></" + name + ">";
}
// Extra elements go inside the level, after its number.
std::string level(int number, const std::string& more = {}) {
    return "<level><number>" + std::to_string(number) + "</number>" + more + "</level>";
}
std::string gunStore(const std::string& categories) {
    return "<gun_store><version>1</version><categories>" + categories + "</categories></gun_store>";
}
// The fixed values 40, 70, 75 and 80 all differ, so a reader that mixed up two fields would be
// caught.
std::string gun(const std::string& name, const std::string& price = "500") {
    return "<gun><name>" + name + "</name><price_type>cash</price_type><price_value>" + price +
           "</price_value><clip>40</clip><accuracy>70</accuracy><damage>75</damage>"
           "<range>80</range></gun>";
}

TEST(GameDataReader, ReadsEveryFieldOfALevel) {
    GameDataReader reader;
    // The values cover the forms a number may take: blanks around 90.5, a plus sign before 4, and
    // a negative cash reward. The objective, being text, keeps its blanks, and the unknown colour
    // element is passed over. The four enemy counts differ so that none can stand in for another.
    reader.ReadingSeason(catalogue(season(
        "Dunmere",
        series("Primary",
               "<level><objective>  Clear the road. </objective><time> 90.5 </time>"
               "<number>+4</number><reward_gold>12</reward_gold><reward_cash>-300</reward_cash>"
               "<xp>80</xp><gun>M 107</gun><chief>1</chief><commandor>2</commandor>"
               "<soldier>3</soldier><ranger>4</ranger><target>Rangers</target>"
               "<gun_type>Sniper</gun_type><colour>red</colour></level>"))));

    // Both getters take a position counted from 0 and not a level number: the level found at
    // position 0 here has number 4.
    const Level& read = reader.AllSeason.at(0).getSeriesWithID(0).getLevelsWithId(0);
    EXPECT_EQ(read.Objective, "  Clear the road. ");
    EXPECT_FLOAT_EQ(read.LevelTime, 90.5f);
    EXPECT_EQ(read.levelNo, 4);
    EXPECT_EQ(read.GoldReward, 12);
    EXPECT_EQ(read.CashReward, -300);
    EXPECT_EQ(read.Xp, 80);
    EXPECT_EQ(read.Gun, "M 107");
    EXPECT_EQ(read.Chiefs, 1);
    EXPECT_EQ(read.Commandors, 2);
    EXPECT_EQ(read.Soldiers, 3);
    EXPECT_EQ(read.Rangers, 4);
    EXPECT_EQ(read.MainTarget, "Rangers");
    EXPECT_EQ(read.GunType, "Sniper");
}

TEST(GameDataReader, OnlyTheLastChildOfASeasonOrSeriesIsItsList) {
    GameDataReader reader;
    // In Dunmere the note comes before the series list and is skipped. Support holds two level
    // lists, of which the first, with level 9, is ignored and the second, with level 1, is kept.
    reader.ReadingSeason(catalogue(
        "<Dunmere><note>skipped</note><series>" + series("Primary", level(1) + level(2)) +
        "<Support><levels>" + level(9) + "</levels><levels>" + level(1) + "</levels></Support>" +
        "</series></Dunmere>" + season("Snow", series("Sniper", level(1)))));

    ASSERT_EQ(reader.AllSeason.size(), 2u);
    const GameDataReader::Seasons& dunmere = reader.AllSeason[0];
    EXPECT_EQ(dunmere.Name, "Dunmere");
    ASSERT_EQ(dunmere.listOfSeries.size(), 2u);
    EXPECT_EQ(dunmere.listOfSeries[0].Name, "Primary");
    EXPECT_EQ(dunmere.listOfSeries[0].listOfLevels.size(), 2u);
    ASSERT_EQ(dunmere.listOfSeries[1].listOfLevels.size(), 1u);
    EXPECT_EQ(dunmere.listOfSeries[1].listOfLevels[0].levelNo, 1);
    EXPECT_EQ(reader.findSeason("Snow")->findSeries("Sniper")->listOfLevels.size(), 1u);
}

TEST(GameDataReader, AbsentElementsKeepZeroOrEmpty) {
    GameDataReader reader;
    // An empty level element still adds an entry, which is why at(0) below finds one.
    reader.ReadingSeason(catalogue(season("Dunmere", series("Daily", "<level/>"))));
    const Level& empty = reader.AllSeason[0].listOfSeries[0].listOfLevels.at(0);
    EXPECT_EQ(empty.levelNo, 0);
    EXPECT_EQ(empty.LevelTime, 0);
    EXPECT_EQ(empty.CashReward, 0);
    EXPECT_EQ(empty.Objective, "");
    EXPECT_EQ(empty.MainTarget, "");
}

TEST(GameDataReader, LevelLookupsUseTheLastMatchAndNeverFindANumberlessLevel) {
    GameDataReader reader;
    // Three levels, at positions 0 to 2: number 1 with 10 xp, no number with 5 xp, and number 1
    // again with 20 xp. Looking up number 1 gives the last of them, while position 1 gives the one
    // without a number.
    reader.ReadingSeason(catalogue(
        season("Dunmere", series("Primary", level(1, "<xp>10</xp>") + "<level><xp>5</xp></level>" +
                                                level(1, "<xp>20</xp>")))));
    const GameDataReader::Series& primary = *reader.findSeason("Dunmere")->findSeries("Primary");

    ASSERT_NE(primary.findLevel(1), nullptr);
    EXPECT_EQ(primary.findLevel(1)->Xp, 20);
    EXPECT_EQ(primary.getLevelsWithId(1).levelNo, 0);
    // 0 is what a missing number leaves behind, so it means no number and is not matched, even
    // though the middle level holds it.
    EXPECT_EQ(primary.findLevel(0), nullptr);
    EXPECT_EQ(primary.findLevel(2), nullptr);
    // Names are compared with regard to case.
    EXPECT_EQ(reader.findSeason("dunmere"), nullptr);
    // The two kinds of lookup fail differently: a find answers null, while a position past the end
    // throws.
    EXPECT_THROW(primary.getLevelsWithId(3), std::out_of_range);
}

TEST(GameDataReader, GunsSitDirectlyInTheirCategory) {
    GameDataReader reader;
    // The empty Rifle element still becomes a category, one with an empty gun list.
    reader.ReadingGunStore(
        gunStore("<Sniper>" + gun("M 107") + gun("MK 11", "120") + "</Sniper><Rifle/>"));

    ASSERT_EQ(reader.AllGuns.size(), 2u);
    const GameDataReader::GunStore& snipers = *reader.findCategory("Sniper");
    ASSERT_EQ(snipers.listOfGuns.size(), 2u);
    const GameDataReader::MyGuns& m107 = *snipers.findGun("M 107");
    EXPECT_EQ(m107.PriceType, "cash");
    EXPECT_EQ(m107.Price, 500);
    EXPECT_EQ(m107.Clip, 40);
    EXPECT_EQ(m107.Accuracy, 70);
    EXPECT_EQ(m107.Damage, 75);
    EXPECT_EQ(m107.Range, 80);
    EXPECT_EQ(snipers.findGun("MK 11")->Price, 120);
    EXPECT_TRUE(reader.findCategory("Rifle")->listOfGuns.empty());
}

// Comments are nodes like any other: inside a list each one is an entry without fields.
TEST(GameDataReader, ACommentInsideAListBecomesAnEntry) {
    GameDataReader reader;
    // The comment takes position 0 and moves the M 107 to position 1, so code that goes by
    // position has to reckon with such entries.
    reader.ReadingGunStore(gunStore("<Sniper><!-- the long guns -->" + gun("M 107") + "</Sniper>"));
    const auto& guns = reader.AllGuns.at(0).listOfGuns;
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0].Name, "");
    EXPECT_EQ(guns[1].Name, "M 107");
}

TEST(GameDataReader, ANumberThatDoesNotParseDropsTheEntryBeingBuilt) {
    GameDataReader reader;
    // The bad number sits in the second of three seasons. Dunmere is complete by then and stays,
    // Snow is dropped while being built, and Autumn is never reached.
    const std::string text = catalogue(season("Dunmere", series("Primary", level(1))) +
                                       season("Snow", series("Sniper", level(1, "<xp>lots</xp>"))) +
                                       season("Autumn", series("Sniper", level(1))));
    EXPECT_THROW(reader.ReadingSeason(text), ParseError);
    ASSERT_EQ(reader.AllSeason.size(), 1u);
    EXPECT_EQ(reader.AllSeason[0].Name, "Dunmere");

    // Text that is not well formed throws before the list is touched, so the season read earlier
    // is still there.
    EXPECT_THROW(reader.ReadingSeason("<game_data><seasons>"), ParseError);
    EXPECT_EQ(reader.AllSeason.size(), 1u);
}

// Gives each test a runtime whose data folder already holds a good mission catalogue and a good
// gun catalogue. A test that needs other contents changes the files before it calls
// sceneWithReader.
class CatalogueStart : public ::testing::Test {
protected:
    CatalogueStart() {
        engine::RuntimeOptions options;
        options.dataDir = data.path();
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->state<UpdateSettings>().persistentFolder = persistent.path();
        data.write("CustomData/GameData.xml",
                   catalogue(season("Dunmere", series("Primary", level(1) + level(2)))));
        data.write("CustomData/GunStore.xml", gunStore("<Sniper>" + gun("M 107") + "</Sniper>"));
    }

    GameDataReader& sceneWithReader() {
        // The count before adding is the index the new scene will get, so each call adds and loads
        // a scene of its own, with its own reader object in it.
        const int index = runtime->scenes().count();
        runtime->scenes().add("Scene" + std::to_string(index), [](engine::Runtime& r) {
            r.createObject("GameDataReader").addComponent<GameDataReader>();
        });
        runtime->loadScene(index);
        // The lists are looked at only after this frame, which gives the reader the chance to
        // start and read its files.
        runtime->step(kFrame);
        return *GameDataReader::find(*runtime);
    }

    // Members are destroyed in reverse order, so the runtime goes first and both folders outlive
    // it. Keep the folders declared above the runtime.
    support::TempFolder data;
    support::TempFolder persistent;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(CatalogueStart, OneReaderSurvivesEverySceneLoadWithItsLists) {
    GameDataReader& first = sceneWithReader();
    ASSERT_EQ(first.AllSeason.at(0).listOfSeries.at(0).listOfLevels.size(), 2u);
    EXPECT_TRUE(GameDataReader::isLoaded(*runtime));

    // Changed after the first load, so reading the file again, by either reader, would show up as
    // a season named Changed.
    data.write("CustomData/GameData.xml", catalogue(season("Changed", "")));
    GameDataReader& after = sceneWithReader();
    // One more frame passes before the readers are counted, so that the second scene's reader has
    // gone by then.
    runtime->step(kFrame);

    // Compares addresses: the reader found after the second load must be the very same component
    // and not an equal copy.
    EXPECT_EQ(&after, &first);
    EXPECT_EQ(runtime->findObjectsOfType<GameDataReader>().size(), 1u);
    EXPECT_EQ(first.AllSeason.at(0).Name, "Dunmere");
    EXPECT_EQ(first.AllGuns.at(0).listOfGuns.at(0).Name, "M 107");
}

// A damaged mission catalogue is reported naming its file; the gun catalogue is read all the same.
TEST_F(CatalogueStart, AMissionCatalogueErrorIsReportedAndTheGunCatalogueStillRead) {
    // The bad time is in the only season, so no finished season is left to keep and the list ends
    // up empty.
    data.write("CustomData/GameData.xml",
               catalogue(season("Dunmere", series("Primary", level(1, "<time>soon</time>")))));
    GameDataReader& reader = sceneWithReader();
    EXPECT_TRUE(reader.AllSeason.empty());
    EXPECT_FALSE(reader.AllGuns.empty());
    EXPECT_TRUE(runtime->log().contains(engine::LogLevel::Error, "CustomData/GameData.xml, "));
}

TEST_F(CatalogueStart, AMissingResourceLeavesItsListUnset) {
    // Removed before the scene is loaded, because the files are read when the reader starts.
    std::filesystem::remove(data.path() / "CustomData/GunStore.xml");
    GameDataReader& reader = sceneWithReader();
    EXPECT_FALSE(reader.GunStoreData.has_value());
    EXPECT_TRUE(reader.AllGuns.empty());
    // The missing gun file does not keep the mission catalogue from being read.
    EXPECT_EQ(reader.AllSeason.size(), 1u);
}

// The catalogue is built in: a file of its name in the persistent folder, however valid, is
// never read.
TEST_F(CatalogueStart, APersistentCopyNeverReplacesTheBuiltInText) {
    // Valid but with another season name, so the name read below tells which of the two files was
    // used.
    persistent.write("GameData.xml", catalogue(season("Downloaded", "")));
    GameDataReader& reader = sceneWithReader();
    ASSERT_FALSE(reader.AllSeason.empty());
    EXPECT_EQ(reader.AllSeason[0].Name, "Dunmere");
}

}  // namespace
}  // namespace game
