/*
 * Draws the weather card of one season at a time and turns a press on a season into either a
 * purchase offer or the selected season. start shows spring first and fills in the lock and bound
 * preferences that have no value yet. selectSeason reads the lock, and for an unlocked season runs
 * setValues, stores the season and opens the mission page. setValues fills a card, marks its tab
 * and calls setLevelUI, which writes the card to the labels.
 */
#include "menus/LevelSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameController.h"
#include "menus/SelectedTab.h"
#include "menus/UIManager.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"

namespace game {

namespace {

// `key` does double duty: it is the preference that stores the lock, and the name selectSeason
// matches and passes on to setValues.
struct SeasonEntry {
    std::string_view key;
    std::string_view bound;
    std::string_view name;
    std::string_view purchase;
};

constexpr SeasonEntry kSeasons[] = {
    {keys::Spring, keys::SpringSniperLevelComp, "Spring", "purchaseSeasonSpring"},
    {keys::Snow, keys::SnowSniperLevelComp, "Snow", "purchaseSeasonSnow"},
    {keys::Autumn, keys::AutumnSniperLevelComp, "Autumn", "purchaseSeasonAutumn"},
};

// The degree sign as UTF-8.
constexpr const char* kDegree = "\xC2\xB0";

}  // namespace

// The "Sniper" unlock bounds start at 2, which unlocks level 1: read as 0 they would draw
// level -1, which matches no mission.
void LevelSelection::start() {
    GC = runtime().findObjectOfType<GameController>();
    if (!uiManager) {
        for (auto* list : runtime().findObjectsOfType<UIManager>()) {
            // The loop runs to the end, so with several season-less lists the last one found is
            // kept.
            if (list->Season.empty()) uiManager = list;
        }
    }
    setValues("spring");
    auto& prefs = runtime().preferences();
    // The hasKey guards keep a stored state, so a season already unlocked stays so on later
    // starts.
    if (!prefs.hasKey(keys::Spring)) prefs.setString(keys::Spring, "unlocked");
    if (!prefs.hasKey(keys::Snow)) prefs.setString(keys::Snow, "locked");
    if (!prefs.hasKey(keys::Autumn)) prefs.setString(keys::Autumn, "locked");
    for (const SeasonEntry& season : kSeasons) {
        if (!prefs.hasKey(season.bound)) prefs.setInt(season.bound, 2);
    }
}

// The season's whole selection is handed on: the mission list draws the highest unlocked
// "Sniper" level and writes the series and level keys, so Play starts exactly what it shows.
void LevelSelection::selectSeason(const std::string& name) {
    sounds(clicksound);
    const SeasonEntry* chosen = nullptr;
    for (const SeasonEntry& season : kSeasons) {
        if (season.key == name) chosen = &season;
    }
    if (!chosen) return;
    auto& prefs = runtime().preferences();
    const std::string lock = prefs.getString(name);
    if (lock == "locked") {
        if (GC) {
            GC->ShowPopUp("", "Season Locked", "Do you want to purchase using 200 Gold?",
                          "PURCHASE", std::string(chosen->purchase));
        }
        return;
    }
    // A stored text other than the two lock words ends here, with nothing selected.
    if (lock != "unlocked") return;
    setValues(name);
    // Stored before the page opens and the list draws, so both run with the new season in the
    // preferences.
    SelectedMission::setSeason(prefs, chosen->name);
    if (GC) GC->OpenMenu("LevelSelection");
    if (uiManager) uiManager->Draw("Sniper");
}

void LevelSelection::setValues(const std::string& season) {
    // The braces follow the field order image, fog, humidity, temperature, visibilty: spring gets
    // 10 % fog, 40 % humidity, 25 degrees and 5 KM. The other seasons' cards are left alone.
    if (season == "spring") SpringSeason = {springImage, 10, 40, 25, 5};
    if (season == "snow") SnowSeason = {snowImage, 30, 65, -17, 2};
    if (season == "autumn") AutumnSeason = {autumnImage, 3, 20, 30, 10};
    Season = season;
    for (const auto& [key, tab] : seasonTabs) {
        if (tab) showSelectedTab(*tab, key == Season);
    }
    setLevelUI(season);
}

const LevelSelection::missions* LevelSelection::card(const std::string& season) const {
    if (season == "spring") return &SpringSeason;
    if (season == "snow") return &SnowSeason;
    if (season == "autumn") return &AutumnSeason;
    return nullptr;
}

void LevelSelection::setLevelUI(const std::string& season) {
    const missions* shown = card(season);
    // An unknown season leaves the last card on screen.
    if (!shown) return;
    if (seasonImage) seasonImage->setSprite(shown->image);
    if (temperatureText) {
        temperatureText->setText(std::to_string(shown->temperature) + kDegree + " C");
    }
    if (visibilityText) visibilityText->setText(std::to_string(shown->visibilty) + " KM");
    if (fogText) fogText->setText(std::to_string(shown->fog) + " %");
    if (humidityText) humidityText->setText(std::to_string(shown->humidity) + " %");
}

void LevelSelection::sounds(const engine::AudioClipPtr& /*aud*/) {
    if (!clicksound || runtime().preferences().getString(keys::Sounds) != "True") return;
    if (auto* source = object().getComponent<engine::AudioSource>())
        source->playOneShot(clicksound);
}

const engine::Methods& LevelSelection::methods() const {
    static const engine::Methods table{
        engine::method("selectSeason", &LevelSelection::selectSeason),
        engine::method("setValues", &LevelSelection::setValues),
        engine::method("setLevelUI", &LevelSelection::setLevelUI),
    };
    return table;
}

}  // namespace game
