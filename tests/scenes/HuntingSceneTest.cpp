/*
 * Loads the game scene for a hunt chosen through preferences and checks how its levels are built,
 * how kills and hits are reported, and how a charging animal, a stranded animal and the change of
 * camera view behave. A small fixture writes the selection, loads the scene and advances it in
 * fixed frames; the tests then act on the animals directly and read the results from the
 * controller, the preferences or the log. The first tests also compare the hunts' document with
 * the catalogue and the menu lists, for which they need no scene. The random seed is fixed, so a
 * scene test draws the same numbers on every run.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "controls/VisibleBody.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "kit/CameraControl.h"
#include "mission/GamePlayController.h"
#include "mission/MissionRefusal.h"
#include "opponents/Animal.h"
#include "opponents/AnimalDamage.h"
#include "profile/GameDataReader.h"
#include "profile/ProfileKeys.h"
#include "profile/XmlText.h"
#include "scenes/HuntLayout.h"
#include "scenes/Registry.h"
#include "support/ShippedCounts.h"

namespace scenes {
namespace {

namespace keys = game::keys;
constexpr float kFrame = 0.02f;

// The hunting scene as the menu hands a hunt over: Spring's first "Sniper" level unless told.
struct Hunt {
    explicit Hunt(const char* series = "Sniper", int level = 1, const char* target = "Soldiers",
                  int targets = 2) {
        // The scene picks its hunt from these preferences, so they must all be written before it
        // is loaded. The number of targets goes under a key built from the target's name:
        // "Soldiers" gives "GPSoldiers".
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 5;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        registerAll(runtime->scenes());
        auto& prefs = runtime->preferences();
        prefs.setString(keys::Hint, "Done");
        prefs.setString(keys::GPSeason, "Spring");
        prefs.setString(keys::GPSeries, series);
        prefs.setInt(keys::seriesLevel("Spring", series), level);
        prefs.setFloat(keys::GPTime, 300);
        prefs.setString(keys::GPTarget, target);
        prefs.setInt("GP" + std::string(target), targets);
        prefs.setString(keys::CurrentSeries, "rifle");
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        runtime->step(kFrame);
    }
    void step(float seconds) const {
        // The small slack keeps rounding in the running sum from adding a frame: 0.2 s runs ten
        // frames of 0.02 s, even if the tenth sum lands just under 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime->step(kFrame);
    }
    game::GamePlayController& controller() const {
        // The result is dereferenced unchecked, so this is only for hunts whose level was built;
        // the refusal test looks the controller up itself and compares it with null.
        return *game::GamePlayController::find(*runtime);
    }
    std::string status() const { return runtime->preferences().getString(keys::GameStatus); }

    std::unique_ptr<engine::Runtime> runtime;
};

// The number of levels in the menu list of a rifle or shotgun series document.
int menuListLength(engine::Runtime& runtime, std::string_view document) {
    // The parsed document stays in a local because the nodes walked below are only handles into
    // it.
    const pugi::xml_document read = game::xml::parse(*runtime.resources().text(document));
    const auto levels = game::xml::root(read).child("levels").children("level");
    return static_cast<int>(std::distance(levels.begin(), levels.end()));
}

TEST(HuntingLevels, EverySeriesHasTheLevelsItsMenuListsAndSniperLevelsMatchTheCatalogue) {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    engine::Runtime runtime(std::move(options));
    // The hunts' document is the one the scene plays, while the reader holds the catalogue the
    // menu offers. Sniper levels are compared season by season and field by field; rifle and
    // shotgun series have no season, hence the empty string further down, and only their lengths
    // are compared with their menu lists.
    const HuntingData data = readHuntingData(*runtime.resources().text(game::kHuntsResource));
    auto& reader = runtime.createObject("Reader").addComponent<game::GameDataReader>();
    for (const char* season : {"Spring", "Snow", "Autumn"}) {
        const int length = data.seriesLength("Sniper", season);
        EXPECT_GT(length, 0) << season;
        const auto& catalogued = reader.findSeason(season)->findSeries("Sniper")->listOfLevels;
        EXPECT_EQ(length, static_cast<int>(catalogued.size())) << season;
        for (int n = 1; n <= length; ++n) {
            const HuntLevel* level = data.findLevel("Sniper", season, n);
            const auto* listed = reader.findSeason(season)->findSeries("Sniper")->findLevel(n);
            // Both pointers are dereferenced below, so a level absent from either side stops the
            // test here, naming the season and number.
            ASSERT_TRUE(level && listed) << season << n;
            EXPECT_EQ(level->mission.time, listed->LevelTime) << season << n;
            EXPECT_EQ(level->mission.target, listed->MainTarget) << season << n;
            const game::HuntMission& m = level->mission;
            EXPECT_EQ(m.chiefs, listed->Chiefs) << season << n;
            EXPECT_EQ(m.commandors, listed->Commandors) << season << n;
            EXPECT_EQ(m.soldiers, listed->Soldiers) << season << n;
            EXPECT_EQ(m.rangers, listed->Rangers) << season << n;
        }
    }
    EXPECT_GT(data.seriesLength("Rifle", ""), 0);
    EXPECT_EQ(data.seriesLength("Rifle", ""), menuListLength(runtime, "CustomData/RifleSeries"));
    EXPECT_EQ(data.seriesLength("Shotgun", ""),
              menuListLength(runtime, "CustomData/ShotgunSeries"));
}

// No road plays a hunt under a campaign series, so only the hunting series' progress rules
// follow a hunt: the hunts' document may not name one, and a selection that names one (the
// menus write the series of a hunt or of a hunting season's catalogue) builds no level to win.
TEST(HuntingLevels, AHuntUnderACampaignSeriesIsRefused) {
    const char* text = R"(<Hunts><Hunt series="Daily" season="Spring" level="1"/></Hunts>)";
    EXPECT_THROW(readHuntingData(text), game::ParseError);
}

// A hunt with no level to play is refused, and the menu is told why; nothing of it is built.
TEST(HuntingScene, ACampaignSeriesSelectedForAHuntIsRefused) {
    for (const char* series : {"Primary", "Support", "Daily"}) {
        // Season and level stay ones that exist for "Sniper", so the series name is the only thing
        // that can cause the refusal.
        const Hunt hunt(series, 1);
        EXPECT_EQ(hunt.runtime->findObjectOfType<game::GamePlayController>(), nullptr) << series;
        EXPECT_TRUE(hunt.runtime->findObjectsOfType<game::Animal>().empty()) << series;
        EXPECT_NE(game::MissionRefusal::take(*hunt.runtime).find("has no hunting level"),
                  std::string::npos)
            << series;
    }
}

TEST(HuntingScene, OnlyTheSelectedLevelIsBuiltAndSwitchedOn) {
    const Hunt hunt("Sniper", 3);
    const auto& levels = hunt.controller().Levels;
    ASSERT_EQ(static_cast<int>(levels.size()), support::levelCounts().hunts("Sniper", "Spring"));
    // The list keeps a slot for each level of the series in this season, but only the selected one
    // is filled: level 3 sits at index 2 and the other slots are null.
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(static_cast<bool>(levels[i]), i == 2);
    EXPECT_TRUE(levels[2]->activeInHierarchy());
    EXPECT_FALSE(hunt.runtime->findObjectsOfType<game::Animal>().empty());
}

TEST(HuntingScene, KillsReportByRankAndAdvanceTheKillCounters) {
    const Hunt hunt("Sniper", 3, "Soldiers", 3);  // three deer and a rabbit
    const auto& prefs = hunt.runtime->preferences();
    for (auto* animal : hunt.runtime->findObjectsOfType<game::AnimalDamage>()) {
        animal->ApplyDamage(1000);
        animal->ApplyDamage(1000);  // a dead animal reports nothing more
    }
    // The target is Soldiers, so only the three deer count here. The rabbit goes to the Rangers
    // counter and to the total, which gives 3 + 1 = 4 kills.
    EXPECT_EQ(hunt.controller().targetKilled, 3);
    EXPECT_EQ(prefs.getInt(keys::GameSoldiersKills), 3);
    EXPECT_EQ(prefs.getInt(keys::GameRangersKills), 1);
    EXPECT_EQ(prefs.getInt(keys::GameEnemyKills), 4);
    // Each deer scores 100 and the rabbit 60, 360 in all; a second report from a dead animal would
    // raise the sum.
    EXPECT_EQ(hunt.controller().myScore, 3 * 100 + 60);
}

TEST(HuntingScene, EveryKillOfAShotgunHuntCounts) {
    const Hunt hunt("Shotgun", 1, "Rangers");
    auto animals = hunt.runtime->findObjectsOfType<game::AnimalDamage>();
    animals.front()->ApplyDamage(1000);
    // A shotgun hunt has a counter of its own, and the ordinary target counter must stay at zero.
    EXPECT_EQ(hunt.controller().targetKilledShotgun, 1);
    EXPECT_EQ(hunt.controller().targetKilled, 0);
}

TEST(HuntingScene, AHitAlertsEveryAnimalAndShowsTheKind) {
    const Hunt hunt("Sniper", 3);
    // The alert is one flag shared by the whole runtime, not a state of each animal, so a single
    // point of damage to one deer is enough to raise it for all.
    EXPECT_FALSE(game::Animal::Alert(*hunt.runtime));
    hunt.runtime->findObjectOfType<game::AnimalDamage>()->ApplyDamage(1);
    EXPECT_TRUE(game::Animal::Alert(*hunt.runtime));
    EXPECT_EQ(hunt.controller().hitText->text(), "Deer Shot");
}

// Two bears reach the player: the mission is lost once, and not while the game is paused.
TEST(HuntingScene, AChargingAnimalEndsTheMissionOnceAndNeverWhilePaused) {
    const Hunt hunt("Rifle", 8, "Chiefs");  // two bears
    engine::Object* player = hunt.runtime->findWithTag("Player");
    hunt.controller().Hud("pause");
    for (auto* animal : hunt.runtime->findObjectsOfType<game::Animal>()) {
        if (animal->TypeOfAnimal != game::Animals::Bear) continue;
        // The bears are set down right beside the player, so no long approach delays the attack.
        animal->transform().setPosition(player->transform().position() + engine::Vec3{1, -1.8f, 0});
    }
    // The flag is raised by hand, which starts the hunt for the player without wounding a bear.
    game::Animal::Alert(*hunt.runtime) = true;
    // Twenty seconds is longer than the longest search delay, so a charge that ignored the pause
    // would have ended the mission by now.
    hunt.step(20);
    EXPECT_EQ(hunt.status(), "");
    // The time scale and the controller's pause status are separate, and both are put back by hand
    // to resume play.
    hunt.runtime->setTimeScale(1);
    hunt.controller().setPauseStatus(false);
    hunt.step(30);  // a search delay of up to 14 s, then the charge
    EXPECT_EQ(hunt.status(), "GameOver");
    EXPECT_TRUE(game::GamePlayController::isOver(*hunt.runtime));
}

TEST(HuntingScene, AnAnimalWithNoWalkablePointGivesUpWithAWarning) {
    const Hunt hunt("Sniper", 1);
    auto* animal = hunt.runtime->findObjectOfType<game::Animal>();
    animal->setEnabled(false);
    animal->wanderAreaRadius = 0;
    animal->object().getComponent<engine::NavMeshAgent>()->setEnabled(false);
    // A wander radius of zero around a point thousands of units away leaves the routine nothing to
    // choose. It is started by name once all this is set, and has to end with a warning within 15
    // s instead of searching on.
    animal->transform().setPosition({5000, 0, 5000});
    animal->startRoutine("move");
    hunt.step(15);
    EXPECT_TRUE(hunt.runtime->log().contains(engine::LogLevel::Warning, "no walkable point"));
}

TEST(HuntingScene, BackToFirstPersonShowsTheBodyAgain) {
    const Hunt hunt;
    auto* body = hunt.runtime->findObjectOfType<game::VisibleBody>();
    auto* camera = hunt.runtime->findObjectOfType<kit::CameraControl>();
    hunt.step(0.2f);
    // A distance above zero is third person, which hides the first-person mesh, and zero brings it
    // back. Each change is followed by ten frames, as the body reacts while the scene runs and not
    // at the assignment.
    camera->thirdPersonDistance = 3.75f;
    hunt.step(0.2f);
    EXPECT_FALSE(body->fpSkinnedMesh->enabled());
    camera->thirdPersonDistance = 0;
    hunt.step(0.2f);
    EXPECT_TRUE(body->fpSkinnedMesh->enabled());
}

}  // namespace
}  // namespace scenes
