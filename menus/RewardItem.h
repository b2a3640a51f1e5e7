#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Component;
}

namespace game {
class GameController;
}

// What a daily-task item and an achievement item share: a goal with a progress bar and a cash
// or gold reward that a button claims.
namespace game::reward_item {

inline constexpr std::string_view kNotDone = "NotDone";
inline constexpr std::string_view kDone = "Done";
inline constexpr std::string_view kClaimed = "Claimed";

// The bar's share for `value` of `goal`; a goal of 0 or less is met at once, so its bar is full.
float progress(int value, int goal);
// "750/1000".
std::string counted(int value, int goal);

// The reward label ("Cash 200", "Gold 5") and icon. Another reward type leaves both as the
// template shows them.
void showReward(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& icon,
                const engine::SpritePtr& cashIcon, const engine::SpritePtr& goldIcon,
                std::string_view type, int value);

// The claim button's caption: the text label on the button's object or below it.
void setButtonLabel(const engine::Ref<engine::Button>& button, std::string caption);

// Pays the reward through the menu controller. Another reward type pays nothing and is logged
// as a warning naming the item; false then.
bool pay(engine::Component& item, GameController* controller, std::string_view type, int value);
// "Congrats! You got 200 Cash Reward!" ("Gold" for a gold reward).
std::string congratulation(std::string_view type, int value);
// Raises a one-button pop-up from the menu controller's template, under the controller.
void tell(engine::Component& item, GameController* controller, std::string_view name,
          std::string label, std::string text, std::string button = "OK");

}  // namespace game::reward_item
