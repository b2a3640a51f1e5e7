/*
 * Builds the mission list page of the main menu, and the loading screen template that goes with
 * it. One UIManager component on the page holds the shared state: the builders create labels,
 * pictures and buttons, store references to them in its fields, and bind the buttons to its
 * methods. It must therefore exist before the first widget is wired, so buildMissionList adds it
 * early, lets the detail and action builders fill it, and returns it. buildMissionSelectionPage
 * then adds the series tabs to that result; a page made with buildMissionList alone goes without
 * them.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RotationTween.h"
#include "menus/GameController.h"
#include "menus/GunStore.h"
#include "menus/UIManager.h"
#include "mission/Loading.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

using game::UIManager;

constexpr float kRowTop = 100;
constexpr float kRowStep = 38;

// Ties a row's object name and caption to the UIManager field that receives its value label. The
// pointer to member lets buildDetails fill the fields in one loop, so another row needs only
// another entry in kRows.
struct Row {
    const char* name;
    const char* caption;
    engine::Ref<engine::Text> UIManager::*label;
};

constexpr Row kRows[] = {
    {"Mission", "Mission", &UIManager::LEVEL},
    {"Time", "Time Limit", &UIManager::LEVEL_TIME},
    {"Cash", "Cash", &UIManager::CASH},
    {"Gold", "Gold", &UIManager::GOLD},
    {"Xp", "XP", &UIManager::XP},
    {"Status", "Status", &UIManager::LEVEL_STATUS},
    {"Daily", "Next Daily", &UIManager::DAILY_TIME},
    {"Contracts", "Contracts", &UIManager::CONTRACTS},
};

void buildTabs(UIManager& missions, engine::Object& page) {
    // Each string is the tab's object name, its caption and the argument passed to
    // UIManager::Draw, so rewording one for display also changes what Draw receives.
    const char* series[] = {"Primary", "Support", "Daily"};
    for (int i = 0; i < 3; ++i) {
        const float x = -480 + 260 * static_cast<float>(i);
        engine::Object& tab =
            ui::button(page, series[i], {x, 170}, {180, 56}, series[i],
                       ui::call(missions, &UIManager::Draw, std::string(series[i])));
        engine::Object& rounder =
            ui::image(page, std::string(series[i]) + "Rounder", {x + 110, 170}, {30, 30}).object();
        // The rotation starts switched off. The entry pushed below files the tab and its rounder
        // under the series name, so UIManager can reach both together.
        rounder.addComponent<engine::RotationTween>().setEnabled(false);
        missions.AllEffects.push_back({series[i], tab, rounder});
    }
    engine::Object& banner = ui::box(page, "SeriesBanner", {450, 170}, {300, 56});
    // These three labels have the same position and size inside the banner, so they are readable
    // only one at a time.
    missions.PrimaryUIObj = ui::label(banner, "Primary", {}, {300, 56}, "Main Campaign").object();
    missions.SupportUIObj = ui::label(banner, "Support", {}, {300, 56}, "Contracts").object();
    missions.DailyUIObj = ui::label(banner, "Daily", {}, {300, 56}, "Daily Mission").object();
}

void buildDetails(UIManager& missions, engine::Object& page) {
    missions.SEASON = ui::label(page, "Season", {-480, 100}, {240, 40});
    missions.SERIES = ui::label(page, "Series", {-220, 100}, {240, 40});
    missions.OBJECTIVE = ui::label(page, "Objective", {-330, 10}, {560, 120}, "", ui::kSmallFont);
    missions.GUN_IMG = ui::picture(page, "GunImage", {-420, -160}, {200, 100});
    missions.GUN = ui::label(page, "Gun", {-180, -160}, {240, 44});
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // Eight rows run from y = 100 down to 100 - 38 * 7 = -166, above the progress bar at -200.
        // A ninth would land at -204, on the bar.
        const float y = kRowTop - kRowStep * static_cast<float>(i);
        ui::label(page, std::string(kRows[i].name) + "Caption", {160, y}, {200, 36},
                  kRows[i].caption, ui::kSmallFont);
        missions.*kRows[i].label = ui::label(page, kRows[i].name, {400, y}, {240, 36});
    }
    missions.STATUS_BAR = ui::bar(page, "Progress", {400, -200}, {440, 16}, 0);
}

void buildActions(const MainMenu& menu, UIManager& missions, engine::Object& page) {
    ui::button(page, "Prev", {-140, ui::kFootRow}, {120, 56}, "<",
               ui::call(missions, &UIManager::prevLevel));
    ui::button(page, "Play", {30, ui::kFootRow}, {180, 56}, "Play",
               ui::call(missions, &UIManager::PlayGame));
    ui::button(page, "Next", {200, ui::kFootRow}, {120, 56}, ">",
               ui::call(missions, &UIManager::nextLevel));
    ui::button(page, "Equip", {420, ui::kFootRow}, {200, 56}, "Equip Gun",
               ui::call(missions, &UIManager::EquipAction));
    backButton(menu, page);
}

}  // namespace

engine::Template loadingScreen() {
    // The lambda captures nothing, so the template can be kept after this function returns without
    // depending on the page that asked for it.
    return {"Loading", [](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::Image>().setColor(engine::Color{0, 0, 0, 0.8f});
                auto& loading = root.addComponent<game::Loading>();
                ui::label(root, "Text", {0, 0}, {400, 50}, "Loading...", 30);
                loading.bar = ui::bar(root, "Bar", {0, -80}, {600, 30}, 0);
            }};
}

UIManager& buildMissionList(const MainMenu& menu, engine::Object& page, std::string season,
                            std::string title) {
    page.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    auto& missions = page.addComponent<UIManager>();
    missions.Season = std::move(season);
    missions.click = engine::makeAudioClip("click", 0.1f);
    missions.LoadingObj = loadingScreen();
    // The known gun names double as sprite names, and the sprites are pushed in the order of that
    // list.
    for (std::string_view gun : game::GunStore::kKnownGuns) {
        missions.GunSprites.push_back(engine::makeSprite(std::string(gun)));
    }
    ui::label(page, "Title", {0, 250}, {400, 60}, std::move(title), 36);
    buildDetails(missions, page);
    buildActions(menu, missions, page);
    return missions;
}

void buildMissionSelectionPage(const MainMenu& menu, engine::Object& page) {
    buildTabs(buildMissionList(menu, page, "Dunmere", "Missions"), page);
}

}  // namespace scenes
