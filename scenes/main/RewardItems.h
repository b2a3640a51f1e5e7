#pragma once

#include "engine/core/Template.h"
#include "engine/ui/Vec2.h"

// The item templates of the two lists on the tasks page.
namespace scenes {

// A wide row: title and bar on the left, progress, reward and the claim button to the right.
inline constexpr engine::Vec2 kDailyTaskItemSize{940, 110};
engine::Template dailyTaskItem();

// A small card, three to a row: title on top, bar and progress, then reward and button.
inline constexpr engine::Vec2 kAchievementItemSize{313, 82};
engine::Template achievementItem();

}  // namespace scenes
