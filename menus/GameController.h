#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PopUp;

// The main-menu controller, one per menu scene, which every menu component finds by type on
// its first frame. It shows the header (cash, gold, experience, level, energy, score), makes
// every currency change of the menu, pages between the menu pages and owns the pop-up template.
//
// The profile is the only truth: a currency change is written to the store at once, and only
// the header label counts up to it, so leaving the scene mid-count loses nothing.
class GameController : public engine::Component {
public:
    // Names of the menu pages and of the task sub-panels.
    static constexpr std::string_view kPages[] = {
        "MainMenu",  "MissionSelection", "SeasonSelection", "LevelSelection", "GunStore",
        "GameStore", "PlayerStore",      "Tasks",           "MoreGames",      "Settings"};
    static constexpr std::string_view kTaskPanels[] = {"DailyTasks", "GameAch"};
    static constexpr std::string_view kPlayerLevels = "CustomData/PlayerLevels";

    engine::Ref<engine::Text> callback;
    engine::Template popup;
    // Optional templates: a menu without them skips the free-cash panel or the result screen.
    engine::Template FreeCash;
    engine::Ref<engine::Text> lvlTxt;
    int currentLvl = 0;
    engine::Ref<engine::Text> xpText;
    int currentXp = 0;
    int nextTargetXp = 0;
    engine::Ref<engine::Image> xpBar;
    int currentEnergy = 0;
    int TotalEnergy = 0;
    engine::Ref<engine::Image> energyBar;
    engine::Ref<engine::Text> goldTxt;
    engine::Ref<engine::Text> cashTxt;
    engine::Ref<engine::Text> scoreTxt;
    engine::Template GameUp;
    engine::Template GameOver;
    std::vector<engine::Ref<engine::CanvasGroup>> Tasks;
    std::vector<engine::Ref<engine::CanvasGroup>> Menues;
    int xpNeeded = 0;
    int levelNo = 0;
    float timerCash = 0;
    float timerGold = 0;
    engine::Ref<engine::ParticleSystem> CashEffect;
    engine::Ref<engine::ParticleSystem> GoldEffect;
    engine::Ref<engine::CanvasGroup> currentAlphaObj;
    engine::Ref<engine::CanvasGroup> preAlphaObj;
    float nextTargetAlpha = 1;
    float preTargetAlpha = 0;
    // The counters: what the label shows on its way to the stored total, and the change still
    // being counted (already in the store).
    int cashTarget = 0;
    int cashCurrent = 0;
    int cashValue = 0;
    int goldTarget = 0;
    int goldCurrent = 0;
    int goldValue = 0;
    bool isCounter = false;
    bool isCashUpdated = false;
    bool isGoldUpdated = false;

    void onEnable() override;
    void start() override;
    void update() override;

    // Adds `inc` (negative to take) to the stored balance at once and counts the label there.
    // Overlapping changes add up.
    void UpdateCash(int inc);
    void UpdateGold(int inc);
    // False, and nothing changes, when the balance is below `cost`.
    bool buyFromCash(int cost);
    bool buyFromGold(int cost);
    void NotEnoughCash();
    void UpdateXP(int inc);
    void UpdateLevel(int inc);
    void UpdateScore(int inc);
    // Spends `inc` energy; refused with the "Low Energy" pop-up (false) when less is left.
    bool UpdateEnergy(int inc);
    void EnergyAdd(int inc);
    void PurchaseEnergy();
    void setHeaderUI(const std::string& type, int value);
    void readingXmlData(std::string_view file);
    void OpenMenu(const std::string& name);
    void OpenTask(const std::string& name);
    void Back();
    void MoreGames(const std::string& Link);
    void freeCashButton();
    void setDefaultGamePrefs();

    // Raises a pop-up from `popup` as a child of this object; the one way menus ask the player.
    PopUp* ShowPopUp(std::string_view name, std::string label, std::string des, std::string btnText,
                     std::string act);
    // The exit question, unless one is open or a scene load is under way.
    void raiseExitPopUp();
    // The page shown at full alpha first in page order, or nullptr.
    engine::CanvasGroup* visiblePage() const;

    const engine::Methods& methods() const override;

private:
    void showDamagedDocuments();
    void levelUp();
    // Whether the player-level table has a row for `level`.
    bool hasLevelRow(int level) const;
    void refreshXp();
    void refreshEnergy();
    struct Counter;
    Counter cashCounter();
    Counter goldCounter();
    void startCounter(const Counter& counter, int inc);
    void count(const Counter& counter);
    void fadePages();
    bool exitQuestionShown() const;
    bool loadingUnderway() const;
};

}  // namespace game
