#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/UIController.h"
#include "kit/FPSPlayer.h"
#include "kit/PhysicsLayers.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "mission/GamePlayController.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/HostageControll.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "scenes/main/MenuUi.h"
#include "support/ShippedCounts.h"

namespace scenes {
namespace {

namespace keys = game::keys;
constexpr float kFrame = 0.02f;

// The campaign scene loaded for one selected level, as the mission selection would load it.
struct Mission {
    explicit Mission(int level, const char* season = "Dunmere") {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 11;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        registerAll(runtime->scenes());
        auto& prefs = runtime->preferences();
        prefs.setString(keys::GPSeason, season);
        const char* series = std::string_view(season) == "Dunmere" ? "Primary" : "Sniper";
        prefs.setString(keys::GPSeries, series);
        prefs.setInt(keys::seriesLevel(season, series), level);
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    }

    // Only for campaign missions: a hunting season has no GameManager, and the null Instance would
    // be dereferenced here.
    game::GameManager& board() const { return *game::GameManager::Instance(*runtime); }
    game::UIController& ui() const { return *game::UIController::Instance(*runtime); }

    void step(float seconds) const {
        // The small tolerance absorbs rounding in the summed time. For step(0.02f) the loop runs
        // at t = 0 and stops at 0.02; without the tolerance, a sum that falls just short of the
        // goal would add a frame.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime->step(kFrame);
    }

    // The briefing is read and closed; play begins.
    void startPlay() const {
        step(1);
        runtime->findObjectOfType<game::Message_Popup>()->Exit();
    }

    // The panel must be active together with its parents, so one that is switched on under a
    // hidden parent does not count as shown.
    bool failShown() const { return ui().GameFail && ui().GameFail->activeInHierarchy(); }

    std::unique_ptr<engine::Runtime> runtime;
};

// An AIController counts only if its object is on the enemies layer; others under the same respawn
// object are left out of the kill target.
int countingEnemies(const game::LevelManager& layout) {
    int enemies = 0;
    for (auto* ai : layout.RespawnObject->getComponentsInChildren<game::AIController>(true)) {
        if (ai->object().layer() == kit::layers::kEnemies) ++enemies;
    }
    return enemies;
}

// Each selection switches on its own layout only, with as many enemies as kills it asks for,
// and puts the player at that layout's start.
// Past the last layout, a level replays the layout as many places before.
// The briefing's lines are typed at a fixed size: every shipped message and hint must fit its
// box whole, or a line would show cut while it is typed.
TEST(GamePlayScene, EveryBriefingsLinesFitTheirBoxesWhole) {
    const Mission mission(1);
    auto* popup = mission.runtime->findObjectOfType<game::Message_Popup>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> problems;
    for (const game::StartCameraManager& level : mission.board().startmanager) {
        for (const auto& [line, text] :
             {std::pair{popup->Message1, level.Message}, std::pair{popup->Message2, level.Hint}}) {
            line->setText(text);
            const engine::Vec2 box =
                line->object().getComponent<engine::RectTransform>()->sizeDelta;
            if (!ui::textFits(*line, box)) problems.push_back(level.Title + ": " + text);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(GamePlayScene, EachSelectedLevelPlaysItsOwnLayout) {
    const int layouts = support::levelCounts().campaignLayouts();
    std::vector<int> selections;
    for (int level = 1; level <= layouts; ++level) selections.push_back(level);
    selections.push_back(layouts + 3);
    for (int selected : selections) {
        SCOPED_TRACE(selected);
        const Mission mission(selected);
        game::GameManager& board = mission.board();
        ASSERT_EQ(static_cast<int>(board.levelManager.size()), layouts);
        const auto index = static_cast<std::size_t>(board.getCurrentLevel());
        EXPECT_EQ(index, static_cast<std::size_t>((selected - 1) % layouts));
        for (std::size_t i = 0; i < board.levelManager.size(); ++i) {
            EXPECT_EQ(board.levelManager[i].RespawnObject->activeSelf(), i == index) << i;
        }
        const game::LevelManager& layout = board.levelManager[index];
        EXPECT_EQ(countingEnemies(layout), layout.EnemyCount);
        const auto* wave = layout.RespawnObject->getComponent<game::RespawnController>();
        EXPECT_EQ(wave->RespawnObjects.empty(), !layout.isRespawn);
        EXPECT_EQ(board.Player->transform().position(), layout.PlayerStart->transform().position());
        EXPECT_TRUE(mission.runtime->system<engine::NavigationWorld>().hasMesh());
    }
}

TEST(GamePlayScene, AHuntingSeasonBuildsAHuntInsteadOfTheCampaign) {
    const Mission mission(1, "Spring");
    EXPECT_EQ(game::GameManager::Instance(*mission.runtime), nullptr);
    EXPECT_NE(mission.runtime->findObjectOfType<game::GamePlayController>(), nullptr);
}

TEST(GamePlayScene, ASilencedLayoutAlertsNobody) {
    const Mission silenced(9);
    silenced.step(kFrame);
    // The flag reads opposite to its name: it is true on the silenced layout 9 and false on layout
    // 1.
    EXPECT_TRUE(silenced.board().isNoise);
    const Mission loud(1);
    loud.step(kFrame);
    EXPECT_FALSE(loud.board().isNoise);
}

TEST(GamePlayScene, ThePlayersDeathFailsTheMissionAndUnlocksNothing) {
    const Mission mission(1);
    mission.startPlay();
    mission.step(2);
    // Hit points are set directly, without a shot, so the death has to be noticed by the running
    // scene within the next 1.5 seconds.
    mission.runtime->findObjectOfType<kit::FPSPlayer>()->hitPoints = 0;
    mission.step(1.5f);
    EXPECT_TRUE(mission.failShown());
    EXPECT_FALSE(mission.ui().Gameplay->activeSelf());
    auto& prefs = mission.runtime->preferences();
    // The stored level stays at 1, and the completion key must be absent altogether, not merely
    // zero.
    EXPECT_EQ(prefs.getInt(keys::seriesLevel("Dunmere", "Primary")), 1);
    EXPECT_FALSE(prefs.hasKey(keys::seriesLevelComp("Dunmere", "Primary")));
}

// Nobody saves the farmer: when the countdown of the timed rescue ends his guard shoots him,
// and the mission fails; a kill after that declares no win.
TEST(GamePlayScene, TheHostageShotAtTheEndOfTheCountdownFailsTheMission) {
    const Mission mission(4);
    mission.startPlay();
    game::GameManager& board = mission.board();
    // Index 3 is level 4, the one selected above.
    const int countdown = board.levelManager[3].TimerCount;
    // The two steps straddle the end of the countdown. With a count of 20, the first stops at 19
    // seconds with no failure shown, and the second reaches 21 with the hostage shot.
    mission.step(static_cast<float>(countdown) - 1);
    EXPECT_FALSE(mission.failShown());
    mission.step(2);
    EXPECT_TRUE(board.isHostage);
    EXPECT_TRUE(mission.failShown());
    EXPECT_EQ(mission.runtime->findObjectOfType<game::HostageControll>(), nullptr);
    // GameWin is called once for each kill the layout asks for, enough to reach the target if the
    // lost hostage did not block the win.
    for (int kill = 0; kill < board.levelManager[3].EnemyCount; ++kill) board.GameWin();
    EXPECT_FALSE(board.isGameOverCalled);
}

}  // namespace
}  // namespace scenes
