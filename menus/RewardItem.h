#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Component;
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

// Plays `clip` once on the item's audio source while "Sounds" is "True". True when it played.
bool playEffect(engine::Component& item, const engine::AudioClipPtr& clip);

}  // namespace game::reward_item
