/*
 * Shows one of two hunting series, rifle or shotgun, at the player's stored level and starts its
 * hunt. start reads both documents into GameSeries, 0 for rifle and 1 for shotgun, then Load draws
 * the series named in the preferences. draw and PlayGame both go through choice, for the series'
 * record and keys, and through index, for the level, so they work out the level alike. PlayGame
 * makes its checks first, and spends energy and writes the selection after them.
 */
#include "menus/PlayModes.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameController.h"
#include "menus/SelectedTab.h"
#include "mission/HuntMission.h"
#include "mission/Loading.h"
#include "mission/MissionRefusal.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

constexpr std::string_view kRifleDocument = "CustomData/RifleSeries";
constexpr std::string_view kShotgunDocument = "CustomData/ShotgunSeries";

void show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

std::string at(const std::vector<std::string>& list, int i) {
    // Out of range gives an empty text, and 0 in the overload below, so a series whose list is
    // empty still draws: its progress reads "0/0".
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : "";
}

int at(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

void PlayModes::awake() {
    defaultLevels();
}

void PlayModes::defaultLevels() {
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::CurrentRifleLevel)) prefs.setInt(keys::CurrentRifleLevel, 1);
    if (!prefs.hasKey(keys::CurrentShotgunLevel)) prefs.setInt(keys::CurrentShotgunLevel, 1);
}

void PlayModes::start() {
    GC = runtime().findObjectOfType<GameController>();
    readDocument(runtime(), kRifleDocument,
                 [this](const std::string& text) { readingDataRifle(text); });
    readDocument(runtime(), kShotgunDocument,
                 [this](const std::string& text) { readingDataShotgun(text); });
    defaultLevels();
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::CurrentSeries)) prefs.setString(keys::CurrentSeries, "rifle");
    seriesName = prefs.getString(keys::CurrentSeries);
    Load();
}

void PlayModes::Load() {
    // Another name draws nothing, while PlayGame takes it for the rifle series.
    if (seriesName == "rifle") DrawingUI_rifle();
    if (seriesName == "shotgun") DrawingUI_shotgun();
}

void PlayModes::readingDataRifle(std::string_view file) {
    readSeries(GameSeries[0], file);
}

void PlayModes::readingDataShotgun(std::string_view file) {
    readSeries(GameSeries[1], file);
}

void PlayModes::readSeries(series& record, std::string_view file) {
    // Parsed before the lists are cleared, so a text that throws here leaves the former levels in
    // place.
    const pugi::xml_document document = xml::parse(file);
    const pugi::xml_node list = xml::root(document).last_child();
    for (auto* list_ :
         {&record.level_number, &record.level_reward_cash, &record.level_reward_gold, &record.xp}) {
        list_->clear();
    }
    record.level_objectives.clear();
    record.level_gun_type.clear();
    for (const pugi::xml_node& level : list.children()) {
        // Text or comment nodes among the children would otherwise add a level without values.
        if (level.type() != pugi::node_element) continue;
        record.level_number.push_back(xml::intOf(level, "number"));
        record.level_objectives.emplace_back(level.child_value("objective"));
        record.level_reward_cash.push_back(xml::intOf(level, "reward_cash"));
        record.level_reward_gold.push_back(xml::intOf(level, "reward_gold"));
        record.level_gun_type.emplace_back(level.child_value("gun"));
        record.xp.push_back(xml::intOf(level, "xp"));
        // Weather belongs to the series, not the level: the last level that names one decides, and
        // a document that names none keeps the former value.
        if (level.child("weather")) record.weatherName = level.child_value("weather");
    }
    size = static_cast<int>(record.level_number.size());
}

// `record` refers to the entry in GameSeries instead of copying it: draw finds the tab to mark by
// comparing addresses.
PlayModes::Choice PlayModes::choice(bool rifle) {
    if (rifle) {
        return {GameSeries[0], keys::CurrentRifleLevel, "Sniper Series",
                "rifle",       keys::CurrentRifle,      "Rifle"};
    }
    return {GameSeries[1], keys::CurrentShotgunLevel, "Assault Series",
            "shotgun",     keys::CurrentShotgun,      "Shotgun"};
}

// A stored level outside the list shows (and plays) the nearest one.
int PlayModes::index(const Choice& chosen) const {
    const int length = static_cast<int>(chosen.record.level_number.size());
    const int level = runtime().preferences().getInt(chosen.levelKey);
    // With 10 levels, a stored 0 becomes 1 and gives index 0, a stored 12 becomes 10 and gives 9.
    // An empty list would make the upper bound 0, below the lower one, which std::clamp does not
    // allow; max lifts it to 1 and the index is 0.
    return std::clamp(level, 1, std::max(1, length)) - 1;
}

void PlayModes::DrawingUI_rifle() {
    draw(choice(true));
}

void PlayModes::DrawingUI_shotgun() {
    draw(choice(false));
}

// Each series shows its own length.
void PlayModes::draw(const Choice& chosen) {
    series& s = chosen.record;
    for (int tab = 0; tab < 2; ++tab) {
        if (seriesTabs[tab]) showSelectedTab(*seriesTabs[tab], &GameSeries[tab] == &s);
    }
    const int i = index(chosen);
    show(s.panel_title_series, chosen.title);
    const std::string progress =
        std::to_string(at(s.level_number, i)) + "/" + std::to_string(s.level_number.size());
    show(s.panel_currentLevelText, progress);
    show(s.currentLevel_info, progress);
    show(s.panel_currentObjText, at(s.level_objectives, i));
    show(s.panel_currentCashRewardText, std::to_string(at(s.level_reward_cash, i)));
    show(s.panel_currentGoldRewardText, std::to_string(at(s.level_reward_gold, i)));
    if (s.weatherIcon && s.weatherName == "sunny") s.weatherIcon->setSprite(sunnyIcon);
    if (s.weatherIcon && s.weatherName == "cloudy") s.weatherIcon->setSprite(cloudyIcon);
    seriesName = chosen.name;
    const std::string gun = at(s.level_gun_type, i);
    // The level names its gun by text, and the sprite's name must match it exactly. Without a
    // match the gun panel, the equip button and the play button keep their former state.
    for (const auto& sprite : s.myGuns) {
        if (!sprite || sprite->name != gun) continue;
        if (s.panel_currentGun) s.panel_currentGun->setSprite(sprite);
        show(s.panel_currentGunText, "Required " + gun);
        // While the stored gun is "none" the equip button can be pressed and Play cannot; with
        // another value it is the reverse.
        const bool needsGun = runtime().preferences().getString(chosen.gunKey) == "none";
        if (s.equipBtn) {
            s.equipBtn->object().getComponent<engine::Image>()->setSprite(needsGun ? s.equip
                                                                                   : s.equiped);
            s.equipBtn->setInteractable(needsGun);
        }
        if (needsGun) gunName = sprite->name;
        if (PlayGameBtn) PlayGameBtn->setInteractable(!needsGun);
    }
}

// A second press while the hunt loads must not spend a second energy unit.
void PlayModes::PlayGame() {
    SoundsPlay();
    if (runtime().findObjectOfType<Loading>() || !GC) return;
    auto& prefs = runtime().preferences();
    if (prefs.getInt(keys::CurrEnergy) <= 0) {
        GC->ShowPopUp("", "Low Energy", "Do you want to Fill energy? or wait for 15 minutes!",
                      "PURCHASE", "energyLowForPlay");
        return;
    }
    const Choice chosen = choice(seriesName != "shotgun");
    // The series' hunts keep to no season.
    if (std::string refused = MissionRefusal::wouldRefuse(runtime(), "", chosen.huntSeries);
        !refused.empty()) {
        GC->ShowPopUp("MissionRefused", "Mission Unavailable", std::move(refused), "OK", "ok");
        return;
    }
    // A press that ends before UpdateEnergy below has spent no energy, so the mission is looked up
    // first.
    const int i = index(chosen);
    const std::string text = runtime().resources().text(kHuntsResource).value_or("");
    std::vector<HuntMission> missions;
    const auto read = [&] { missions = readHuntMissions(text); };
    if (std::string damaged = readOrReport(runtime(), kHuntsResource, text, read);
        !damaged.empty()) {
        GC->ShowPopUp("MissionRefused", "Mission Unavailable", std::move(damaged), "OK", "ok");
        return;
    }
    // Hunts are numbered from 1, the lists from 0: index 2 asks for hunt 3.
    const HuntMission* mission = findHuntMission(missions, chosen.huntSeries, "", i + 1);
    if (!mission) {
        runtime().log().warning(std::string("PlayModes: no hunting level ") + chosen.huntSeries +
                                " " + std::to_string(i + 1));
        return;
    }
    // The energy spent and the hunt it buys are one commit.
    const engine::PreferenceTransaction start(prefs);
    // The transaction object lives to the end of the function, so the writes below, the timer's
    // included, fall within its scope. When the energy is not granted, neither level nor hunt is
    // written.
    if (!GC->UpdateEnergy(1)) return;
    // Writes back the clamped level: a stored 12 in a list of 10 becomes 10.
    prefs.setInt(chosen.levelKey, i + 1);
    // The shotgun series hands on its experience reward too.
    writeHuntSelection(prefs, *mission,
                       {at(chosen.record.level_reward_cash, i),
                        at(chosen.record.level_reward_gold, i), at(chosen.record.xp, i)});
    if (LoadingObj) {
        // When the overlay carries a Loading, that is what the test at the top finds on a second
        // press.
        engine::Object& overlay = runtime().instantiate(LoadingObj, &GC->object());
        if (auto* loading = overlay.getComponentInChildren<Loading>())
            loading->levelName("GamePlay");
    } else {
        runtime().loadScene("GamePlay");
    }
    // Adds this scene's running time to the stored total: 30 s stored and 12 s here give 42.
    prefs.setFloat(keys::Timer, prefs.getFloat(keys::Timer) +
                                    static_cast<float>(runtime().time().timeSinceLevelLoad()));
}

void PlayModes::BtnAction() {
    SoundsPlay();
}

void PlayModes::SoundsPlay() {
    if (!click || runtime().preferences().getString(keys::Sounds) != "True") return;
    if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(click);
}

const engine::Methods& PlayModes::methods() const {
    // Built on the first call and shared by later ones, as member pointers bound to no instance.
    static const engine::Methods table{
        engine::method("Load", &PlayModes::Load),
        engine::method("DrawingUI_rifle", &PlayModes::DrawingUI_rifle),
        engine::method("DrawingUI_shotgun", &PlayModes::DrawingUI_shotgun),
        engine::method("PlayGame", &PlayModes::PlayGame),
        engine::method("BtnAction", &PlayModes::BtnAction),
        engine::method("SoundsPlay", &PlayModes::SoundsPlay),
    };
    return table;
}

}  // namespace game
