/*
 * Carries out the menu's button presses and keeps the sound and music switches in step with the
 * stored preferences. A press arrives as a text type, which is tried first against the page
 * routes, then the developer rewards, then the remaining special cases; the first that handles it
 * ends the search. Sound and music choices are saved as the texts "True" and "False", and the
 * toggles are refreshed from those.
 */
#include "menus/ButtonClickActions.h"
#include "menus/MenuSound.h"

#include <string_view>

#include "ads/Ads.h"
#include "engine/core/Runtime.h"
#include "menus/DeveloperMode.h"
#include "menus/GameController.h"
#include "menus/MenuSettings.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// Only the exact text "True" counts as on, which is what flag() writes; "true" or "1" would read
// as off.
bool isTrue(const engine::PreferenceStore& prefs, std::string_view key) {
    return prefs.getString(key) == "True";
}

const char* flag(bool on) {
    return on ? "True" : "False";
}

}  // namespace

void ButtonClickActions::awake() {
    auto& prefs = runtime().preferences();
    // Defaults are written only where no choice is stored, so a saved "False" survives. This comes
    // before the two refreshes below, which read these keys.
    if (!prefs.hasKey(keys::Sounds)) prefs.setString(keys::Sounds, "True");
    if (!prefs.hasKey(keys::Musics)) prefs.setString(keys::Musics, "True");
    musicSetting();
    soundSetting();
}

// The music is started again here: its source may come up after this component.
void ButtonClickActions::start() {
    GC = runtime().findObjectOfType<GameController>();
    musicSetting();
}

void ButtonClickActions::musicSetting() {
    const bool on = isTrue(runtime().preferences(), keys::Musics);
    // The source and the toggle are each optional, so one can be absent while the other is still
    // updated.
    if (MusicSource) on ? MusicSource->play() : MusicSource->stop();
    // Set without notifying, because a listener on the toggle could call setMusic, which leads
    // back here.
    if (Musics) Musics->setIsOnWithoutNotify(on);
}

void ButtonClickActions::soundSetting() {
    if (Sounds) Sounds->setIsOnWithoutNotify(isTrue(runtime().preferences(), keys::Sounds));
}

// Only the preference changes; unlike setMusic, nothing is started, stopped or refreshed here.
void ButtonClickActions::setSound(bool s) {
    runtime().preferences().setString(keys::Sounds, flag(s));
    runtime().log().info(std::string("Sounds: ") + flag(s));
}

void ButtonClickActions::setMusic(bool m) {
    runtime().preferences().setString(keys::Musics, flag(m));
    // Must follow the save, since musicSetting() reads the stored value and not `m`.
    musicSetting();
    runtime().log().info(std::string("Musics: ") + flag(m));
}

void ButtonClickActions::click() {
    playEffectSound(*this, ClickSound);
}

void ButtonClickActions::showInterstitial() {
    runtime().state<Ads>().showInterstitials();
}

void ButtonClickActions::openStoreListing() {
    const auto& settings = MenuSettings::of(runtime());
    if (!runtime().app().openUrl(settings.storeListing(runtime()))) {
        runtime().log().warning("ButtonClickActions: the store listing could not be opened");
    }
}

void ButtonClickActions::actionOfButton(const std::string& btn_type) {
    // Looked up again if start() found no controller. Without one the press is dropped, even for
    // types that do not need it.
    if (!GC) GC = runtime().findObjectOfType<GameController>();
    if (!GC) return;
    // Both return true once they have dealt with the type, including a developer reward that was
    // refused. A type that matches nothing below either is ignored without a message.
    if (navigate(btn_type) || developerAction(btn_type)) return;
    if (btn_type == "settings") {
        GC->OpenMenu("Settings");
        showInterstitial();
        click();
    } else if (btn_type == "back") {
        click();
        GC->Back();
        showInterstitial();
    } else if (btn_type == "PopUpBeforeVideo") {
        click();
        GC->ShowPopUp("WatchVideo", "Watch Video!", "Watch Video and get reward of 100 Cash",
                      "Watch Now", "RewardedVideo");
    } else if (btn_type == "rateus") {
        click();
        openStoreListing();
    } else if (btn_type == "moregames") {
        click();
        showInterstitial();
    }
}

// The buttons that click and open a page or a task panel.
bool ButtonClickActions::navigate(const std::string& btn_type) {
    // An empty page or task means that step is skipped. "game_tasks" opens the page "Tasks" and
    // then the panel "DailyTasks", while "daily_tasks" opens the panel over whatever page is
    // showing.
    struct Route {
        std::string_view type;
        std::string_view page;
        std::string_view task;
    };
    static constexpr Route kRoutes[] = {
        {"store", "GameStore", ""},
        {"play_to_levels", "SeasonSelection", ""},
        {"game_tasks", "Tasks", "DailyTasks"},
        {"achievements", "", "GameAch"},
        {"daily_tasks", "", "DailyTasks"},
        {"back_to_main", "MainMenu", ""},
        {"GunStore", "GunStore", ""},
    };
    // Handled apart from the table because it loads a scene instead of opening a page.
    if (btn_type == "leaderboard") {
        click();
        runtime().loadScene(kLeaderboardScene);
        return true;
    }
    for (const Route& route : kRoutes) {
        if (btn_type != route.type) continue;
        click();
        // GC is used unchecked here and in developerAction(), so both must be called after the
        // check in actionOfButton(). The page opens before its task panel.
        if (!route.page.empty()) GC->OpenMenu(std::string(route.page));
        if (!route.task.empty()) GC->OpenTask(std::string(route.task));
        return true;
    }
    return false;
}

// Free currency for trying the menu out; the scene has these buttons only in a developer run.
bool ButtonClickActions::developerAction(const std::string& btn_type) {
    const bool developer = runtime().state<DeveloperMode>().on;
    if (btn_type == "cash" || btn_type == "gold" || btn_type == "xp" || btn_type == "energy") {
        if (!developer) {
            runtime().log().warning("ButtonClickActions: '" + btn_type + "' is for developer runs");
            // Returning true marks the type as handled, so outside a developer run it adds nothing
            // and goes no further.
            return true;
        }
    }
    if (btn_type == "cash") {
        GC->UpdateCash(50);
    } else if (btn_type == "gold") {
        GC->UpdateGold(100);
    } else if (btn_type == "xp") {
        GC->UpdateXP(10);
    } else if (btn_type == "energy") {
        GC->UpdateEnergy(1);
    } else {
        // Tells actionOfButton() to go on to its own cases.
        return false;
    }
    return true;
}

// The table is built on the first call and shared by all instances. It pairs each name, as text,
// with its member function, so a method renamed in C++ can keep its old text. showInterstitial and
// openStoreListing are not listed and are reached through actionOfButton.
const engine::Methods& ButtonClickActions::methods() const {
    static const engine::Methods table{
        engine::method("musicSetting", &ButtonClickActions::musicSetting),
        engine::method("soundSetting", &ButtonClickActions::soundSetting),
        engine::method("setSound", &ButtonClickActions::setSound),
        engine::method("setMusic", &ButtonClickActions::setMusic),
        engine::method("click", &ButtonClickActions::click),
        engine::method("actionOfButton", &ButtonClickActions::actionOfButton),
    };
    return table;
}

}  // namespace game
