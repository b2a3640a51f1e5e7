/*
 * Shows one mission of a series at a time and starts it when Play is pressed. Draw, nextLevel and
 * prevLevel go through select, which saves the chosen number in the profile and calls DrawUI; that
 * fills the labels and keeps the mission's values in members. PlayGame works from those members:
 * refusedToPlay tests them and startMission writes them to the profile for the gameplay scene.
 * start has to seed the profile and find GameData before the first draw. Alongside this, update
 * and the pause and quit hooks run the daily cool-down, saved as a time stamp with the seconds
 * left.
 */
#include "menus/UIManager.h"
#include "menus/MenuSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RotationTween.h"
#include "menus/GameController.h"
#include "menus/GunStore.h"
#include "menus/SelectedTab.h"
#include "mission/CampaignBriefings.h"
#include "mission/Loading.h"
#include "mission/MissionRefusal.h"
#include "mission/UIEffects.h"
#include "profile/GameConstants.h"
#include "profile/PlayTime.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"

namespace game {

namespace {

constexpr const char* kCampaignSeason = "Dunmere";
constexpr const char* kCampaignSeries[] = {"Primary", "Daily", "Support"};
constexpr double kObjectiveDelay = 0.01;
constexpr float kRewardBonus = 0.25f;

// A page may lack some labels: a null reference is skipped, so the drawing code need not test each
// one.
void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

// Pads to at least two digits and cuts nothing: 7 gives 07, 125 gives 125. The buffer has room for
// the longest 64-bit value with its sign and terminator.
std::string twoDigits(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

// "hh:mm:ss" with the minutes not reduced modulo 60: 3725 s reads 01:62:05.
std::string levelTime(float seconds) {
    const long minutes = static_cast<long>(std::floor(seconds / 60));
    const long hours = minutes / 60;
    // The remainder is taken against the unreduced minutes: 3725 - 60 * 62 = 5.
    const long rest = static_cast<long>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

// The hours within a day, so exactly 86400 s reads 00h:00m:00s.
std::string cooldownText(float seconds) {
    // A count that has slipped below zero reads as zero instead of printing negative parts.
    const engine::TimeSpan left = engine::TimeSpan::fromSeconds(std::max(0.0f, seconds));
    return twoDigits(left.hours()) + "h:" + twoDigits(left.minutes()) +
           "m:" + twoDigits(left.seconds()) + "s";
}

// The selected series' tab takes the selected look and its rounder spins in the selected
// mark's colour; the others look like plain buttons, their rounders still and dim. (White, the
// unselected colour once, made a white label vanish on its tab.)
void showTab(const UIManager::MissionsEffects& tab, bool selected) {
    if (tab.Selector) showSelectedTab(*tab.Selector, selected);
    if (!tab.Rounder) return;
    if (auto* tween = tab.Rounder->getComponent<engine::RotationTween>()) {
        tween->setEnabled(selected);
    }
    if (auto* image = tab.Rounder->getComponent<engine::Image>()) {
        image->setColor(selected ? engine::palette::kSelectedMark : engine::palette::kButton);
    }
}

}  // namespace

void UIManager::start() {
    GC = runtime().findObjectOfType<GameController>();
    GS = runtime().findObjectOfType<GunStore>();
    Effects = runtime().findObjectOfType<UIEffects>();
    auto& prefs = runtime().preferences();
    for (const char* series : kCampaignSeries) {
        const std::string bound = keys::seriesLevelComp(kCampaignSeason, series);
        // The bound is exclusive: 2 means that only mission 1 is open. Keys that exist are left
        // alone, so progress survives each start.
        if (!prefs.hasKey(bound)) prefs.setInt(bound, 2);
        const std::string selected = keys::seriesLevel(kCampaignSeason, series);
        if (!prefs.hasKey(selected)) prefs.setInt(selected, 1);
    }
    SelectedMission::selectByDefault(prefs, kCampaignSeason, "Primary");
    if (!prefs.hasKey(keys::DailyMissionTime)) {
        prefs.setString(keys::DailyMissionTime, runtime().clock().now().toStoredText());
    }
    if (!prefs.hasKey(keys::DailyMissionRemainingTime)) {
        prefs.setFloat(keys::DailyMissionRemainingTime, GameConstants::kDailyCooldownSeconds);
    }
    // Runs before the early return below, so the cool-down works even when no mission is drawn.
    dailyMissionSetting();
    GameData = GameDataReader::find(runtime());
    const std::string series = SelectedMission::series(prefs);
    // After a hunt "GPSeries" may name a series this list's season has not: it then waits for
    // a tab instead of writing a level key for a series that does not exist.
    if (!findSeries(season(), series)) return;
    // The page opens on the highest unlocked mission, one under the bound, whatever number was
    // selected last.
    level = levelComp(series) - 1;
    prefs.setInt(keys::seriesLevel(season(), series), level);
    DrawUI(season(), series, level);
}

std::string UIManager::season() const {
    return Season.empty() ? SelectedMission::season(runtime().preferences()) : Season;
}

int UIManager::levelComp(const std::string& series) const {
    return runtime().preferences().getInt(keys::seriesLevelComp(season(), series));
}

// Shared end of Draw, nextLevel and prevLevel. The number is saved as given, before the catalogue
// is asked, so a caller has to bound it first.
void UIManager::select(const std::string& series, int number) {
    level = number;
    runtime().preferences().setInt(keys::seriesLevel(season(), series), level);
    DrawUI(season(), series, level);
}

// Stores the series, then jumps to its highest unlocked mission: a bound of 4 opens mission 3.
void UIManager::Draw(const std::string& series) {
    SelectedMission::setSeries(runtime().preferences(), series);
    select(series, levelComp(series) - 1);
}

void UIManager::nextLevel() {
    const GameDataReader::Series* series = findSeries(season(), CurrentSeries);
    // Without a catalogue series the limit is the current level, so the page stays where it is.
    // The limit is the length of the list, not the unlock bound, so locked missions can be looked
    // at.
    const int last = series ? static_cast<int>(series->listOfLevels.size()) : level;
    select(CurrentSeries, std::min(level + 1, last));
}

void UIManager::prevLevel() {
    const int previous = level - 1;
    // Going back from mission 1 wraps to the highest unlocked one: with a bound of 4, previous is
    // 0 and mission 3 is drawn.
    select(CurrentSeries, previous < 1 ? levelComp(CurrentSeries) - 1 : previous);
}

// Null stands alike for no catalogue, an unknown season and an unknown series, so callers have to
// test the result.
const GameDataReader::Series* UIManager::findSeries(const std::string& seasonName,
                                                    const std::string& seriesName) const {
    if (!GameData) return nullptr;
    const GameDataReader::Seasons* found = GameData->findSeason(seasonName);
    return found ? found->findSeries(seriesName) : nullptr;
}

// Looks the mission up first and touches no label unless it exists. The members set here are what
// EquipAction, refusedToPlay and startMission use later, so a new mission value has to be stored
// as well as shown.
void UIManager::DrawUI(const std::string& seasonName, const std::string& seriesName,
                       int levelNumber) {
    const GameDataReader::Series* series = findSeries(seasonName, seriesName);
    const GameDataReader::Levels* mission = series ? series->findLevel(levelNumber) : nullptr;
    if (!mission) {
        // The page keeps what it showed, but that is no longer the selection: Play refuses.
        drawn_ = false;
        return;
    }
    setText(LEVEL,
            std::to_string(mission->levelNo) + "/" + std::to_string(series->listOfLevels.size()));
    // The previous mission's text may still be typing; left running, both routines would append
    // letters to the same label.
    stopRoutines("TypeMessage");
    startRoutine("TypeMessage", TypeMessage(objective(seasonName, *mission)));
    showSeries(seriesName);
    setText(LEVEL_TIME, levelTime(mission->LevelTime));
    GameTime = mission->LevelTime;
    showRewards(*mission);
    setText(GUN, mission->Gun);
    recommendedGun = mission->Gun;
    for (const auto& sprite : GunSprites) {
        // Sprites are matched by name, so a sprite's name has to equal the mission's Gun text
        // exactly.
        if (sprite && sprite->name == mission->Gun && GUN_IMG) GUN_IMG->setSprite(sprite);
    }
    for (const MissionsEffects& tab : AllEffects) {
        showTab(tab, tab.name == seriesName);
    }
    Commandors = mission->Commandors;
    Soldiers = mission->Soldiers;
    Chiefs = mission->Chiefs;
    Rangers = mission->Rangers;
    maintarget = mission->MainTarget;
    if (TARGET_IMG) {
        const auto shown =
            std::find_if(TargetSprites.begin(), TargetSprites.end(),
                         [&](const auto& entry) { return entry.first == maintarget; });
        // Hidden when the target has no picture, so the previous mission's picture does not stay
        // up.
        TARGET_IMG->object().setActive(shown != TargetSprites.end());
        if (shown != TargetSprites.end()) TARGET_IMG->setSprite(shown->second);
    }
    GunTypeNeed = mission->GunType;
    setText(SEASON, seasonName);
    setText(SERIES, seriesName);
    CurrentSeries = seriesName;
    // Kept for Play, because season() may read a profile value that has changed by then.
    shownSeason_ = seasonName;
    drawn_ = true;
    showLock(*series, levelNumber);
}

// A campaign mission is described by its layout's briefing, the one text true of what the
// layout builds; a hunt by the catalogue's objective.
std::string UIManager::objective(const std::string& seasonName,
                                 const GameDataReader::Levels& mission) {
    if (seasonName != kCampaignSeason) return mission.Objective;
    if (!briefings_) briefings_ = campaignBriefings(runtime());
    return campaignBriefing(*briefings_, mission.levelNo);
}

// At most one decoration is active; a series with another name turns them all off.
void UIManager::showSeries(const std::string& seriesName) {
    const std::pair<const engine::Ref<engine::Object>*, const char*> decorations[] = {
        {&PrimaryUIObj, "Primary"}, {&DailyUIObj, "Daily"}, {&SupportUIObj, "Support"}};
    for (const auto& [decoration, name] : decorations) {
        if (*decoration) (*decoration)->setActive(seriesName == name);
    }
    // Every series' page shows the contracts won so far: the row would be blank otherwise.
    setText(CONTRACTS, std::to_string(GameConstants::getGameContracts(runtime().preferences())));
}

void UIManager::showRewards(const GameDataReader::Levels& mission) {
    // The bonus is rounded down before it is added: 150 gives 150 + floor(37.5) = 187. Experience
    // gets no bonus. startMission hands on these raised sums, not the catalogue's.
    cash = mission.CashReward + static_cast<int>(std::floor(mission.CashReward * kRewardBonus));
    gold = mission.GoldReward + static_cast<int>(std::floor(mission.GoldReward * kRewardBonus));
    setText(GOLD, std::to_string(gold));
    setText(CASH, std::to_string(cash));
    setText(XP, std::to_string(mission.Xp));
    xp = mission.Xp;
}

void UIManager::showLock(const GameDataReader::Series& series, int levelNumber) {
    const int unlockedUpTo = levelComp(series.Name);
    // With a bound of 4, missions 1 and 2 read "Won", 3 reads "Open", and 4 onward read "Locked".
    locked_ = levelNumber >= unlockedUpTo;
    if (!locked_) {
        // A mission below the highest unlocked one has been won: winning a mission unlocks the
        // next. The row names it rather than staying blank; only "Locked" stops a play.
        setText(LEVEL_STATUS, levelNumber < unlockedUpTo - 1 ? "Won" : "Open");
        if (LEVEL_STATUS) LEVEL_STATUS->setColor(engine::Color::white());
        if (STATUS_BAR) {
            // The casts prevent an integer division, which would give 0 for all but the last
            // mission: mission 3 of 10 fills 0.3.
            STATUS_BAR->setFillAmount(static_cast<float>(levelNumber) /
                                      static_cast<float>(series.listOfLevels.size()));
        }
        return;
    }
    setText(LEVEL_STATUS, "Locked");
    if (LEVEL_STATUS) LEVEL_STATUS->setColor(engine::palette::kWarningLabel);
}

// The text is taken by value so that the coroutine owns it across its waits, after the caller's
// string is gone. One character is added per wait, so 50 characters take at least half a second.
engine::Routine UIManager::TypeMessage(std::string msg) {
    message = msg;
    setText(OBJECTIVE, "");
    for (char c : msg) {
        co_await engine::seconds(kObjectiveDelay);
        if (OBJECTIVE) OBJECTIVE->setText(OBJECTIVE->text() + c);
    }
}

// Uses the gun type and name of the last drawn mission. Each half is skipped if its object was not
// found in start.
void UIManager::EquipAction() {
    if (GC) GC->OpenMenu("GunStore");
    if (GS) GS->getDataForGun(GunTypeNeed, recommendedGun);
}

// refusedToPlay uses GC without testing it, so the null check has to stand before that call in the
// condition.
void UIManager::PlayGame() {
    playEffectSound(*this, click);
    // A second press while the mission loads must not start (and pay for) it again.
    if (runtime().findObjectOfType<Loading>() || !GC || refusedToPlay()) return;
    startMission();
}

// Raises the pop-up that says why the mission cannot start, if one does.
bool UIManager::refusedToPlay() {
    const auto& prefs = runtime().preferences();
    // The checks run in order and the first that fails picks the pop-up, so the player sees one
    // reason at a time: a locked mission reads "Locked" even with no energy left.
    if (!drawn_ || locked_) {
        GC->ShowPopUp("", "Locked", "Can't go way!", "OK", "ok");
        return true;
    }
    if (prefs.getInt(keys::CurrEnergy) <= 0) {
        GC->ShowPopUp("", "Low Energy", "Do you want to Fill energy? or wait for 15 minutes!",
                      "PURCHASE", "energyLowForPlay");
        return true;
    }
    if (prefs.getString(keys::currentGunName(GunTypeNeed)) == "NAN") {
        // A gun with no stored status counts as unpurchased through the default, so the pop-up
        // then says to buy it rather than equip it.
        const bool owned =
            prefs.getString(keys::gunStatus(recommendedGun), "unpurchased") != "unpurchased";
        GC->ShowPopUp("", owned ? "EQUIP Gun " : "Buy Gun ",
                      owned ? "Equip Your Gun Before You Start." : "Buy Gun Before You Start.",
                      "GUN STORE", recommendedGun);
        return true;
    }
    if (CurrentSeries == "Daily" && GameConstants::getDailyMission(prefs) == "Done") {
        GC->ShowPopUp("", "Daily Missions", "you will get a new daily mission after a while", "OK",
                      "ok");
        return true;
    }
    // An empty text means no objection; otherwise the text itself becomes the pop-up's message.
    if (std::string refused = MissionRefusal::wouldRefuse(runtime(), shownSeason_, CurrentSeries);
        !refused.empty()) {
        GC->ShowPopUp("MissionRefused", "Mission Unavailable", std::move(refused), "OK", "ok");
        return true;
    }
    return false;
}

// The selection is written with the mission, so the gameplay scene plays exactly what the page
// shows whatever another page selected since.
void UIManager::startMission() {
    auto& prefs = runtime().preferences();
    // The energy spent and the mission it buys are one commit.
    const engine::PreferenceTransaction start(prefs);
    // If the energy cannot be spent, no mission values are written and no scene is loaded.
    if (!GC->UpdateEnergy(1)) return;
    SelectedMission::select(prefs, shownSeason_, CurrentSeries, level);
    prefs.setInt(keys::GPChiefs, Chiefs);
    prefs.setInt(keys::GPCommandors, Commandors);
    prefs.setInt(keys::GPRangers, Rangers);
    prefs.setInt(keys::GPSoldiers, Soldiers);
    prefs.setString(keys::GPTarget, maintarget);
    // GameManager::awake reads this back as the mission's time limit.
    prefs.setFloat(keys::GPTime, GameTime);
    prefs.setInt(keys::CashRewards, cash);
    prefs.setInt(keys::GoldRewards, gold);
    prefs.setInt(keys::XpRewards, xp);
    // The reward screen after a hunt pays these.
    if (shownSeason_ != kCampaignSeason) {
        prefs.setInt(keys::CashReward, cash);
        prefs.setInt(keys::GoldReward, gold);
        prefs.setInt(keys::XpReward, xp);
    }
    if (Effects) Effects->Show("energy");
    if (LoadingObj) {
        // The overlay hangs under the controller's object and is given the scene's name. While its
        // Loading component exists, PlayGame ignores further presses.
        engine::Object& overlay = runtime().instantiate(LoadingObj, &GC->object());
        if (auto* loading = overlay.getComponentInChildren<Loading>())
            loading->levelName("GamePlay");
    } else {
        runtime().loadScene("GamePlay");
    }
    PlayTime::addSceneTime(runtime());
}

// While the state is "Done" the remaining time is worked out but not written back, so repeated
// calls do not subtract the same time twice. With 86400 s stored and a stamp two hours old, 79200
// s remain, shown as 22h:00m:00s.
void UIManager::dailyMissionSetting() {
    auto& prefs = runtime().preferences();
    const std::string state = GameConstants::getDailyMission(prefs);
    if (state == "Done") {
        currentDate = runtime().clock().now();
        const auto saved =
            engine::DateTime::fromStoredText(prefs.getString(keys::DailyMissionTime));
        // A stamp that does not parse gives a zero span, so the count resumes from the stored
        // seconds.
        Difference = saved ? currentDate - *saved : engine::TimeSpan();
        // A clock moved back counts as no time passed; the cool-down never exceeds a day.
        const float elapsed = std::max(0.0f, static_cast<float>(Difference.totalSeconds()));
        dailyMissionRemainingTime =
            std::clamp(prefs.getFloat(keys::DailyMissionRemainingTime) - elapsed, 0.0f,
                       GameConstants::kDailyCooldownSeconds);
        // Going by update, true means that the countdown is running, not that the mission may be
        // played; refusedToPlay asks the stored state instead.
        canPlayDailyMission = true;
    } else if (state == "NotDone") {
        canPlayDailyMission = false;
        dailyMissionRemainingTime = 0;
        // A full day is stored now, ready for the next time the mission is done.
        prefs.setFloat(keys::DailyMissionRemainingTime, GameConstants::kDailyCooldownSeconds);
        showCooldown();
    }
}

void UIManager::update() {
    if (!canPlayDailyMission) return;
    dailyMissionRemainingTime -= runtime().time().deltaTime;
    if (dailyMissionRemainingTime < 0) {
        // Storing "NotDone" first sends dailyMissionSetting into its reset branch, which clears
        // the flag and so ends the countdown.
        GameConstants::setDailyMission(runtime().preferences(), "NotDone");
        dailyMissionSetting();
    }
    showCooldown();
}

void UIManager::showCooldown() {
    setText(DAILY_TIME, cooldownText(dailyMissionRemainingTime));
}

// The stamp and the seconds are written together: a new remainder beside an old stamp would have
// the same time subtracted again at the next read.
void UIManager::saveCooldown() {
    auto& prefs = runtime().preferences();
    if (GameConstants::getDailyMission(prefs) != "Done") return;
    prefs.setString(keys::DailyMissionTime, runtime().clock().now().toStoredText());
    prefs.setFloat(keys::DailyMissionRemainingTime, dailyMissionRemainingTime);
}

void UIManager::onApplicationPause(bool paused) {
    if (paused) {
        saveCooldown();
    } else if (GameConstants::getDailyMission(runtime().preferences()) == "Done") {
        // Measures from the stamp saved at the pause, so time spent in the background counts
        // although the remaining time was not being counted down by frames.
        dailyMissionSetting();
    }
}

void UIManager::onApplicationQuit() {
    saveCooldown();
}

const engine::Methods& UIManager::methods() const {
    // Built once, on the first call. The strings are the names callers use, so they have to stay
    // the same if a method is renamed.
    static const engine::Methods table{
        engine::method("Draw", &UIManager::Draw),
        engine::method("nextLevel", &UIManager::nextLevel),
        engine::method("prevLevel", &UIManager::prevLevel),
        engine::method("PlayGame", &UIManager::PlayGame),
        engine::method("EquipAction", &UIManager::EquipAction),
        engine::method("DrawUI", &UIManager::DrawUI),
        engine::method("dailyMissionSetting", &UIManager::dailyMissionSetting),
        engine::method("TypeMessage", &UIManager::TypeMessage),
    };
    return table;
}

}  // namespace game
