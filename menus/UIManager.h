#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/GameDataReader.h"

namespace game {

class GameController;
class GunStore;
class UIEffects;

// A mission-selection page: one mission at a time of a series, with its objective typed out,
// time limit, rewards, recommended gun and lock state. PlayGame checks the mission can start,
// spends one energy, hands the mission to the gameplay scene through the profile and loads it.
// The page also runs the 24-hour cool-down of the daily mission.
class UIManager : public engine::Component {
public:
    // A series tab: its highlight spins and is tinted while the series is shown.
    struct MissionsEffects {
        std::string name;
        engine::Ref<engine::Object> Selector;
        engine::Ref<engine::Object> Rounder;
    };

    engine::Ref<GameDataReader> GameData;
    engine::Ref<engine::Text> SEASON, SERIES, LEVEL, OBJECTIVE, LEVEL_TIME, GOLD, CASH, XP, GUN,
        LEVEL_STATUS, DAILY_TIME, CONTRACTS;
    engine::Ref<engine::Image> STATUS_BAR;
    engine::Ref<engine::Image> GUN_IMG;
    std::vector<engine::SpritePtr> GunSprites;
    // A hunt's page: the picture of the animal its mission's main target is (by the target's
    // rank, "Soldiers" the deer...); shown only for a target that has one.
    engine::Ref<engine::Image> TARGET_IMG;
    std::vector<std::pair<std::string, engine::SpritePtr>> TargetSprites;
    int Chiefs = 0;
    int Commandors = 0;
    int Rangers = 0;
    int Soldiers = 0;
    float GameTime = 0;
    std::string CurrentSeries;
    std::string GunTypeNeed;
    std::string maintarget;
    std::string recommendedGun;
    engine::AudioClipPtr click;
    engine::Ref<GameController> GC;
    engine::Ref<GunStore> GS;
    engine::Template LoadingObj;
    engine::Ref<engine::Object> PrimaryUIObj, DailyUIObj, SupportUIObj;
    engine::Ref<UIEffects> Effects;
    std::vector<MissionsEffects> AllEffects;
    int level = 0;
    int cash = 0;
    int gold = 0;
    int xp = 0;
    engine::DateTime currentDate;
    engine::TimeSpan Difference;
    float dailyMissionRemainingTime = 0;
    bool canPlayDailyMission = false;
    std::string message;
    // Scene configuration: the season this page draws; empty takes "GPSeason".
    std::string Season;

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void Draw(const std::string& series);
    // Stops at the last mission of the series.
    void nextLevel();
    void prevLevel();
    void PlayGame();
    void EquipAction();
    void DrawUI(const std::string& seasonName, const std::string& seriesName, int levelNumber);
    void dailyMissionSetting();
    engine::Routine TypeMessage(std::string msg);

    // Whether the mission on the page is locked, from its number and the series' bound.
    bool shownLocked() const { return locked_; }

    const engine::Methods& methods() const override;

private:
    std::string season() const;
    int levelComp(const std::string& series) const;
    void select(const std::string& series, int number);
    const GameDataReader::Series* findSeries(const std::string& seasonName,
                                             const std::string& seriesName) const;
    void showSeries(const std::string& seriesName);
    std::string objective(const std::string& seasonName, const GameDataReader::Levels& mission);
    void showRewards(const GameDataReader::Levels& mission);
    void showLock(const GameDataReader::Series& series, int levelNumber);
    bool refusedToPlay();
    void startMission();
    void saveCooldown();
    void showCooldown();

    // What the page shows: the season and series of the drawn mission, and whether one is.
    std::string shownSeason_;
    bool drawn_ = false;
    bool locked_ = true;
    // The campaign layouts' briefings, read when a campaign mission is first drawn.
    std::optional<std::vector<std::string>> briefings_;
};

}  // namespace game
