#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "menus/RewardEntry.h"

namespace game {

// The achievement list of the main menu, on the list's container: reads the Achievements
// document when enabled and builds one GameAchievementComponents item per achievement.
class GameAchievement : public engine::Component, public RewardColumns {
public:
    static constexpr std::string_view kResource = "CustomData/Achievements";

    int size = 0;
    engine::Template itemTemplate;
    int columnCount = 1;

    // The menu enables the list once per scene (pages are switched by transparency).
    void onEnable() override;

    void readingData(std::string_view file);
    void DrawingTasks();
};

}  // namespace game
