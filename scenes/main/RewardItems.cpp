/*
 * Makes the templates for daily task and achievement items from one shared builder. A layout table
 * gives the place, size and font of every widget, and the builder creates them and stores them in
 * the fields of the item component given as the template argument. The two public functions only
 * pair a component type with its layout, so a change to the builder affects both lists, while a
 * change to a table affects one.
 */
#include "scenes/main/RewardItems.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/DailyTaskComponent.h"
#include "menus/GameAchievementComponents.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

// A dark card behind each item; the bar fills green over a grey track.
constexpr engine::Color kCard{0, 0, 0, 0.45f};
constexpr engine::Color kTrack{0.25f, 0.25f, 0.25f, 1};
constexpr engine::Color kProgress{0.3f, 0.8f, 0.35f, 1};

struct Place {
    engine::Vec2 position;
    engine::Vec2 size;
};

// Where an item's widgets sit inside it, and their font sizes.
struct ItemLayout {
    // The outer size of the item. The places below are measured from its middle, so x runs from
    // minus to plus half the width.
    engine::Vec2 size;
    Place title;
    // Used for the title alone; the status, reward and button texts share the font field at the
    // end.
    int titleFont;
    Place bar;
    Place status;
    Place icon;
    Place reward;
    Place button;
    int font;
};

// Widgets run left to right without overlapping. The status spans -10 to 130, the icon 147 to 183,
// the reward 190 to 320 and the button 325 to 465, which leaves 5 before the card's edge at 470.
constexpr ItemLayout kDailyTask{
    kDailyTaskItemSize,       {{-240, 22}, {440, 36}}, 22,
    {{-240, -22}, {440, 18}}, {{60, 0}, {140, 34}},    {{165, 0}, {36, 36}},
    {{255, 0}, {130, 34}},    {{395, 0}, {140, 56}},   ui::kSmallFont};

// There is no slack here: the bar ends at -55 + 95 = 40, where the status begins, and the button's
// lower edge at -25 - 16 = -41 is exactly half the card's height of 82.
constexpr ItemLayout kAchievement{
    kAchievementItemSize,    {{0, 27}, {300, 24}},   16,
    {{-55, 2}, {190, 12}},   {{95, 2}, {110, 22}},   {{-135, -24}, {24, 24}},
    {{-70, -24}, {100, 24}}, {{85, -25}, {130, 32}}, 14};

// Any Item type used here must offer the same field names and an ActionBtn method, since the body
// sets them directly without a common base being required.
template <class Item>
engine::Template itemTemplate(const char* name, const ItemLayout& layout) {
    // The layout is captured by reference and read each time the template runs, so it must outlive
    // the template. The two constants above do; a local or temporary layout would leave the
    // reference dangling.
    return {name, [&layout](engine::Object& root) {
                root.addComponent<engine::RectTransform>().sizeDelta = layout.size;
                root.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
                root.addComponent<engine::Image>().setColor(kCard);
                Item& item = root.addComponent<Item>();
                item.TaskTitle = ui::label(root, "Title", layout.title.position, layout.title.size,
                                           "", layout.titleFont);
                engine::Image& track =
                    ui::image(root, "BarBack", layout.bar.position, layout.bar.size);
                track.setColor(kTrack);
                // The bar is a child of its track, centred on it and equally large, so moving the
                // layout's bar place moves both. It starts at zero fill.
                item.bar = ui::bar(track.object(), "Bar", {}, layout.bar.size, 0);
                item.bar->setColor(kProgress);
                item.taskStatus = ui::label(root, "Status", layout.status.position,
                                            layout.status.size, "", layout.font);
                item.RewardIcon =
                    ui::picture(root, "RewardIcon", layout.icon.position, layout.icon.size);
                item.rewardText = ui::label(root, "Reward", layout.reward.position,
                                            layout.reward.size, "", layout.font);
                engine::Object& button =
                    ui::button(root, "Claim", layout.button.position, layout.button.size,
                               "In Progress", ui::call(item, &Item::ActionBtn), layout.font);
                item.btn = button.getComponent<engine::Button>();
                item.iconCash = engine::makeSprite("cash");
                item.icooGold = engine::makeSprite("gold");
                item.clicked = engine::makeAudioClip("click", 0.1f);
                item.Completed = engine::makeAudioClip("task_completed", 0.6f);
                item.Collected = engine::makeAudioClip("reward_collected", 0.8f);
            }};
}

}  // namespace

engine::Template dailyTaskItem() {
    return itemTemplate<game::DailyTaskComponent>("DailyTask", kDailyTask);
}

engine::Template achievementItem() {
    return itemTemplate<game::GameAchievementComponents>("Achievement", kAchievement);
}

}  // namespace scenes
