#pragma once

namespace game {

// The campaign scene's shared board: what the level manager, the enemies, the hostages, the
// health bars, the player's controls, the briefing and the HUD tell each other about the
// mission in play. A plain record: each field says who sets it and who reads it; a flag
// nobody clears keeps its value until the scene is unloaded, and a new campaign scene builds
// a new board. The level manager (GameManager) carries it, with the one-shot requests.
struct CampaignBoard {
    // The mission is won and its result screen is up. Set by GameManager::WaitBeforeGameOver;
    // read by AIController, HostageControll, ModifiedHealthBar, UIController's result camera
    // and the autoplay.
    bool isGameOver = false;
    // The player died. Set by GameManager::update; read there and by GameManager::GameWin, so
    // that the first outcome stands.
    bool isGameFail = false;
    // A hostage died: the mission is lost. Set by HostageControll; read by GameManager's
    // update and GameWin.
    bool isHostage = false;
    // Seconds the hostage countdown has run. Counted up by AIController::StartTimer; read by
    // it against the layout's TimerCount and shown by UIController.
    int StartTime = 0;
    // The mission's time limit in seconds, 0 for none: "GPTime", which the mission selection
    // writes. Read by GameManager on awake; shown by UIController.
    float TimeLimit = 0;
    // Seconds of the time limit left. Counted down by GameManager's update from the moment the
    // briefing closes, in scaled time, so a pause stops it; shown by UIController.
    float TimeLeft = 0;
    // The time ran out: the mission is lost. Set by GameManager's update; read by
    // UIController's fail panel, which names the reason.
    bool isTimeUp = false;
    // The level's weapon is silenced: shots alert nobody. Set by LevelSilencer when the scene
    // starts; read by AIController.
    bool isNoise = false;
    // The briefing is open: the mission has not started, so the enemies neither move, listen
    // nor fire, and no countdown runs. Set by Message_Popup when it starts and cleared by its
    // Exit; read by AIController.
    bool inBriefing = false;
    // The spotter's markers are shown. Set by GameManager::SpotterOn (from ModifiedHealthBar);
    // never cleared; read by ModifiedHealthBar.
    bool isSpooterOn = false;
    // The player runs forward on its own (after the briefing and after the win). Set by
    // Message_Popup's Exit, GameManager's win and RestartRunning; read by InputControl and
    // ModifiedHealthBar.
    bool isStartRunning = false;
    // The win is declared (its screen follows after a delay). Set by GameManager's win; never
    // cleared; read by GameManager's update and GameWin and by InputControl, whose start-run
    // steering ends then.
    bool isGameOverCalled = false;
    // Kills that count in this mission. Counted up by GameManager::GameWin (from
    // CharacterDamage); read there against the layout's EnemyCount, shown by UIController and
    // printed by the autoplay.
    int CurrentKillCount = 0;
};

}  // namespace game
