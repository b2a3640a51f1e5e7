/*
 * Plays one campaign mission from the menus to the reward and checks that the reward was paid.
 * runMenuAutoplay() loads scene 0, opens the campaign, arms the player, starts the mission, leaves
 * the fight to playLoadedMission(), returns to the menu and compares balances. Its tools are
 * press(), which clicks a button and lets frames run, and reach(), which runs frames until a scene
 * is loaded. The order is fixed, since each step needs the screen the one before it left.
 */
#include "app/MenuAutoplay.h"

#include <chrono>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/ObjectPath.h"
#include "app/Recorder.h"
#include "app/ScriptLine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/PopUp.h"
#include "menus/UIManager.h"
#include "profile/ProfileKeys.h"

namespace app {

namespace {

namespace keys = game::keys;

constexpr double kSceneWaitSeconds = 30;  // wall clock: the start-up may download
constexpr int kSettleFrames = 30;

struct Balances {
    int cash = 0;
    int gold = 0;
    int xp = 0;
    int level = 0;
    int energy = 0;
};

// The fields are filled by position and are all int, so an order that differs from the struct's
// would compile and mix up the balances.
Balances stored(const engine::PreferenceStore& prefs) {
    return {prefs.getInt(keys::TotalCash), prefs.getInt(keys::TotalGold),
            prefs.getInt(keys::CurrXp), prefs.getInt(keys::CurrLvl),
            prefs.getInt(keys::CurrEnergy)};
}

void print(std::ostream& out, std::string_view when, const Balances& b) {
    out << "autoplay " << when << " cash " << b.cash << " gold " << b.gold << " xp " << b.xp
        << " level " << b.level << " energy " << b.energy << '\n';
}

void steps(engine::Runtime& runtime, const Options& options, int frames) {
    for (int i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.step(options.frameTime());
}

// True only once the scene is loaded and the settling frames have been run; a quit or 30 seconds
// of real time without it gives false.
bool reach(engine::Runtime& runtime, const Options& options, std::string_view scene) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kSceneWaitSeconds);
    while (runtime.currentSceneName() != scene) {
        if (runtime.quitRequested() || std::chrono::steady_clock::now() > deadline) return false;
        runtime.step(options.frameTime());
    }
    steps(runtime, options, kSettleFrames);
    return true;
}

// Presses the button at `path` and lets the menu answer; false when there is none to press.
bool press(engine::Runtime& runtime, const Options& options, std::string_view path,
           Recorder* recorder) {
    engine::Object* object = findObjectByPath(runtime, path);
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button || !button->isInteractable()) return false;
    // Recorded before the click, so that the frames the click leads to come after it in the
    // recording.
    if (recorder) recorder->command("click " + quoteWord(path));
    button->click();
    steps(runtime, options, kSettleFrames);
    return true;
}

void closePopUps(engine::Runtime& runtime, const Options& options, Recorder* recorder) {
    for (game::PopUp* popUp : runtime.findObjectsOfType<game::PopUp>()) {
        if (recorder) recorder->call(*popUp, "closePopUp", {});
        popUp->closePopUp();
    }
    steps(runtime, options, 2);
}

// Buys and equips the gun the shown mission recommends when its type has none equipped.
void armForMission(engine::Runtime& runtime, const Options& options, const game::UIManager& page,
                   Recorder* recorder) {
    const auto& prefs = runtime.preferences();
    // NAN is the stored name for no gun; any equipped gun of the type is kept, even if it is not
    // the recommended one.
    if (prefs.getString(keys::currentGunName(page.GunTypeNeed)) != "NAN") return;
    press(runtime, options, "Canvas/MissionSelection/Equip", recorder);
    // Two presses at most, since one can buy the gun and the next equip it; if the first press
    // already equips it, the loop ends early.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (prefs.getString(keys::currentGunName(page.GunTypeNeed)) == page.recommendedGun) break;
        press(runtime, options, "Canvas/GunStore/Action", recorder);
        closePopUps(runtime, options, recorder);
    }
    press(runtime, options, "Canvas/GunStore/Missions", recorder);
}

std::string headerText(engine::Runtime& runtime, std::string_view path) {
    engine::Object* object =
        findObjectByPath(runtime, std::string("Canvas/Header/") + std::string(path));
    auto* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace

int runMenuAutoplay(engine::Runtime& runtime, const Options& options, std::ostream& out,
                    Recorder* recorder) {
    if (recorder) recorder->command("scene load 0");
    runtime.loadSceneNow(0);
    if (!reach(runtime, options, "Main")) {
        out << "autoplay: the main menu was not reached\n";
        return 1;
    }
    press(runtime, options, "Canvas/MainMenu/Campaign", recorder);
    auto* page = runtime.findObjectOfType<game::UIManager>();
    if (!page) {
        out << "autoplay: the main menu has no mission selection\n";
        return 1;
    }
    armForMission(runtime, options, *page, recorder);
    auto& prefs = runtime.preferences();
    // Taken after arming, so the price of a gun does not count against the reward.
    const Balances before = stored(prefs);
    print(out, "before", before);
    press(runtime, options, "Canvas/MissionSelection/Play", recorder);
    // Read before the mission plays, so the check uses the rewards on offer at the start.
    const int cash = prefs.getInt(keys::CashRewards);
    const int gold = prefs.getInt(keys::GoldRewards);
    if (!reach(runtime, options, "GamePlay")) {
        out << "autoplay: the mission did not start\n";
        return 1;
    }
    const std::string outcome = playLoadedMission(runtime, options, recorder);
    out << "autoplay outcome " << outcome << '\n';
    // The order matters: the Menu button is tried only after a win, and the return to the menu is
    // awaited only after that press.
    if (outcome != "win" || !press(runtime, options, "Canvas/GameComplete/Menu", recorder) ||
        !reach(runtime, options, "MainMenuQuill")) {
        return 1;
    }
    const Balances after = stored(prefs);
    out << "autoplay after cash " << headerText(runtime, "Cash/Value") << " gold "
        << headerText(runtime, "Gold/Value") << " xp " << headerText(runtime, "Xp/Bar/Text")
        << " level " << headerText(runtime, "Level/Value") << '\n';
    // With 500 cash before and a reward of 200, only exactly 700 passes. Header texts must match
    // the bare digits, so a missing label, read as an empty string, fails the check; xp and energy
    // are not compared.
    const bool paid = after.cash == before.cash + cash && after.gold == before.gold + gold;
    const bool shown = headerText(runtime, "Cash/Value") == std::to_string(after.cash) &&
                       headerText(runtime, "Gold/Value") == std::to_string(after.gold) &&
                       headerText(runtime, "Level/Value") == std::to_string(after.level);
    return paid && shown ? 0 : 1;
}

}  // namespace app
