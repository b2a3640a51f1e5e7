/*
 * Runs the menu from the stored preferences: it changes balances, experience and energy there and
 * then redraws the header from them. Currency gains go through a counter that update advances
 * frame by frame, while purchases and the other values are shown at once. Experience can set off
 * level steps, which reload the threshold from the level table. Page changes mark one page to fade
 * in and one to fade out, and update moves their alpha. Defaults and the level row must be loaded
 * before the header is first drawn.
 */
#include "menus/GameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "menus/PopUp.h"
#include "mission/Loading.h"
#include "mission/MissionRefusal.h"
#include "profile/GameConstants.h"
#include "profile/PlayerLevels.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"

namespace game {

namespace {

// A frame normally lasts longer than this, so cash advances by one step of 10 per frame: a gain of
// 1500 takes 150 frames. Gold moves by 1 every 0.1 seconds at the fastest, so 30 gold needs about
// three seconds.
constexpr float kCashStepSeconds = 0.0001f;
constexpr int kCashStep = 10;
constexpr float kGoldStepSeconds = 0.1f;
constexpr int kGoldStep = 1;
constexpr float kFadePerSecond = 10;
// The purchase question in PurchaseEnergy spells this price out in its text, so change both
// together.
constexpr int kEnergyPrice = 100;

constexpr int kFullEnergy = 9;  // above this the meter counts as full

// `text` cut to at most `longest` bytes, with "..." when it was cut, never inside a UTF-8
// character.
std::string cutAt(const std::string& text, std::size_t longest) {
    if (text.size() <= longest) return text;
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character sits at bytes 109
    // and 110 and the limit is 110, the cut moves back to 109 and drops the character whole.
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

struct Default {
    std::string_view key;
    int value;
};
constexpr Default kGameDefaults[] = {
    {keys::Hunt, 0},         {keys::TotalGold, 100}, {keys::TotalCash, 1500},
    {keys::TotalEnergy, 10}, {keys::CurrEnergy, 10}, {keys::CurrXp, 0},
    {keys::CurrLvl, 1},
};

void showNumber(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

void setFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) image->setFillAmount(fill);
}

// Switches input only. The alpha is left to the caller, so a page that is fading out stops taking
// clicks at once.
void showGroup(engine::CanvasGroup& group, bool shown) {
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

}  // namespace

// The fields of one currency's counter, so cash and gold count the same way.
struct GameController::Counter {
    std::string_view key;
    const char* type;
    float stepSeconds;
    int step;
    float& timer;
    int& target;
    int& current;
    int& value;
    bool& running;
    engine::Ref<engine::Text>& label;
    engine::Ref<engine::ParticleSystem>& effect;
};

void GameController::onEnable() {
    if (CashEffect) CashEffect->stop();
    if (GoldEffect) GoldEffect->stop();
}

void GameController::start() {
    auto& prefs = runtime().preferences();
    GameConstants constants(prefs);
    // Must come before the level table is read, because readingXmlData looks up the row of the
    // stored level. The table in turn comes before the header, since drawing "xp" compares
    // experience with xpNeeded.
    setDefaultGamePrefs();
    readDocument(runtime(), kPlayerLevels,
                 [this](const std::string& text) { readingXmlData(text); });
    OpenTask("");
    OpenMenu("MainMenu");
    // A change of 0 leaves the stored numbers as they are and just draws them, though "xp" may
    // still level up if enough experience is already stored.
    for (const char* type : {"cash", "gold", "xp", "energy", "lvl", "score"}) setHeaderUI(type, 0);
    const std::string status = prefs.getString(keys::GameStatus);
    const engine::Template* result = status == "GameUp"     ? &GameUp
                                     : status == "GameOver" ? &GameOver
                                                            : nullptr;
    if (result) {
        OpenMenu("MissionSelection");
        // Both result screens get the same object name, whichever template was chosen. The mission
        // page opens even when that template is not set.
        if (*result) runtime().instantiate(*result, &object()).setName("GameUp Menu");
    }
    if (const std::string refused = MissionRefusal::take(runtime()); !refused.empty()) {
        ShowPopUp("MissionRefused", "Mission Unavailable", refused, "OK", "ok");
    }
    runtime().app().setVSyncCount(0);
}

void GameController::update() {
    // Escape is ignored while any pop-up is open, which is stricter than the check inside
    // raiseExitPopUp.
    if (runtime().input().keyUp(engine::Key::Escape) && !runtime().findObjectOfType<PopUp>()) {
        raiseExitPopUp();
    }
    if (isCounter) {
        const float dt = runtime().time().deltaTime;
        // The timers also run while a currency is idle, so a new count usually takes its first
        // step on the first frame.
        timerCash += dt;
        timerGold += dt;
        if (isCashUpdated) count(cashCounter());
        if (isGoldUpdated) count(goldCounter());
    }
    fadePages();
    showDamagedDocuments();
}

// Each damaged document is told to the player once, as soon as no other question is up: the
// menu goes on without what it holds. The pop-up has room for a few lines; the log keeps every
// message whole.
void GameController::showDamagedDocuments() {
    constexpr std::size_t kShown = 3;
    constexpr std::size_t kLongest = 110;
    // The pop-up test has to come before takeUnshown: messages taken while another question is up
    // would have nowhere to be shown.
    if (!DamagedDocuments::anyUnshown(runtime()) || runtime().findObjectOfType<PopUp>()) return;
    const std::vector<std::string> damaged = DamagedDocuments::takeUnshown(runtime());
    std::string message;
    for (std::size_t i = 0; i < std::min(kShown, damaged.size()); ++i) {
        if (!message.empty()) message += '\n';
        message += cutAt(damaged[i], kLongest);
    }
    // With five damaged documents the player sees three messages and then "and 2 more (see the
    // log)".
    if (damaged.size() > kShown) {
        message += "\nand " + std::to_string(damaged.size() - kShown) + " more (see the log)";
    }
    ShowPopUp("DamagedData", "Damaged Game Data", std::move(message), "OK", "ok");
}

GameController::Counter GameController::cashCounter() {
    return {keys::TotalCash, "cash",    kCashStepSeconds, kCashStep, timerCash, cashTarget,
            cashCurrent,     cashValue, isCashUpdated,    cashTxt,   CashEffect};
}

GameController::Counter GameController::goldCounter() {
    return {keys::TotalGold, "gold",    kGoldStepSeconds, kGoldStep, timerGold, goldTarget,
            goldCurrent,     goldValue, isGoldUpdated,    goldTxt,   GoldEffect};
}

// Advances the label by at most one step per call and ends once it reaches the stored total. From
// 1500 with a gain of 25 it passes 1510 and 1520, overshoots to 1530, and the closing setHeaderUI
// puts 1525 on the label. A decrease ends on the first call, because current already lies above
// the target.
void GameController::count(const Counter& counter) {
    if (counter.timer >= counter.stepSeconds) {
        counter.timer = 0;
        counter.current += counter.step;
        if (counter.label) {
            counter.label->setColor(engine::Color::cyan());
            counter.label->setText(std::to_string(counter.current));
        }
    }
    // Read again on every call, so a purchase made during the count lowers the point where it
    // stops.
    counter.target = runtime().preferences().getInt(counter.key);
    if (counter.current < counter.target) return;
    counter.running = false;
    setHeaderUI(counter.type, 0);
    if (counter.label) counter.label->setColor(engine::Color::white());
    counter.target = 0;
    counter.value = 0;
    if (counter.effect) counter.effect->stop();
}

// Suppose 1000 grows by 50 and, with the label at 1020, by another 30. The store then holds 1080,
// the label goes on from 1020, target is 1080 and value is 80.
void GameController::startCounter(const Counter& counter, int inc) {
    auto& prefs = runtime().preferences();
    const int before = prefs.getInt(counter.key);
    prefs.setInt(counter.key, before + inc);
    isCounter = true;
    // A change that arrives while the label counts goes on from what the label shows.
    if (!counter.running) counter.current = before;
    counter.target = before + inc;
    counter.value += inc;
    counter.running = true;
    if (counter.effect) counter.effect->play();
}

void GameController::UpdateCash(int inc) {
    startCounter(cashCounter(), inc);
}

void GameController::UpdateGold(int inc) {
    startCounter(goldCounter(), inc);
}

// A cost equal to the balance is accepted and leaves zero. Refusal is silent here; NotEnoughCash
// is a separate call for telling the player.
bool GameController::buyFromCash(int cost) {
    auto& prefs = runtime().preferences();
    const int cash = prefs.getInt(keys::TotalCash);
    if (cash < cost) return false;
    prefs.setInt(keys::TotalCash, cash - cost);
    setHeaderUI("cash", 0);
    return true;
}

bool GameController::buyFromGold(int cost) {
    auto& prefs = runtime().preferences();
    const int gold = prefs.getInt(keys::TotalGold);
    if (gold < cost) return false;
    prefs.setInt(keys::TotalGold, gold - cost);
    setHeaderUI("gold", 0);
    return true;
}

void GameController::NotEnoughCash() {
    ShowPopUp("NotEnoughCash", "Insufficient Cash",
              "You have insufficient cash, purchase cash pack from the store", "OK", "ok");
}

void GameController::UpdateXP(int inc) {
    setHeaderUI("xp", inc);
}

void GameController::UpdateLevel(int inc) {
    if (callback) callback->setText("Level " + std::to_string(inc) + " Up");
    setHeaderUI("lvl", inc);
}

void GameController::UpdateScore(int inc) {
    setHeaderUI("score", inc);
}

// Spending the last unit is allowed. The check must stay ahead of setHeaderUI, which subtracts
// without testing what is left.
bool GameController::UpdateEnergy(int inc) {
    if (runtime().preferences().getInt(keys::CurrEnergy) < inc) {
        ShowPopUp("", "Low Energy", "Do you want to Fill energy? or wait for 15 minutes!",
                  "PURCHASE", "energyLowForPlay");
        return false;
    }
    setHeaderUI("energy", inc);
    return true;
}

void GameController::EnergyAdd(int /*inc*/) {
    auto& prefs = runtime().preferences();
    // Adds one unit whatever the argument, then passes 0 to setHeaderUI so that the bar is redrawn
    // without a second change.
    prefs.setInt(keys::CurrEnergy, prefs.getInt(keys::CurrEnergy) + 1);
    setHeaderUI("energy", 0);
}

// Only asks or informs; no cash or energy moves here. The full meter is tested first, so a player
// who needs no energy is not told about missing cash. The last ShowPopUp argument names the action
// that goes with the button.
void GameController::PurchaseEnergy() {
    const auto& prefs = runtime().preferences();
    if (prefs.getInt(keys::CurrEnergy) > kFullEnergy) {
        ShowPopUp("EnergyPurchase", "Energy FULL",
                  "You are now fully reloaded! Go and get the new mission.", "OK", "ok");
    } else if (prefs.getInt(keys::TotalCash) >= kEnergyPrice) {
        ShowPopUp("EnergyPurchase", "Purchase Energy",
                  "Click 'OK' to purchase 1 Energy for 100 Cash.", "OK", "energyPurchase");
    } else {
        ShowPopUp("NotEnoughCash", "Insufficient Cash", "Get contracts and earn more cash", "OK",
                  "ok");
    }
}

// The value is a change to the stored number, not the number to show. For "energy" it is
// subtracted, so a positive value spends; for the other types it is added. An unknown type does
// nothing.
void GameController::setHeaderUI(const std::string& type, int value) {
    auto& prefs = runtime().preferences();
    if (type == "lvl") {
        prefs.setInt(keys::CurrLvl, prefs.getInt(keys::CurrLvl) + value);
        currentLvl = prefs.getInt(keys::CurrLvl);
        showNumber(lvlTxt, currentLvl);
    } else if (type == "xp") {
        prefs.setInt(keys::CurrXp, prefs.getInt(keys::CurrXp) + value);
        // Must run before levelUp, which tests the cached currentXp rather than the stored
        // experience.
        refreshXp();
        levelUp();
    } else if (type == "gold") {
        prefs.setInt(keys::TotalGold, prefs.getInt(keys::TotalGold) + value);
        // A negative balance is shown as 0, while the store keeps the real number.
        showNumber(goldTxt, std::max(0, prefs.getInt(keys::TotalGold)));
    } else if (type == "cash") {
        prefs.setInt(keys::TotalCash, prefs.getInt(keys::TotalCash) + value);
        showNumber(cashTxt, std::max(0, prefs.getInt(keys::TotalCash)));
    } else if (type == "energy") {
        prefs.setInt(keys::CurrEnergy, prefs.getInt(keys::CurrEnergy) - value);
        refreshEnergy();
    } else if (type == "score") {
        prefs.setInt(keys::PlayerScore, prefs.getInt(keys::PlayerScore) + value);
        showNumber(scoreTxt, prefs.getInt(keys::PlayerScore));
    }
}

void GameController::refreshXp() {
    currentXp = runtime().preferences().getInt(keys::CurrXp);
    nextTargetXp = xpNeeded;
    if (xpText) xpText->setText(std::to_string(currentXp) + "/" + std::to_string(nextTargetXp));
    // The cast makes this a fractional division: 250 of 1000 fills 0.25, where integers would give
    // 0. A threshold of 0 leaves the bar empty instead of dividing by it.
    setFill(xpBar, nextTargetXp > 0 ? static_cast<float>(currentXp) / nextTargetXp : 0);
}

// Each step leaves one level and subtracts that level's own threshold; the last row of the
// table is the top level, where experience only accumulates.
void GameController::levelUp() {
    auto& prefs = runtime().preferences();
    const engine::PreferenceTransaction steps(prefs);
    // If level 1 needs 100, level 2 needs 200 and both next rows exist, 350 experience becomes 250
    // at level 2 and then 50 at level 3. The table is searched last, so it is read only when the
    // threshold is met.
    while (xpNeeded > 0 && currentXp >= xpNeeded && hasLevelRow(prefs.getInt(keys::CurrLvl) + 1)) {
        // The order matters: subtract the old threshold, raise the level, load the new level's
        // threshold, then refresh currentXp. The loop condition relies on the last two being up to
        // date.
        prefs.setInt(keys::CurrXp, currentXp - xpNeeded);
        setHeaderUI("lvl", 1);
        readDocument(runtime(), kPlayerLevels,
                     [this](const std::string& text) { readingXmlData(text); });
        refreshXp();
    }
}

bool GameController::hasLevelRow(int level) const {
    bool found = false;
    // The callback writes to a local variable, so this depends on readDocument calling it before
    // returning. The result stays false unless the row reports at least one value.
    readDocument(runtime(), kPlayerLevels, [&](const std::string& text) {
        PlayerLevels::readLevel(text, level, [&found](std::string_view, int) { found = true; });
    });
    return found;
}

void GameController::refreshEnergy() {
    const auto& prefs = runtime().preferences();
    currentEnergy = prefs.getInt(keys::CurrEnergy);
    TotalEnergy = prefs.getInt(keys::TotalEnergy);
    setFill(energyBar, TotalEnergy > 0 ? static_cast<float>(currentEnergy) / TotalEnergy : 0);
}

void GameController::readingXmlData(std::string_view file) {
    auto& prefs = runtime().preferences();
    PlayerLevels::readLevel(file, prefs.getInt(keys::CurrLvl),
                            [this, &prefs](std::string_view element, int value) {
                                if (element == "xp_need") {
                                    xpNeeded = value;
                                    prefs.setInt(keys::XpNeeded, value);
                                } else {
                                    // Every element other than xp_need lands here, so another
                                    // numeric element in the row would also overwrite levelNo.
                                    levelNo = value;
                                }
                            });
}

// Picks the pages to fade and switches their input at once; fadePages does the visible part over
// the next frames. The name is tested first, so reopening the page already shown does not mark it
// for fading out.
void GameController::OpenMenu(const std::string& name) {
    for (const auto& page : Menues) {
        if (!page) continue;
        if (page->object().name() == name) {
            currentAlphaObj = page;
            nextTargetAlpha = 1;
            showGroup(*page, true);
        } else if (page->alpha() == 1) {
            preAlphaObj = page;
            preTargetAlpha = 0;
            showGroup(*page, false);
        }
    }
}

// A full fade takes 0.1 seconds, about six frames at 60 per second. Clamping to the target makes
// alpha land on exactly 1, which OpenMenu, Back and visiblePage test with ==.
void GameController::fadePages() {
    const float step = runtime().time().deltaTime * kFadePerSecond;
    auto fade = [step](engine::CanvasGroup* group, float target) {
        if (!group || group->alpha() == target) return;
        const float alpha = group->alpha();
        group->setAlpha(alpha < target ? std::min(target, alpha + step)
                                       : std::max(target, alpha - step));
    };
    fade(currentAlphaObj.get(), nextTargetAlpha);
    fade(preAlphaObj.get(), preTargetAlpha);
}

// Panels switch at once, without a fade. A name that matches no panel hides them all.
void GameController::OpenTask(const std::string& name) {
    for (const auto& panel : Tasks) {
        if (!panel) continue;
        const bool shown = panel->object().name() == name;
        panel->setAlpha(shown ? 1 : 0);
        showGroup(*panel, shown);
    }
}

// Can be nullptr in the middle of a fade, when no page is at exactly full alpha.
engine::CanvasGroup* GameController::visiblePage() const {
    for (const auto& page : Menues) {
        if (page && page->alpha() == 1) return page.get();
    }
    return nullptr;
}

void GameController::Back() {
    for (const auto& page : Menues) {
        // A page that is still fading is skipped, so Back does nothing while no page is fully
        // shown.
        if (!page || page->alpha() != 1) continue;
        const std::string& name = page->object().name();
        if (name == "MainMenu") {
            runtime().state<Ads>().showInterstitials();
            raiseExitPopUp();
            return;
        }
        if (name == "MissionSelection") {
            OpenMenu("GunStore");
            return;
        }
        // The season and level pages step back one page rather than to the main menu.
        if (name == "SeasonSelection") {
            OpenMenu("MainMenu");
            return;
        }
        if (name == "LevelSelection") {
            OpenMenu("SeasonSelection");
            return;
        }
        for (std::string_view top :
             {"Tasks", "GunStore", "PlayerStore", "MoreGames", "GameStore", "Settings"}) {
            if (name == top) {
                OpenMenu("MainMenu");
                return;
            }
        }
    }
}

void GameController::raiseExitPopUp() {
    // Unlike Escape, Back may raise this question over another pop-up; just an open exit question
    // or a running load holds it back.
    if (exitQuestionShown() || loadingUnderway()) return;
    ShowPopUp("Exit", "Exit", "Do you want to exit?", "Yes", "quit");
}

// The main menu's own Exit button bears the question's name too: only a pop-up of that name
// counts.
bool GameController::exitQuestionShown() const {
    const auto popUps = runtime().findObjectsOfType<PopUp>();
    return std::any_of(popUps.begin(), popUps.end(),
                       [](const PopUp* popUp) { return popUp->object().name() == "Exit"; });
}

bool GameController::loadingUnderway() const {
    return runtime().findObjectOfType<Loading>() != nullptr;
}

void GameController::MoreGames(const std::string& Link) {
    if (!runtime().app().openUrl(Link)) {
        runtime().log().warning("GameController: could not open '" + Link + "'");
    }
}

void GameController::freeCashButton() {
    if (!FreeCash) return;
    runtime().instantiate(FreeCash, &object()).setName("FreeCash");
}

void GameController::setDefaultGamePrefs() {
    auto& prefs = runtime().preferences();
    // Fills in missing keys only, so a stored 0 survives. An entry added to the table also reaches
    // existing profiles the next time the menu starts.
    for (const Default& entry : kGameDefaults) {
        if (!prefs.hasKey(entry.key)) prefs.setInt(entry.key, entry.value);
    }
}

PopUp* GameController::ShowPopUp(std::string_view name, std::string label, std::string des,
                                 std::string btnText, std::string act) {
    return PopUp::raise(popup, object(), name, std::move(label), std::move(des), std::move(btnText),
                        std::move(act));
}

const engine::Methods& GameController::methods() const {
    // Built once, on the first call. The strings are the names under which these methods can be
    // looked up, so renaming a C++ method does not require changing its string, but changing the
    // string affects whoever uses that name.
    static const engine::Methods table{
        engine::method("UpdateCash", &GameController::UpdateCash),
        engine::method("UpdateGold", &GameController::UpdateGold),
        engine::method("buyFromCash", &GameController::buyFromCash),
        engine::method("buyFromGold", &GameController::buyFromGold),
        engine::method("NotEnoughCash", &GameController::NotEnoughCash),
        engine::method("UpdateXP", &GameController::UpdateXP),
        engine::method("UpdateLevel", &GameController::UpdateLevel),
        engine::method("UpdateScore", &GameController::UpdateScore),
        engine::method("UpdateEnergy", &GameController::UpdateEnergy),
        engine::method("EnergyAdd", &GameController::EnergyAdd),
        engine::method("PurchaseEnergy", &GameController::PurchaseEnergy),
        engine::method("setHeaderUI", &GameController::setHeaderUI),
        engine::method("OpenMenu", &GameController::OpenMenu),
        engine::method("OpenTask", &GameController::OpenTask),
        engine::method("Back", &GameController::Back),
        engine::method("MoreGames", &GameController::MoreGames),
        engine::method("freeCashButton", &GameController::freeCashButton),
    };
    return table;
}

}  // namespace game
