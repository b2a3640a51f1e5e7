/*
 * Builds the season page, which joins two independent parts on one page object. LevelSelection
 * drives the season tabs, the season picture and the weather values; PlayModes drives the series
 * panel with its objective, rewards, gun and play button. Each component is added before its
 * widgets, because the buttons bind to its methods and the widgets are stored in its fields.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/GunStore.h"
#include "menus/LevelSelection.h"
#include "menus/PlayModes.h"
#include "menus/UIManager.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

using game::LevelSelection;
using game::PlayModes;

constexpr engine::Vec2 kCaption{160, 32};
constexpr engine::Vec2 kValue{140, 32};

void buildSeasons(engine::Object& page, LevelSelection& seasons) {
    // The first string is the key given to selectSeason and stored with the tab; the second is the
    // caption and object name. Keeping them apart lets the wording change without touching the
    // key.
    const char* names[][2] = {{"spring", "Spring"}, {"snow", "Snow"}, {"autumn", "Autumn"}};
    float x = -500;
    for (const auto& [key, caption] : names) {
        seasons.seasonTabs.emplace_back(
            key, ui::button(page, caption, {x, 170}, {160, 56}, caption,
                            ui::call(seasons, &LevelSelection::selectSeason, std::string(key))));
        x += 180;
    }
    seasons.springImage = engine::makeSprite("season_spring");
    seasons.snowImage = engine::makeSprite("season_snow");
    seasons.autumnImage = engine::makeSprite("season_autumn");
    seasons.seasonImage = ui::picture(page, "SeasonImage", {-320, 30}, {520, 180});
    // Pairs each weather name with the LevelSelection field for its value, so the loop below
    // creates the caption and assigns the label together. The rows step down by 40, from -100 to
    // -220.
    const std::pair<const char*, engine::Ref<engine::Text> LevelSelection::*> rows[] = {
        {"Temperature", &LevelSelection::temperatureText},
        {"Visibility", &LevelSelection::visibilityText},
        {"Fog", &LevelSelection::fogText},
        {"Humidity", &LevelSelection::humidityText},
    };
    float y = -100;
    for (const auto& [name, field] : rows) {
        ui::label(page, std::string(name) + "Caption", {-420, y}, kCaption, name, ui::kSmallFont);
        seasons.*field = ui::label(page, name, {-240, y}, kValue);
        y -= 40;
    }
}

// One panel shows the selected series; its tabs switch between the two.
void buildSeries(engine::Object& page, PlayModes& modes) {
    engine::Object& panel = ui::box(page, "Series", {330, -10}, {560, 420});
    // Slot 0 is the rifle series and slot 1 the shotgun series; each tab calls its own drawing
    // method on the same component.
    modes.seriesTabs[0] = ui::button(panel, "Rifle", {-140, 180}, {220, 50}, "Sniper Series",
                                     ui::call(modes, &PlayModes::DrawingUI_rifle));
    modes.seriesTabs[1] = ui::button(panel, "Shotgun", {140, 180}, {220, 50}, "Assault Series",
                                     ui::call(modes, &PlayModes::DrawingUI_shotgun));
    // Gathers the panel's widgets in a local value first, so that the same set can be given to
    // both series at the end.
    PlayModes::series shown;
    shown.panel_title_series = ui::label(panel, "Title", {0, 125}, {400, 40}, "", 28);
    shown.panel_currentLevelText = ui::label(panel, "Level", {0, 85}, {200, 32});
    // Two fields refer to one label, so text written through either of them replaces the other's.
    shown.currentLevel_info = shown.panel_currentLevelText;
    shown.panel_currentObjText =
        ui::label(panel, "Objective", {0, 25}, {520, 64}, "", ui::kSmallFont);
    ui::label(panel, "CashCaption", {-180, -25}, {100, 32}, "Cash", ui::kSmallFont);
    shown.panel_currentCashRewardText = ui::label(panel, "Cash", {-80, -25}, {100, 32});
    ui::label(panel, "GoldCaption", {40, -25}, {100, 32}, "Gold", ui::kSmallFont);
    shown.panel_currentGoldRewardText = ui::label(panel, "Gold", {140, -25}, {100, 32});
    shown.weatherIcon = ui::picture(panel, "Weather", {230, 85}, {48, 48});
    shown.panel_currentGun = ui::picture(panel, "GunImage", {-150, -90}, {160, 70});
    shown.panel_currentGunText = ui::label(panel, "Gun", {80, -90}, {280, 32});
    // Sprites are added in the order of the known guns, whose names are also the sprite names.
    for (std::string_view gun : game::GunStore::kKnownGuns) {
        shown.myGuns.push_back(engine::makeSprite(std::string(gun)));
    }
    shown.equip = engine::makeSprite("equip");
    shown.equiped = engine::makeSprite("equiped");
    shown.equipBtn = ui::button(panel, "Equip", {-120, -170}, {200, 56}, "Equip",
                                ui::call(modes, &PlayModes::BtnAction))
                         .getComponent<engine::Button>();
    // The play button belongs to PlayModes itself and not to a series, so there is one reference
    // to it whichever series is shown.
    modes.PlayGameBtn = ui::button(panel, "Play", {120, -170}, {200, 56}, "Play",
                                   ui::call(modes, &PlayModes::PlayGame))
                            .getComponent<engine::Button>();
    // Both entries receive the same widget references, so drawing one series overwrites what the
    // other showed. The copies must stay after the last assignment to shown, because fields set
    // later would not reach them.
    modes.GameSeries[0] = shown;
    modes.GameSeries[1] = shown;
    modes.sunnyIcon = engine::makeSprite("sunny");
    modes.cloudyIcon = engine::makeSprite("cloudy");
    modes.click = engine::makeAudioClip("click", 0.1f);
    modes.LoadingObj = loadingScreen();
}

}  // namespace

// The hunting seasons with their weather cards, and the rifle and shotgun series.
void buildSeasonSelectionPage(const MainMenu& menu, engine::Object& page) {
    page.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    ui::label(page, "Title", {0, 250}, {600, 60}, "Hunting Seasons", 36);
    auto& seasons = page.addComponent<LevelSelection>();
    seasons.clicksound = engine::makeAudioClip("click", 0.1f);
    buildSeasons(page, seasons);
    // PlayModes is added while the argument is evaluated, so it already exists when buildSeries
    // starts to bind buttons to it.
    buildSeries(page, page.addComponent<PlayModes>());
    backButton(menu, page);
}

}  // namespace scenes
