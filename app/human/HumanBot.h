#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/human/HumanAim.h"
#include "app/human/HumanHand.h"
#include "app/human/HumanView.h"
#include "engine/core/Random.h"

namespace app {

// The mission the human-model bot sets out to win: campaign level `level`, or level `level` of
// the "Sniper" series of the season `hunt`.
struct HumanGoal {
    std::string hunt;
    int level = 1;
};

// The cash and gold the menu's header shows; -1 when it shows none.
struct HumanBalances {
    int cash = -1;
    int gold = -1;
};

// What the bot saw of its road.
struct HumanResult {
    std::string outcome = "timeout";  // win, loss or timeout
    std::string rewards;              // the result panel's reward line
    HumanBalances before;             // the menu's header before Play
    HumanBalances after;              // and back in the menu
    int clicks = 0;
    // Seconds from the first moment of play in the mission (no panel up) to its result panel.
    double fightSeconds = 0;
};

// A model of a person playing at the window, from the start-up screen: it reads the screen
// (HumanView), reacts after a person's reaction time and acts with the mouse and the keyboard
// (HumanHand). In the menus it clicks through to the mission: the mission page, the gun store
// to buy and equip the mission's gun when it has not yet, back to the page, the mission's
// number, Play; whatever panel covers the button it wants, it answers first. In the mission it
// reads the briefing, fights (HumanAim), and takes the result panel back to the menu, where it
// reads the header. Each click is printed as `human click PANEL/NAME "LABEL"`.
class HumanBot {
public:
    HumanBot(HumanView view, HumanHand hand, HumanGoal goal, AimModel aim, std::uint64_t seed,
             std::ostream& out);

    // Before each frame of `seconds`: looks at the screen and pushes what the hand does.
    void beforeFrame(float seconds);
    bool finished() const { return finished_; }
    const HumanResult& result() const { return result_; }
    int shots() const { return aim_.shots(); }

private:
    struct Wanted {
        std::string label;
        std::string panel;  // empty: any
    };

    std::optional<Wanted> menuChoice();
    std::optional<Wanted> missionChoice(const std::vector<ShownButton>& shown);
    std::optional<Wanted> pageChoice(const std::vector<ShownButton>& shown);
    void act(const Wanted& wanted, const std::vector<ShownButton>& shown);
    void click(const ShownButton& button);
    void later(double delay, std::function<void()> action);
    bool panelUp(const std::vector<ShownButton>& shown) const;
    HumanBalances balances() const;
    double reaction();

    HumanView view_;
    HumanHand hand_;
    HumanGoal goal_;
    AimModel model_;
    HumanAim aim_;
    engine::Random random_;
    std::ostream& out_;
    HumanResult result_;
    double now_ = 0;
    double fightStart_ = -1;  // when play in the mission began; negative before
    double readyAt_ = 0;
    std::vector<std::pair<double, std::function<void()>>> pending_;
    std::string lastScreen_;
    bool armed_ = false;
    bool ended_ = false;
    bool finished_ = false;
};

}  // namespace app
