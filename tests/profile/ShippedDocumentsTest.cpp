/*
 * Reads the shipped documents as the game does and checks what other code takes for granted about
 * them: names that are looked up, numbers without gaps, and needs and rewards that grow. The
 * fixture loads texts from the data folder; a test then hands them to a reader, walks the parsed
 * XML itself, or uses the catalogue that GameDataReader builds. Where a document names a gun, the
 * name is looked up in that catalogue, so an edit to one document can fail the test of another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "engine/core/Runtime.h"
#include "menus/ItemsDocument.h"
#include "profile/DataDocument.h"
#include "profile/DocumentRules.h"
#include "profile/DocumentVersion.h"
#include "profile/GameDataReader.h"
#include "profile/PlayerLevels.h"
#include "profile/ProfileKeys.h"
#include "profile/UpdateSettings.h"
#include "profile/XmlText.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// The documents that ship with the game, read through their readers: each parses whole and its
// references hold.
class ShippedDocuments : public ::testing::Test {
protected:
    ShippedDocuments() {
        engine::RuntimeOptions options;
        // The folder comes from a macro that the build has to define.
        options.dataDir = DUNMERE_DATA_DIR;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        // Points at an empty folder, so that no downloaded copy can take the place of a shipped
        // document.
        runtime->state<UpdateSettings>().persistentFolder = noCopies.path();
    }

    std::string text(const char* resource) {
        auto found = runtime->resources().text(resource);
        // Records the failure and goes on with an empty text, since gtest's fatal checks cannot be
        // used in a function that returns a value. The caller will usually fail as well, and this
        // message names the cause.
        if (!found) ADD_FAILURE() << "missing " << resource;
        return found.value_or("");
    }

    // The lists are filled by the time the component has been added, so the tests use the result
    // without a step. Each call builds a new reader.
    const GameDataReader& catalogue() {
        auto& reader = runtime->createObject("GameDataReader").addComponent<GameDataReader>();
        EXPECT_FALSE(runtime->log().contains(engine::LogLevel::Error, ""));
        return reader;
    }

    // Every entry of a document's list with the inner texts of its children by name; the
    // document must have the shared shape.
    std::vector<std::map<std::string, std::string>> entries(const char* resource) {
        const std::string document = text(resource);
        EXPECT_TRUE(DocumentVersion::of(document).version) << resource;
        const pugi::xml_document parsed = xml::parse(document);
        std::vector<std::map<std::string, std::string>> found;
        // The list is the root's last child, after the version, so an element added behind it
        // would be taken for the list.
        for (pugi::xml_node entry : xml::root(parsed).last_child().children()) {
            // The reference is valid only until the next emplace_back, which may move the vector's
            // contents; it is not used beyond this round of the loop.
            auto& fields = found.emplace_back();
            // Fields are keyed by element name, so with two children of the same name the later
            // one remains.
            for (pugi::xml_node field : entry.children())
                fields[field.name()] = xml::innerText(field);
        }
        return found;
    }

    // Declared before the runtime so that the folder is removed only after the runtime has gone.
    support::TempFolder noCopies;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ShippedDocuments, EveryDocumentHasTheSharedShape) {
    for (const char* resource :
         {"CustomData/GameData", "CustomData/GunStore", "CustomData/PlayerLevels",
          "CustomData/Tasks", "CustomData/Achievements", "CustomData/Inapp",
          "CustomData/RifleSeries", "CustomData/ShotgunSeries", "CustomData/Items"}) {
        // The version is optional, so this fails both for a document without the shared shape and
        // for one with another number.
        EXPECT_EQ(DocumentVersion::of(text(resource)).version, 1) << resource;
    }
}

// The rules a download is held to hold for the shipped copy too.
TEST_F(ShippedDocuments, EveryDownloadableDocumentKeepsItsRules) {
    for (const char* name :
         {"PlayerLevels", "Tasks", "Achievements", "Inapp", "RifleSeries", "ShotgunSeries"}) {
        const DocumentRules* rules = DocumentRules::of(name);
        ASSERT_NE(rules, nullptr) << name;
        // The joined name is a temporary that lives to the end of the whole statement, long enough
        // for text() to use its characters.
        EXPECT_EQ(rules->problem(text((std::string("CustomData/") + name).c_str())), "") << name;
    }
}

TEST_F(ShippedDocuments, TheGunStoreHasTheSixGunsInTwoCategories) {
    const GameDataReader& reader = catalogue();
    const std::map<std::string, std::set<std::string>> expected = {
        {"Sniper", {"M 107", "MK 11"}}, {"Rifle", {"AK 47", "M 16", "HK MP5", "M4A 1"}}};
    // Sizes are compared first. With equal sizes and every name looked up below, a renamed
    // category shows as a failure and not as one more entry.
    ASSERT_EQ(reader.AllGuns.size(), expected.size());
    for (const auto& category : reader.AllGuns) {
        std::set<std::string> names;
        for (const auto& gun : category.listOfGuns) {
            names.insert(gun.Name);
            EXPECT_TRUE(gun.PriceType == "cash" || gun.PriceType == "gold") << gun.Name;
            EXPECT_GT(gun.Price, 0) << gun.Name;
            // Ratings are on a scale from 0 to 100, with both ends allowed.
            for (int rating : {gun.Clip, gun.Accuracy, gun.Damage, gun.Range}) {
                EXPECT_TRUE(rating >= 0 && rating <= 100) << gun.Name;
            }
        }
        // at() throws for a category that is not expected, which also fails the test. Sets are
        // compared, so the order of the guns in the document is free.
        EXPECT_EQ(names, expected.at(category.Name)) << category.Name;
    }
}

TEST_F(ShippedDocuments, TheCatalogueHasTheSeasonsAndSeriesTheMenusLookUp) {
    const GameDataReader& reader = catalogue();
    const std::map<std::string, std::set<std::string>> expected = {
        {"Dunmere", {"Primary", "Support", "Daily"}},
        {"Spring", {"Sniper"}},
        {"Snow", {"Sniper"}},
        {"Autumn", {"Sniper"}}};
    // The seasons and their series are looked up by these exact names, so renaming one in the
    // document means changing the code that asks for it too.
    ASSERT_EQ(reader.AllSeason.size(), expected.size());
    for (const auto& season : reader.AllSeason) {
        std::set<std::string> names;
        // How many levels each series has is the layouts' and the hunts' to say (the catalogue
        // checks of tests/scenes).
        for (const auto& series : season.listOfSeries) names.insert(series.Name);
        EXPECT_EQ(names, expected.at(season.Name));
    }
}

// Finds the count that belongs to a rank named in the document. The names must match to the
// letter, including "Commandors". An unknown rank gives -1, so a check for more than 0 catches a
// misspelt target as well as a target with nobody to hunt.
int countOf(const GameDataReader::Levels& level, const std::string& rank) {
    if (rank == "Chiefs") return level.Chiefs;
    if (rank == "Commandors") return level.Commandors;
    if (rank == "Rangers") return level.Rangers;
    if (rank == "Soldiers") return level.Soldiers;
    return -1;
}

TEST_F(ShippedDocuments, EveryLevelNamesAGunOfItsTypeATargetAndGrowingRewards) {
    const GameDataReader& reader = catalogue();
    for (const auto& season : reader.AllSeason) {
        for (const auto& series : season.listOfSeries) {
            const std::string where = season.Name + series.Name;
            std::set<int> numbers;
            // Starts again for each series: cash has to rise strictly from level to level within
            // one series, and the first reward has to be above 0, but series are not compared with
            // each other.
            int previousCash = 0;
            for (const auto& level : series.listOfLevels) {
                const std::string at = where + " level " + std::to_string(level.levelNo);
                // insert() reports through second whether the number was new, so a repeated level
                // number is caught here.
                EXPECT_TRUE(numbers.insert(level.levelNo).second) << at << " twice";
                // A campaign mission's text is its layout's briefing, a hunt's its objective.
                EXPECT_EQ(level.Objective.empty(), season.Name == "Dunmere") << at;
                EXPECT_GE(level.LevelTime, 60) << at;
                EXPECT_GT(level.CashReward, previousCash) << at;
                previousCash = level.CashReward;
                EXPECT_GT(level.GoldReward, 0) << at;
                EXPECT_GT(level.Xp, 0) << at;
                const auto* category = reader.findCategory(level.GunType);
                // findCategory gives null for an unknown type, so the test must stop here before
                // the gun is looked up through the pointer.
                ASSERT_NE(category, nullptr) << at << " gun type " << level.GunType;
                EXPECT_NE(category->findGun(level.Gun), nullptr) << at << " gun " << level.Gun;
                // The level's main target must be a known rank and have at least one member in
                // that level.
                EXPECT_GT(countOf(level, level.MainTarget), 0)
                    << at << " target " << level.MainTarget;
            }
            EXPECT_EQ(*numbers.begin(), 1) << where;
            // With no number repeated, a lowest of 1 and a highest equal to the count leave no
            // room for gaps. The numbers 1, 2, 4 would fail, as the highest is 4 and the count 3.
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << where;
        }
    }
}

TEST_F(ShippedDocuments, PlayerLevelsCoverFiftyLevelsWithGrowingNeeds) {
    PlayerLevels& levels = runtime->createObject("PlayerLevels").addComponent<PlayerLevels>();
    const std::string document = text("CustomData/PlayerLevels");
    int previousNeed = 0;
    for (int level = 1; level <= 50; ++level) {
        // The reader picks its entry by the stored level, so this must be set before each reading.
        runtime->preferences().setInt(keys::CurrLvl, level);
        levels.readingData(document);
        // One component is used for all levels, and a reading without a match keeps the previous
        // values. If level 30 had no entry, levelNo would still be 29 and this check would show
        // it.
        EXPECT_EQ(levels.levelNo, level);
        EXPECT_GT(levels.xpNeeded, previousNeed) << "level " << level;
        previousNeed = levels.xpNeeded;
    }
}

// Here the list has one more layer than in the other task document: each child is a day that holds
// several tasks, so the test walks the nodes itself and does not use entries().
TEST_F(ShippedDocuments, TasksCoverEightDaysWithTasksOfBothKinds) {
    const std::string document = text("CustomData/Tasks");
    ASSERT_TRUE(DocumentVersion::of(document).version);
    const pugi::xml_document parsed = xml::parse(document);
    int day = 0;
    for (pugi::xml_node tasks : xml::root(parsed).last_child().children()) {
        // The day is counted up before the comparison, so names must run from day_1 in document
        // order without a gap. The count is compared with 8 after the loop.
        EXPECT_EQ(std::string(tasks.name()), "day_" + std::to_string(++day));
        std::set<std::string> kinds;
        for (pugi::xml_node task : tasks.children()) {
            kinds.insert(xml::innerText(task.child("task_type")));
            EXPECT_FALSE(xml::innerText(task.child("title")).empty());
            EXPECT_GT(xml::intOf(task.child("task_target")), 0);
            EXPECT_GT(xml::intOf(task.child("reward_value")), 0);
            const std::string reward = xml::innerText(task.child("reward_type"));
            EXPECT_TRUE(reward == "cash" || reward == "gold") << reward;
        }
        // Collected anew for each day: every day needs at least one task of each kind and must
        // have no other kind.
        EXPECT_EQ(kinds, (std::set<std::string>{"kill_target", "timer"})) << tasks.name();
    }
    EXPECT_EQ(day, 8);
}

TEST_F(ShippedDocuments, AchievementsHaveRisingGoalsOfEveryKind) {
    // Gathers the targets by kind and keeps them in document order, which the check for rising
    // goals depends on.
    std::map<std::string, std::vector<int>> goals;
    for (const auto& fields : entries("CustomData/Achievements")) {
        goals[fields.at("task_type")].push_back(xml::parseInt(fields.at("task_target")));
        EXPECT_FALSE(fields.at("title").empty());
        // The title spells out the goal, so its text has to contain the same digits as
        // <task_target>. Changing one without the other fails here.
        EXPECT_NE(fields.at("title").find(fields.at("task_target")), std::string::npos)
            << fields.at("title");
        EXPECT_GT(xml::parseInt(fields.at("reward_value")), 0);
        EXPECT_TRUE(fields.at("reward_type") == "cash" || fields.at("reward_type") == "gold");
    }
    std::set<std::string> kinds;
    for (const auto& [kind, targets] : goals) {
        kinds.insert(kind);
        EXPECT_GE(targets.size(), 2u) << kind;
        EXPECT_GT(targets.front(), 0) << kind;
        // Looks for the first neighbours where the left goal is not smaller than the right. For
        // 10, 20, 20 it stops at the two equal goals and the check fails; reaching the end means
        // that every goal is above the one before it.
        EXPECT_EQ(std::adjacent_find(targets.begin(), targets.end(), std::greater_equal<>()),
                  targets.end())
            << kind << " goals do not rise";
    }
    // The kinds are exact names, so one that is missing, added or misspelt makes the sets differ.
    EXPECT_EQ(kinds, (std::set<std::string>{"ach_cash", "ach_gold", "ach_level", "kill_chiefs",
                                            "kill_ranger"}));
}

TEST_F(ShippedDocuments, InappHasTheFourPackListsWithValues) {
    const std::string document = text("CustomData/Inapp");
    const pugi::xml_document parsed = xml::parse(document);
    std::set<std::string> lists;
    for (pugi::xml_node list : xml::root(parsed).last_child().children()) {
        lists.insert(list.name());
        // Needed because the loop below would pass without a single check for an empty list.
        EXPECT_FALSE(list.children().begin() == list.children().end()) << list.name();
        for (pugi::xml_node pack : list.children()) {
            EXPECT_FALSE(xml::innerText(pack.child("id")).empty()) << list.name();
            // Only asks for some text, because a value may be a label and not a plain number. Its
            // amounts are the business of the document rules.
            EXPECT_FALSE(xml::innerText(pack.child("value")).empty()) << list.name();
        }
    }
    EXPECT_EQ(lists,
              (std::set<std::string>{"cash_packs", "featured_packs", "gold_packs", "offer_packs"}));
}

TEST_F(ShippedDocuments, BothHuntingSeriesHaveTenLevelsWithKnownGuns) {
    const GameDataReader& reader = catalogue();
    const std::pair<const char*, const char*> seriesAndWeather[] = {
        {"CustomData/RifleSeries", "sunny"}, {"CustomData/ShotgunSeries", "cloudy"}};
    for (const auto& [resource, weather] : seriesAndWeather) {
        // Both counters start again for each series, so the second document is also numbered from
        // 1 and its first reward is compared with 0.
        int number = 0;
        int previousCash = 0;
        for (const auto& fields : entries(resource)) {
            // Ties the order of the entries to their numbers: the first must say 1, the second 2,
            // and so on.
            EXPECT_EQ(xml::parseInt(fields.at("number")), ++number) << resource;
            EXPECT_FALSE(fields.at("objective").empty());
            EXPECT_GT(xml::parseInt(fields.at("reward_cash")), previousCash) << resource;
            previousCash = xml::parseInt(fields.at("reward_cash"));
            EXPECT_GT(xml::parseInt(fields.at("reward_gold")), 0);
            EXPECT_GT(xml::parseInt(fields.at("xp")), 0);
            // One weather holds for a whole series, so each level has to repeat the one given for
            // its document.
            EXPECT_EQ(fields.at("weather"), weather);
            const std::string& gun = fields.at("gun");
            // A hunting level names only the gun and not its type, so both categories are
            // searched.
            EXPECT_TRUE(reader.findCategory("Sniper")->findGun(gun) ||
                        reader.findCategory("Rifle")->findGun(gun))
                << resource << " gun " << gun;
        }
        // Together with the numbering above this means exactly the levels 1 to 10.
        EXPECT_EQ(number, 10) << resource;
    }
}

TEST_F(ShippedDocuments, EveryItemHasAPriceForEachUpgradeAndAValueForEachStep) {
    const auto windows = ItemsDocument::read(text("CustomData/Items"));
    // Stops the test before the first window is used, and keeps an empty result from passing the
    // loops below unchecked.
    ASSERT_FALSE(windows.empty());
    // The position matters here, not just the presence: this window has to come first.
    EXPECT_EQ(windows[0].name, "Melee");
    for (const ItemWindow& window : windows) {
        for (const auto& item : window.items) {
            // The number of damage values sets the number of steps that the other stats must
            // match. The first step needs no purchase, so there is one price fewer than steps:
            // four values go with three prices. At least two steps means that every item can be
            // upgraded once or more.
            const std::size_t steps = item.Damage.Values.size();
            EXPECT_GE(steps, 2u) << item.Name;
            EXPECT_EQ(item.UpgradePrices.size() + 1, steps) << item.Name;
            EXPECT_EQ(item.Stability.Values.size(), steps) << item.Name;
            EXPECT_EQ(item.Quality.Values.size(), steps) << item.Name;
            for (const auto* stat : {&item.Damage, &item.Stability, &item.Quality}) {
                EXPECT_GT(stat->totalValue, 0) << item.Name;
            }
        }
    }
}

TEST_F(ShippedDocuments, TheAdsSettingsReadWhole) {
    AdSettings settings;
    // The reader returns its problem as text, so an empty result means that the settings were
    // accepted.
    EXPECT_EQ(settings.read(text("Settings/Ads")), "");
    // A desktop has no ads network: a player's game shows none.
    EXPECT_EQ(settings.mode, AdMode::Off);
}

}  // namespace
}  // namespace game
