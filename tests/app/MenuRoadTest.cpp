/*
 * Drives the menus and one mission inside the test process, from the first scene to the win and
 * back, through a single console script. runScript builds a runtime on the shipped data with
 * preferences held in memory, so a run starts empty and leaves nothing on disk. The test then
 * looks for the answers in the collected output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "scenes/Registry.h"
#include "support/ShippedCounts.h"

namespace app {
namespace {

// The length of one frame in seconds, handed to the console: `step 30` in the script is half a
// second of game time.
constexpr float kFrame = 1.0f / 60;

// Returns what the console printed and stores the result of its run in `failed`, which is 0 when
// no line failed. The scenes must be registered before scene 0 can be loaded, and the options are
// moved because they own the preference store.
std::string runScript(const std::string& script, int& failed) {
    engine::RuntimeOptions options;
    options.preferences = std::make_unique<engine::MemoryPreferenceStore>();
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 7;
    engine::Runtime runtime(std::move(options));
    scenes::registerAll(runtime.scenes());
    runtime.loadSceneNow(0);
    std::ostringstream out;
    Console console(runtime, out, kFrame);
    std::istringstream lines(script);
    failed = console.run(lines);
    return out.str();
}

// What a new player does: through the start-up and the loader to the menu, to the gun store
// to buy and equip the sniper level 1 needs, to the missions, Play, win, and back to the menu.
constexpr const char* kRoad =
    "until scene Main\n"
    "step 30\n"
    "text Canvas/Header/Cash/Value\n"
    "click Canvas/MainMenu/Guns\n"
    "step 10\n"
    "text Canvas/GunStore/GunName\n"
    "click Canvas/GunStore/Action\n"
    "step 2\n"
    "text Canvas/PopUp/Panel/Title\n"
    "click Canvas/PopUp/Panel/Action\n"
    "step 2\n"
    "text Canvas/Header/Cash/Value\n"
    "click Canvas/GunStore/Action\n"
    "step 2\n"
    "text Canvas/GunStore/Action/Label\n"
    "click Canvas/GunStore/Missions\n"
    "step 10\n"
    "widget Canvas/MissionSelection\n"
    "text Canvas/MissionSelection/Mission\n"
    "text Canvas/MissionSelection/Cash\n"
    "click Canvas/MissionSelection/Play\n"
    "step 1\n"
    "click Canvas/MissionSelection/Play\n"
    "until scene GamePlay\n"
    "pref get curr_energy\n"
    "wait 1.5\n"
    "click Canvas/StartCameraUI/Briefing/Play\n"
    "wait 4\n"
    "call GameManager GameManager GameWin\n"
    "call GameManager GameManager GameWin\n"
    "call GameManager GameManager GameWin\n"
    "wait 2.5\n"
    "click Canvas/GameComplete/Menu\n"
    "until scene MainMenuQuill\n"
    "step 30\n"
    "text Canvas/Header/Cash/Value\n"
    "text Canvas/Header/Gold/Value\n"
    "text Canvas/Header/Xp/Bar/Text\n"
    "text Canvas/Header/Level/Value\n"
    "widget Canvas/Header/Energy/Bar\n"
    "pref get total_cash\n"
    "pref get DunmerePrimary_LevelComp\n"
    "text Canvas/MissionSelection/Mission\n";

TEST(MenuRoad, FromStartUpToAWonMissionAndBackWithTheRewardsInTheHeader) {
    int failed = 0;
    const std::string out = runScript(kRoad, failed);
    EXPECT_EQ(failed, 0) << out;
    // The number of levels is counted from the shipped data, so adding a level does not break the
    // "1/" and "2/" texts below.
    const std::string levels =
        std::to_string(support::levelCounts().catalogueLevels("Dunmere", "Primary"));
    // The cash goes 1500, then 500 after a gun for 1000, then 750 after the mission's 250. GameWin
    // is called three times, yet the reward is paid once. Energy 9 with the bar at 0.9 is one
    // below a full 10, although Play is clicked twice. Winning level 1 stores 1 + 2 = 3 and moves
    // the page to mission 2. Entries that join two lines, such as the scene and the energy after
    // it, also require that nothing is printed between them.
    for (const std::string& expected : std::vector<std::string>{
             "scene Main\ntext Canvas/Header/Cash/Value 1500\n",
             "text Canvas/GunStore/GunName M 107\n",
             "text Canvas/PopUp/Panel/Title Congratulations!\n",
             "text Canvas/Header/Cash/Value 500\n",
             "text Canvas/GunStore/Action/Label Equipped\n",
             "widget Canvas/MissionSelection active=true alpha=1\n",
             "text Canvas/MissionSelection/Mission 1/" + levels + "\n",
             "text Canvas/MissionSelection/Cash 250\n",
             "scene GamePlay\npref curr_energy int 9\n",
             "scene MainMenuQuill\n",
             "text Canvas/Header/Cash/Value 750\n",
             "text Canvas/Header/Gold/Value 102\n",
             "text Canvas/Header/Xp/Bar/Text 60/100\n",
             "text Canvas/Header/Level/Value 1\n",
             "widget Canvas/Header/Energy/Bar active=true alpha=1 fill=0.9\n",
             "pref total_cash int 750\n",
             "pref DunmerePrimary_LevelComp int 3\n",
             "text Canvas/MissionSelection/Mission 2/" + levels + "\n",
         }) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    }
}

}  // namespace
}  // namespace app
