#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "menus/RewardEntry.h"

namespace game {

// The daily-task list of the main menu, on the list's container. It keeps the task day of the
// eight-day cycle ("Day": "day_1" ... "day_8"), moves it on once a whole day has passed since
// the last roll-over and every task of the day was claimed, and builds one DailyTaskComponent
// item per task of the day from the Tasks document (the arrays of RewardColumns hold the day's
// tasks).
//
// The day moves only at a roll-over, which also renews "NowDate"; entering a day starts its
// tasks afresh. The wall clock set back never rolls the day over, and a "NowDate" ahead of the
// clock is taken as now. Set forward, the clock cannot be told from real time.
class DailyTasks : public engine::Component, public RewardColumns {
public:
    static constexpr std::string_view kResource = "CustomData/Tasks";
    static constexpr int kDays = 8;

    int size = 0;
    engine::Ref<engine::Text> day;
    engine::Template itemTemplate;
    int columnCount = 1;
    engine::DateTime currentDate;
    engine::TimeSpan Difference;

    void start() override;
    void onApplicationQuit() override;

    // The roll-over check.
    void checkDay();
    // Reads the current day's tasks out of a whole Tasks document and builds the list.
    void readingData(std::string_view file);
    void DrawingTasks();

    const engine::Methods& methods() const override;

    // Whether the list builds an item for this task type.
    static bool isTaskType(std::string_view type);

private:
    // Moves "Day" on by one around the cycle and starts the new day's tasks at "NotDone".
    void advanceDay();
    void showDayLabel();
};

}  // namespace game
