#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/DailyTaskComponent.h"
#include "menus/DailyTasks.h"
#include "menus/GameAchievement.h"
#include "menus/GameAchievementComponents.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "profile/UpdateSettings.h"
#include "support/MenuFixture.h"
#include "support/TempFolder.h"

namespace game::testing {

inline constexpr float kFrame = 1.0f / 60;
inline const engine::DateTime kMonday{2026, 3, 9, 12, 0, 0};

// An item template with every widget the list items draw on: a 600 x 100 box holding the
// title, status, reward and button labels, the bar, the reward icon and an audio source.
template <class Item>
engine::Template itemTemplate() {
    return {"Item", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                root.addComponent<engine::RectTransform>().sizeDelta = {600, 100};
                root.addComponent<engine::AudioSource>();
                Item& item = root.addComponent<Item>();
                auto label = [&](const char* name) -> engine::Text& {
                    return runtime.createObject(name, &root).addComponent<engine::Text>();
                };
                item.TaskTitle = label("Title");
                item.taskStatus = label("Status");
                item.rewardText = label("Reward");
                item.rewardText->setText("Reward");
                item.bar = runtime.createObject("Bar", &root).addComponent<engine::Image>();
                item.RewardIcon = runtime.createObject("Icon", &root).addComponent<engine::Image>();
                engine::Object& button = runtime.createObject("Button", &root);
                item.btn = button.addComponent<engine::Button>();
                runtime.createObject("Label", &button).addComponent<engine::Text>();
                item.btn->onClick().addListener([&item] { item.ActionBtn(); });
                item.iconCash = engine::makeSprite("cash");
                item.icooGold = engine::makeSprite("gold");
                item.clicked = engine::makeAudioClip("click", 0.1f);
                item.Completed = engine::makeAudioClip("completed", 0.5f);
                item.Collected = engine::makeAudioClip("collected", 0.5f);
            }};
}

// A "Main" scene with the menu controller, the daily-task list and the achievement list, each in
// a 600 x 400 container, built from the Tasks and Achievements documents in a data folder of the
// test's own. The wall clock starts at kMonday noon.
class RewardListScene {
public:
    explicit RewardListScene(const std::string& tasks, const std::string& achievements = {}) {
        data.write("CustomData/Tasks.xml", tasks);
        if (!achievements.empty()) data.write("CustomData/Achievements.xml", achievements);
        start(data.path());
    }
    // The menu over the documents that ship with the game.
    explicit RewardListScene(const std::filesystem::path& dataDir) { start(dataDir); }

    // Builds the menu afresh (as after a mission) and runs the lists' first frame and their
    // items' first frame.
    void open() {
        runtime->loadSceneNow(0);
        step(2);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->step(kFrame);
    }
    void advanceClock(double hours) { runtime->clock().advance(hours * 3600); }
    void broadcastUpdateRecords() { menu->broadcastMessage("UpdateRecords"); }

    engine::PreferenceStore& prefs() { return runtime->preferences(); }
    std::string pref(const std::string& key) { return prefs().getString(key); }
    // Seconds from kMonday noon to the moment a key holds.
    double secondsAfterMonday(const std::string& key) {
        const auto moment = engine::DateTime::fromStoredText(pref(key));
        return moment ? (*moment - kMonday).totalSeconds() : -1e9;
    }

    template <class Item>
    std::vector<Item*> items() const {
        return runtime->findObjectsOfType<Item>();
    }
    std::vector<DailyTaskComponent*> tasks() const { return items<DailyTaskComponent>(); }
    std::vector<GameAchievementComponents*> achievements() const {
        return items<GameAchievementComponents>();
    }
    // Presses an item's claim button and returns the pop-up it raised ("" for none), closing it.
    template <class Item>
    std::string claim(Item& item) {
        item.btn->click();
        std::vector<PopUp*> raised = runtime->findObjectsOfType<PopUp>();
        if (raised.size() != 1) return raised.empty() ? "" : "several pop-ups";
        lastMessage = raised[0]->msg->text();
        std::string name = raised[0]->object().name() + ": " + raised[0]->title->text();
        raised[0]->closePopUp();
        step();
        return name;
    }
    template <class Item>
    static std::string buttonLabel(const Item& item) {
        return item.btn->object().template getComponentInChildren<engine::Text>()->text();
    }

    std::string lastMessage;  // the body of the last pop-up claim() closed
    support::TempFolder data;
    support::TempFolder copies;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Object* menu = nullptr;
    GameController* controller = nullptr;
    DailyTasks* taskList = nullptr;
    GameAchievement* achievementList = nullptr;
    engine::Text* dayLabel = nullptr;

private:
    void start(const std::filesystem::path& dataDir) {
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.clockStart = kMonday;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->state<UpdateSettings>().persistentFolder = copies.path();
        runtime->scenes().add("Main", [this](engine::Runtime& r) { build(r); });
        prefs().setString("Sounds", "True");
    }
    void build(engine::Runtime& r) {
        menu = &r.createObject("Menu");
        menu->addComponent<engine::RectTransform>();
        controller = &menu->addComponent<GameController>();
        controller->popup = testPopUpTemplate();
        dayLabel = &r.createObject("Day", menu).addComponent<engine::Text>();
        engine::Object& taskBox = container(r, "DailyTasks");
        taskList = &taskBox.addComponent<DailyTasks>();
        taskList->day = *dayLabel;
        taskList->itemTemplate = itemTemplate<DailyTaskComponent>();
        engine::Object& achievementBox = container(r, "GameAch");
        achievementList = &achievementBox.addComponent<GameAchievement>();
        achievementList->itemTemplate = itemTemplate<GameAchievementComponents>();
    }
    engine::Object& container(engine::Runtime& r, const char* name) {
        engine::Object& box = r.createObject(name, menu);
        box.addComponent<engine::RectTransform>().sizeDelta = {600, 400};
        return box;
    }
};

}  // namespace game::testing
