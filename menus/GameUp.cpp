/*
 * Shows the outcome of a finished game from values left in the preferences, pays them out and
 * removes the panel. The saved status picks the win or the loss display in start; a win sets
 * isBoost, which makes update count the experience up and then offer the collect button. Both
 * collectReward and Continue pay and end in reset, which sets closed_ so that a later payment or
 * video result is ignored. The keys hold the single amounts until then, and counter carries the
 * multiplier.
 */
#include "menus/GameUp.h"

#include "ads/Ads.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameController.h"
#include "menus/MenuSettings.h"
#include "mission/GamePlayController.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// The timer is not set back once this has passed, so it holds up the first step of the count and
// not the steps after it.
constexpr float kCountDelay = 0.5f;

void show(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

// The words are the ones doubleReward compares against, so both must change together.
const char* videoMessage(VideoResult result) {
    switch (result) {
        case VideoResult::Finished:
            return "completed";
        case VideoResult::Skipped:
            return "incomplete";
        case VideoResult::Failed:
            return "failed";
    }
    // Reached when result holds a value outside the listed cases; it then counts as a failure and
    // doubles nothing.
    return "failed";
}

}  // namespace

void GameUp::onEnable() {
    // The particles wait until update plays them for a full bar.
    if (LvLParticles) LvLParticles->stop(true);
}

void GameUp::start() {
    auto& prefs = runtime().preferences();
    // Defaults go in for absent keys alone, so values saved by an earlier panel survive.
    if (!prefs.hasKey(keys::Review)) prefs.setString(keys::Review, "NotDone");
    if (!prefs.hasKey(keys::ReviewCount)) prefs.setInt(keys::ReviewCount, 0);
    GameC = runtime().findObjectOfType<GameController>();
    const std::string status = prefs.getString(keys::GameStatus);
    if (status == "GameUp") {
        showWin();
    } else if (status == "GameOver") {
        show(BonusRewardCash, prefs.getInt(keys::LevelBonus));
        show(ScoreTxt, prefs.getInt(keys::PlayerGameScore));
        // On a loss isBoost stays false and update returns at once, so the button has to appear
        // here.
        if (CollectButtton) CollectButtton->setActive(true);
    }
    // Counts this panel towards the review question in reset, whatever the status was.
    prefs.setInt(keys::ReviewCount, prefs.getInt(keys::ReviewCount) + 1);
}

// The experience is credited now and its key deleted, so leaving before collecting cannot
// credit it a second time at the next start.
void GameUp::showWin() {
    auto& prefs = runtime().preferences();
    const engine::PreferenceTransaction credit(prefs);
    show(LevelRewardCash, prefs.getInt(keys::CashReward));
    show(LevelRewardGold, prefs.getInt(keys::GoldReward));
    show(BonusRewardCash, prefs.getInt(keys::LevelBonus));
    show(ScoreTxt, prefs.getInt(keys::PlayerGameScore));
    const int xp = prefs.getInt(keys::XpReward);
    if (GameC) GameC->UpdateXP(xp);
    prefs.deleteKey(keys::XpReward);
    // From here update counts up to targetXp. The whole amount is credited above, so the count is
    // display alone and cutting it short loses nothing.
    isBoost = true;
    targetXp = xp;
    if (XPNeededTxt && GameC) {
        XPNeededTxt->setText(std::to_string(xp) + "/" + std::to_string(GameC->nextTargetXp));
    }
    if (CollectButtton) CollectButtton->setActive(false);
}

void GameUp::update() {
    if (!isBoost) return;
    timer += runtime().time().deltaTime;
    if (timer < kCountDelay || !GameC) return;
    // One point a frame: 120 points take about two seconds at 60 frames a second.
    xpBoost += 1;
    const int needed = GameC->nextTargetXp;
    // The cast comes before the division, so 30 of 120 gives 0.25 and not 0. A needed value of
    // zero or less shows a full bar instead of dividing by it.
    if (xpBar) xpBar->setFillAmount(needed > 0 ? static_cast<float>(xpBoost) / needed : 1);
    if (XPReward) XPReward->setText("LvL " + std::to_string(GameC->currentLvl));
    if (XPNeededTxt) XPNeededTxt->setText(std::to_string(xpBoost) + "/" + std::to_string(needed));
    if (xpBoost >= needed) {
        if (xpBar) xpBar->setFillAmount(1);
        isBoost = false;
        if (LvLParticles) LvLParticles->play(true);
        if (XPReward) XPReward->setText("LvL " + std::to_string(GameC->currentLvl));
        // A full bar ends the count too: the player must still be able to collect.
        showCollect();
    }
    // The usual end when the reward does not fill the bar: with a target of 50 and 200 needed, the
    // count stops at 50 with the bar a quarter full.
    if (xpBoost >= targetXp) {
        xpBoost = targetXp;
        isBoost = false;
        showCollect();
    }
}

void GameUp::showCollect() {
    if (CollectButtton) CollectButtton->setActive(true);
}

// The reward paid and its keys deleted (in reset) are one commit: a crash between them would pay
// it again at the next start.
void GameUp::collectReward() {
    if (closed_) return;
    auto& prefs = runtime().preferences();
    const engine::PreferenceTransaction collect(prefs);
    if (GameC) {
        // The multiplier is 1, or 2 after a doubling, so a gold reward of 10 pays 20. These reads
        // must come before reset, which deletes the keys.
        GameC->UpdateCash(prefs.getInt(keys::LevelBonus) +
                          prefs.getInt(keys::CashReward) * counter);
        GameC->UpdateGold(prefs.getInt(keys::GoldReward) * counter);
        GameC->UpdateScore(prefs.getInt(keys::PlayerGameScore) * counter);
    }
    GamePlayController::isOver(runtime()) = false;
    reset();
}

// The multiplier plays no part here: the bonus and the score are paid at their single amounts.
void GameUp::Continue() {
    if (closed_) return;
    auto& prefs = runtime().preferences();
    const engine::PreferenceTransaction collect(prefs);
    if (GameC) {
        GameC->UpdateCash(prefs.getInt(keys::LevelBonus));
        GameC->UpdateScore(prefs.getInt(keys::PlayerGameScore));
    }
    GamePlayController::isOver(runtime()) = false;
    reset();
}

// Doubling happens once; a result that comes after the panel closed is dropped.
void GameUp::doubleReward(const std::string& msg) {
    if (closed_) return;
    if (messageBox) messageBox->setActive(true);
    if (msg == "failed") {
        showMessage("failed! reward can't be doubled.");
    } else if (msg == "completed" && counter == 1) {
        showMessage("congrats! reward has been doubled.");
        // Raised before the labels are redrawn, since they multiply by it. The stored amounts stay
        // single; writing doubled ones back would make collectReward multiply them a second time.
        counter += 1;
        auto& prefs = runtime().preferences();
        show(LevelRewardCash, prefs.getInt(keys::CashReward) * counter);
        show(LevelRewardGold, prefs.getInt(keys::GoldReward) * counter);
        show(BonusRewardCash, prefs.getInt(keys::LevelBonus) * counter);
        show(ScoreTxt, prefs.getInt(keys::PlayerGameScore) * counter);
    } else if (msg == "incomplete") {
        showMessage("Interupted! reward can't be doubled");
    }
}

void GameUp::doublerewardBtn() {
    // One request may be pending at a time. A skipped or failed video clears the flag and leaves
    // counter at 1, so the player can ask again; a finished one raises counter and ends the
    // asking.
    if (closed_ || videoAsked_ || counter > 1) return;
    videoAsked_ = true;
    // The video can outlast the panel, so the callback holds a Ref and tests it before touching
    // any member.
    runtime().state<Ads>().showRewardedVideo([self = engine::Ref<GameUp>(*this)](VideoResult r) {
        if (!self) return;
        self->videoAsked_ = false;
        self->doubleReward(videoMessage(r));
    });
}

void GameUp::showMessage(const std::string& text) {
    if (messageBoxText) messageBoxText->setText(text);
}

void GameUp::reset() {
    closed_ = true;
    // Comes before the deletion below, so a handler run within the broadcast still finds the
    // result keys.
    updateAchAndTasks();
    auto& prefs = runtime().preferences();
    for (std::string_view key : {keys::CashReward, keys::GoldReward, keys::LevelBonus,
                                 keys::GameStatus, keys::XpReward, keys::PlayerGameScore}) {
        prefs.deleteKey(key);
    }
    // Asking for a review needs a listing to send the player to.
    if (prefs.getString(keys::Review) == "NotDone" && prefs.getInt(keys::ReviewCount) > 2 &&
        GameC && MenuSettings::of(runtime()).offersRating()) {
        // With start adding one for each panel, the counts 1 and 2 pass and the third panel asks
        // on closing. The count then returns to 0, so the question comes back three panels later
        // while the review key still says "NotDone".
        GameC->ShowPopUp("", "Do you like the game?",
                         "Please take a minute of your time to Review our game on the Google "
                         "Playstore!",
                         "REVIEW", "review");
        prefs.setInt(keys::ReviewCount, 0);
    }
    runtime().destroy(object());
}

void GameUp::updateAchAndTasks() {
    if (GameC) GameC->object().broadcastMessage("UpdateRecords");
}

const engine::Methods& GameUp::methods() const {
    static const engine::Methods table{
        engine::method("collectReward", &GameUp::collectReward),
        engine::method("Continue", &GameUp::Continue),
        engine::method("doubleReward", &GameUp::doubleReward),
        engine::method("doublerewardBtn", &GameUp::doublerewardBtn),
        engine::method("reset", &GameUp::reset),
        engine::method("updateAchAndTasks", &GameUp::updateAchAndTasks),
    };
    return table;
}

}  // namespace game
