/*
 * Plays from the start screen through one mission and back, by reading the buttons shown and
 * answering with mouse and keyboard. beforeFrame() first runs the hand actions that are due; once
 * none wait, it either lets the aim fight or picks a button. A pick goes through act(), which
 * deals with a covering panel, and click() turns it into timed actions for later frames. Picks
 * rest on the current screen plus the flags for gun, mission end and finish, so a click without
 * effect is picked again.
 */
#include "app/human/HumanBot.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace app {

namespace {

// The buttons that stay on the view while a mission is played (the touch controls).
constexpr std::array<std::string_view, 4> kPlayControls{"Fire", "Scope", "Camera", "Pause"};
// What a person presses to get a message out of the way, most wanted first.
constexpr std::array<std::string_view, 8> kDismissals{"OK",       "Got it",  "Next", "Close",
                                                      "Continue", "Collect", "Skip", "No"};
// A pointer glides to a button in this many moves over this many seconds, and the button
// is held this long.
constexpr int kGlideMoves = 6;
constexpr double kGlideTime = 0.15;
constexpr double kHoldTime = 0.08;

bool playControl(const ShownButton& button) {
    return std::find(kPlayControls.begin(), kPlayControls.end(), button.label) !=
           kPlayControls.end();
}

// Covered buttons are returned too, so that act() can answer what covers them. The pointer points
// into `shown` and is valid only as long as that vector.
const ShownButton* find(const std::vector<ShownButton>& shown, std::string_view label,
                        std::string_view panel = {}) {
    for (const ShownButton& button : shown) {
        if (button.label == label && (panel.empty() || button.panel == panel)) return &button;
    }
    return nullptr;
}

bool anyOn(const std::vector<ShownButton>& shown, std::string_view panel) {
    return std::any_of(shown.begin(), shown.end(), [&](const ShownButton& b) {
        return b.panel == panel && b.coveredBy.empty();
    });
}

// The first number of a text such as "2/10".
std::optional<int> leadingNumber(const std::optional<std::string>& text) {
    // The digit check keeps std::stoi from throwing on text that holds no number.
    if (!text || text->empty() || text->front() < '0' || text->front() > '9') return std::nullopt;
    return std::stoi(*text);
}

}  // namespace

// The aim gets a seed derived from `seed`, so its draws and the menu reactions come from
// separately seeded generators. `out` is kept by reference and must outlive the bot.
HumanBot::HumanBot(HumanView view, HumanHand hand, HumanGoal goal, AimModel aim, std::uint64_t seed,
                   std::ostream& out)
    : view_(view),
      hand_(hand),
      goal_(std::move(goal)),
      model_(aim),
      aim_(aim, seed ^ 0x5eed),
      random_(seed),
      out_(out) {}

double HumanBot::reaction() {
    return random_.range(static_cast<float>(model_.reactionMin),
                         static_cast<float>(model_.reactionMax));
}

// Actions run inside beforeFrame()'s walk over pending_, so an action must not call later() or
// click(): growing the vector would invalidate the iterator.
void HumanBot::later(double delay, std::function<void()> action) {
    pending_.emplace_back(now_ + delay, std::move(action));
}

void HumanBot::beforeFrame(float seconds) {
    // The bot's clock is the sum of frame times, so its delays follow the game's time and not the
    // wall clock.
    now_ += seconds;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->first > now_) {
            ++it;
            continue;
        }
        // Moved out before the erase, which destroys the entry. Actions due in the same frame
        // still run in the order they were added.
        auto action = std::move(it->second);
        it = pending_.erase(it);
        action();
    }
    // One click plays out in full before the screen is read again, so no second choice can mix
    // with it.
    if (!pending_.empty() || finished_) return;
    const std::vector<ShownButton> shown = view_.buttons();
    std::string screen = view_.scene();
    for (const ShownButton& button : shown) {
        if (button.coveredBy.empty()) screen += "|" + button.panel + "/" + button.label;
    }
    // Something new on the screen: it takes a moment to notice and take in.
    if (screen != lastScreen_) {
        lastScreen_ = std::move(screen);
        // The later time wins, so a change of screen can lengthen a pause already running but
        // never cut it short.
        readyAt_ = std::max(readyAt_, now_ + reaction());
    }
    const bool inMission = view_.scene() == "GamePlay";
    if (inMission && !panelUp(shown)) {
        if (fightStart_ < 0) fightStart_ = now_;
        // A free pointer over the view is captured again by a click on the view.
        if (!HumanHand::pointerCaptured()) {
            if (now_ >= readyAt_) click({"view", "", "view", view_.screenCentre(), ""});
            return;
        }
        // The fight does not wait for readyAt_, since HumanAim has reaction times of its own.
        aim_.frame(view_, hand_, now_, seconds);
        return;
    }
    // Comes before the readyAt_ check so that held buttons and the walk key are let go at once,
    // not after the reaction time.
    if (inMission) aim_.relax(hand_);
    if (now_ < readyAt_) return;
    const std::optional<Wanted> wanted = inMission ? missionChoice(shown) : pageChoice(shown);
    if (wanted) act(*wanted, shown);
}

// Any uncovered button outside kPlayControls counts as a panel. A new control that stays on the
// view must be listed there, or the bot stops aiming while it shows.
bool HumanBot::panelUp(const std::vector<ShownButton>& shown) const {
    return std::any_of(shown.begin(), shown.end(),
                       [](const ShownButton& b) { return b.coveredBy.empty() && !playControl(b); });
}

std::optional<HumanBot::Wanted> HumanBot::missionChoice(const std::vector<ShownButton>& shown) {
    // Runs until ended_ is set, so the last value is taken when the result panel is first
    // answered.
    if (!ended_ && fightStart_ >= 0) result_.fightSeconds = now_ - fightStart_;
    if (anyOn(shown, "GameComplete")) {
        result_.outcome = "win";
        result_.rewards = view_.text("GameComplete", "Rewards").value_or("");
        ended_ = true;
        return Wanted{"Menu", "GameComplete"};
    }
    if (anyOn(shown, "GameFail")) {
        result_.outcome = "loss";
        ended_ = true;
        return Wanted{"Menu", "GameFail"};
    }
    if (anyOn(shown, "GamePause")) return Wanted{"Resume", "GamePause"};
    if (find(shown, "Play")) return Wanted{"Play", ""};
    for (std::string_view label : kDismissals) {
        if (const ShownButton* button = find(shown, label)) return Wanted{button->label, ""};
    }
    return std::nullopt;
}

std::optional<HumanBot::Wanted> HumanBot::pageChoice(const std::vector<ShownButton>& shown) {
    if (view_.scene() == "StartUp") return Wanted{"Continue", ""};
    // Handles a mission whose result shows outside the GamePlay scene, and the way home after
    // either kind of ending.
    if (ended_ || anyOn(shown, "GameUp Menu")) {
        if (!ended_ && fightStart_ >= 0) result_.fightSeconds = now_ - fightStart_;
        if (const auto title = view_.text("GameUp Menu", "Panel/Title")) {
            result_.outcome = *title == "Hunt Complete" ? "win" : "loss";
            result_.rewards = "cash " + view_.text("GameUp Menu", "Panel/Cash").value_or("0") +
                              " gold " + view_.text("GameUp Menu", "Panel/Gold").value_or("0");
            ended_ = true;
            return Wanted{*title == "Hunt Complete" ? "Collect" : "Continue", "GameUp Menu"};
        }
        const ShownButton* menu = find(shown, "Campaign", "MainMenu");
        // The menu must be uncovered before the run finishes. While a panel lies over it, the
        // choice falls through and act() answers that panel first.
        if (ended_ && menu && menu->coveredBy.empty()) {
            result_.after = balances();
            finished_ = true;
            return std::nullopt;
        }
        if (ended_ && find(shown, "Back")) return Wanted{"Back", ""};
    }
    if (find(shown, "Action", "GunStore") || find(shown, "Missions", "GunStore")) {
        for (const ShownButton& button : shown) {
            if (button.panel != "GunStore" || button.name != "Action") continue;
            if (button.label == "Buy" || button.label == "Equip") return Wanted{button.label, ""};
            // An Action button offering neither Buy nor Equip is taken to mean the gun is
            // equipped.
            armed_ = true;
        }
        if (!armed_) return Wanted{"Buy", "GunStore"};
        // The store's way to the hunts is back through the main menu.
        return Wanted{goal_.hunt.empty() ? "Missions" : "Back", "GunStore"};
    }
    const bool hunt = !goal_.hunt.empty();
    const std::string page = hunt ? "LevelSelection" : "MissionSelection";
    if (find(shown, "Play", page)) {
        // armed_ starts false, so the first visit to this page leads to the store.
        if (!armed_) return Wanted{"Equip Gun", page};
        const auto number = leadingNumber(view_.text(page, "Mission"));
        // With goal level 5 and the page showing "2/10", ">" is chosen three times before Play. A
        // page without a readable number goes straight to Play.
        if (number && *number < goal_.level) return Wanted{">", page};
        if (number && *number > goal_.level) return Wanted{"<", page};
        // Read again whenever Play is chosen, so the last reading before the mission counts.
        result_.before = balances();
        return Wanted{"Play", page};
    }
    if (hunt && find(shown, goal_.hunt, "SeasonSelection")) {
        return Wanted{goal_.hunt, "SeasonSelection"};
    }
    if (find(shown, "Campaign", "MainMenu")) {
        return Wanted{hunt ? "Hunting" : "Campaign", "MainMenu"};
    }
    for (std::string_view label : kDismissals) {
        if (const ShownButton* button = find(shown, label)) {
            if (button->coveredBy.empty()) return Wanted{button->label, button->panel};
        }
    }
    return std::nullopt;
}

// Clicks the wanted button; when something covers it, answers that first.
void HumanBot::act(const Wanted& wanted, const std::vector<ShownButton>& shown) {
    const ShownButton* target = find(shown, wanted.label, wanted.panel);
    if (!target) return;
    if (!target->coveredBy.empty()) {
        for (std::string_view label : kDismissals) {
            if (const ShownButton* answer = find(shown, label, target->coveredBy);
                answer && answer->coveredBy.empty()) {
                target = answer;
                break;
            }
        }
        // A panel with a button of its own that no known label names: that button.
        for (const ShownButton& button : shown) {
            // target->coveredBy doubles as the flag for "no answer yet": once target is an
            // uncovered button, the rest of the loop changes nothing.
            if (!target->coveredBy.empty() && button.panel == target->coveredBy &&
                button.coveredBy.empty()) {
                target = &button;
            }
        }
        // A panel without buttons (an ad playing) goes by itself.
        if (!target->coveredBy.empty()) return;
    }
    click(*target);
}

// Moves fall due 0.025 s apart up to 0.15 s, the press at 0.16 s and the release at 0.23 s. The
// actions copy the positions, so `button` may be a temporary, but they hold `this`, so the bot
// must stay in place while they wait.
void HumanBot::click(const ShownButton& button) {
    out_ << "human click " << button.panel << "/" << button.name << " \"" << button.label << "\"\n";
    ++result_.clicks;
    const engine::Vec2 from = hand_.pointer();
    const engine::Vec2 to = button.centre;
    for (int move = 1; move <= kGlideMoves; ++move) {
        const float share = static_cast<float>(move) / kGlideMoves;
        later(kGlideTime * share,
              [this, from, to, share] { hand_.pointTo(from + (to - from) * share); });
    }
    later(kGlideTime + 0.01, [this] { hand_.button(SDL_BUTTON_LEFT, true); });
    later(kGlideTime + kHoldTime, [this] {
        hand_.button(SDL_BUTTON_LEFT, false);
        readyAt_ = now_ + reaction();
    });
}

// A value that is absent or does not start with a digit becomes -1, and runHumanAutoplay() does
// not count a run as won when the cash before is -1.
HumanBalances HumanBot::balances() const {
    return {leadingNumber(view_.text("Header", "Cash/Value")).value_or(-1),
            leadingNumber(view_.text("Header", "Gold/Value")).value_or(-1)};
}

}  // namespace app
