#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every key of the player profile, in one place. Values are stored as ints, floats or strings;
// flags are strings ("True"/"False", "NotDone"/"Done"/"Claimed", "locked"/"unlocked").
namespace game::keys {

// A key built from parts. Appended, not added: GCC 12 warns falsely (-Warray-bounds, in
// char_traits.h) on std::string + "literal" wherever such a key builder is inlined.
inline std::string joined(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view part : parts) key.append(part);
    return key;
}

// Currencies, energy, experience, level.
inline constexpr std::string_view TotalCash = "total_cash";
inline constexpr std::string_view TotalGold = "total_gold";
inline constexpr std::string_view TotalEnergy = "total_energy";
inline constexpr std::string_view CurrEnergy = "curr_energy";
inline constexpr std::string_view CurrXp = "curr_xp";
inline constexpr std::string_view CurrLvl = "curr_lvl";
inline constexpr std::string_view XpNeeded = "XP_Needed";
inline constexpr std::string_view PlayerScore = "player_score";
inline constexpr std::string_view Hunt = "hunt";

// Mission selection and campaign progress.
inline constexpr std::string_view GPSeason = "GPSeason";
inline constexpr std::string_view GPSeries = "GPSeries";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view SpringSniperLevelComp = "SpringSniper_LevelComp";
inline constexpr std::string_view SnowSniperLevelComp = "SnowSniper_LevelComp";
inline constexpr std::string_view AutumnSniperLevelComp = "AutumnSniper_LevelComp";
// Selected level of a series: "DunmerePrimary_Level".
inline std::string seriesLevel(std::string_view season, std::string_view series) {
    return joined({season, series, "_Level"});
}
// Unlock bound of a series: level n is playable while n < this value.
inline std::string seriesLevelComp(std::string_view season, std::string_view series) {
    return joined({season, series, "_LevelComp"});
}

// Mission hand-off from menu to level and back.
inline constexpr std::string_view GPChiefs = "GPChiefs";
inline constexpr std::string_view GPCommandors = "GPCommandors";
inline constexpr std::string_view GPRangers = "GPRangers";
inline constexpr std::string_view GPSoldiers = "GPSoldiers";
inline constexpr std::string_view GPTarget = "GPTarget";
inline constexpr std::string_view GPTime = "GPTime";
inline constexpr std::string_view CashRewards = "CashRewards";
inline constexpr std::string_view GoldRewards = "GoldRewards";
inline constexpr std::string_view XpRewards = "XpRewards";
inline constexpr std::string_view CashReward = "CashReward";
inline constexpr std::string_view GoldReward = "GoldReward";
inline constexpr std::string_view XpReward = "XpReward";
inline constexpr std::string_view CurrentSeries = "CurrentSeries";
inline constexpr std::string_view CurrentRifleLevel = "CurrentRifleLevel";
inline constexpr std::string_view CurrentShotgunLevel = "CurrentShotgunLevel";
inline constexpr std::string_view CurrentRifle = "current_rifle";
inline constexpr std::string_view CurrentShotgun = "current_shotgun";
inline constexpr std::string_view GameStatus = "GameStatus";
inline constexpr std::string_view LevelBonus = "LevelBonus";
inline constexpr std::string_view PlayerGameScore = "PlayerGameScore";
inline constexpr std::string_view Timer = "Timer";

// Kill counters, contracts and the daily mission.
inline constexpr std::string_view DailyChiefsKills = "Daily_Chiefs_kills";
inline constexpr std::string_view DailySoldiersKills = "Daily_Soldiers_kills";
inline constexpr std::string_view DailyRangersKills = "Daily_Rangers_kills";
inline constexpr std::string_view DailyEnemyKills = "Daily_Enemy_kills";
inline constexpr std::string_view GameChiefsKills = "Game_Chiefs_kills";
inline constexpr std::string_view GameSoldiersKills = "Game_Soldiers_kills";
inline constexpr std::string_view GameRangersKills = "Game_Rangers_kills";
inline constexpr std::string_view GameEnemyKills = "Game_Enemy_kills";
inline constexpr std::string_view GameContracts = "Game_Contracts";
inline constexpr std::string_view GameDailyMission = "Game_Daily_Mission";
inline constexpr std::string_view DailyTaskAll = "DailyTaskAll";

// Daily mission cool-down.
inline constexpr std::string_view DailyMissionTime = "DailyMissionTime";
inline constexpr std::string_view DailyMissionRemainingTime = "DailyMissionRemainingTime";

// Daily tasks.
inline constexpr std::string_view NowDate = "NowDate";
inline constexpr std::string_view Login = "Login";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view TotalDailyTask = "TotalDailyTask";
// Progress of one task of a day: "kill_target_Taskday_1".
inline std::string dailyTask(std::string_view taskType, std::string_view day) {
    return joined({taskType, "_Task", day});
}
// The n-th entry (from 1) of one type on one day or in the achievement list keeps a key of its
// own: the first keeps the plain key, so stored profiles keep their state, the second gets "_2".
inline std::string nthEntry(const std::string& key, int ordinal) {
    return ordinal <= 1 ? key : key + "_" + std::to_string(ordinal);
}

// Achievements, free cash, store.
inline std::string achievement(std::string_view type) {
    return joined({type, "_Achi"});
}
inline constexpr std::string_view RewardTimer = "RewardTimer";
inline constexpr std::string_view LastGameTime = "LastGameTime";
// "M 107_status": the gun name is used verbatim, spaces included.
inline std::string gunStatus(std::string_view gunName) {
    return joined({gunName, "_status"});
}
inline std::string gunTypeUnlocked(std::string_view gunType) {
    return joined({gunType, "_Gun"});
}
inline std::string currentGunName(std::string_view gunType) {
    return joined({gunType, "_CurrentGunName"});
}
inline constexpr std::string_view CurrentGunType = "CurrentGunType";
inline std::string itemUpgrade(std::string_view itemName) {
    return joined({itemName, "_Upgrade"});
}

// Seasons, settings, one-time prompts, data documents.
inline constexpr std::string_view Spring = "spring";
inline constexpr std::string_view Snow = "snow";
inline constexpr std::string_view Autumn = "autumn";
inline constexpr std::string_view Sounds = "Sounds";
inline constexpr std::string_view Musics = "Musics";
inline constexpr std::string_view Sens = "sens";
// "factor" once "sens" holds the look-speed factor (profile/LookSpeed.h).
inline constexpr std::string_view SensMeaning = "sens_meaning";
// The settings page's values, text as the settings table reads it (profile/Settings.h).
inline constexpr std::string_view MasterVolume = "master_volume";
inline constexpr std::string_view MusicVolume = "music_volume";
inline constexpr std::string_view EffectsVolume = "effects_volume";
inline constexpr std::string_view InterfaceVolume = "interface_volume";
inline constexpr std::string_view DisplayMode = "display_mode";
inline constexpr std::string_view Resolution = "resolution";
inline constexpr std::string_view VSync = "vsync";
inline constexpr std::string_view FrameCap = "frame_cap";
inline constexpr std::string_view InvertY = "invert_y";
inline constexpr std::string_view ScopeSensitivity = "scope_sensitivity";
inline constexpr std::string_view PadLookSpeed = "pad_look_speed";
inline constexpr std::string_view DeadZone = "dead_zone";
inline constexpr std::string_view InterfaceScale = "interface_scale";
inline constexpr std::string_view Hint = "Hint";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view Review = "Review";
inline constexpr std::string_view ReviewCount = "ReviewCount";
inline constexpr std::string_view AdCounter = "AdCounter";
// Version of the persistent copy of a data document: "GameData_version".
inline std::string documentVersion(std::string_view fileName) {
    return joined({fileName, "_version"});
}

}  // namespace game::keys
