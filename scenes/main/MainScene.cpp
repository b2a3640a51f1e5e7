#include "scenes/main/MainScene.h"

#include <string>
#include <string_view>

#include "ads/AdsScripts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "menus/MenuSettings.h"
#include "mission/MissionRefusal.h"
#include "mission/UIEffects.h"
#include "profile/GameDataReader.h"
#include "profile/ReadOrReport.h"
#include "scenes/GamePlayScene.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

// The task sub-panels lie between the page's title and its back button.
constexpr engine::Vec2 kTaskPanelPosition{0, 5};
// With the centre at -5, a height of 430 spans 210 down to -220; the back button's top edge is at
// -257.
constexpr engine::Vec2 kTaskPanelSize{960, 430};

using PageBuilder = void (*)(const MainMenu&, engine::Object&);

struct PageEntry {
    std::string_view name;
    PageBuilder build;
};

// In the order of GameController::kPages.
constexpr PageEntry kPageBuilders[] = {
    {"MainMenu", buildMainMenuPage},
    {"MissionSelection", buildMissionSelectionPage},
    {"SeasonSelection", buildSeasonSelectionPage},
    {"LevelSelection", buildLevelSelectionPage},
    {"GunStore", buildGunStorePage},
    {"GameStore", buildGameStorePage},
    {"PlayerStore", buildPlayerStorePage},
    {"Tasks", buildTasksPage},
    {"MoreGames", buildMoreGamesPage},
    {"Settings", buildSettingsPage},
};

// A page or panel starts hidden; the controller's start opens the main menu.
engine::CanvasGroup& hiddenGroup(engine::Object& object) {
    auto& group = object.addComponent<engine::CanvasGroup>();
    group.setAlpha(0);
    // Transparency alone would not be enough: the pages lie over one another, and an invisible one
    // on top could still catch the pointer.
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

// `builders` is matched to kTaskPanels by index alone, so a new panel name needs its builder at
// the same place in the array.
void buildTaskPanels(const MainMenu& menu, engine::Object& tasksPage) {
    const PageBuilder builders[] = {buildDailyTasksPanel, buildAchievementsPanel};
    for (std::size_t i = 0; i < std::size(game::GameController::kTaskPanels); ++i) {
        engine::Object& panel =
            ui::box(tasksPage, std::string(game::GameController::kTaskPanels[i]),
                    kTaskPanelPosition, kTaskPanelSize);
        // Registered before its content is built, so the panel's builder can already find its
        // group in the controller.
        menu.controller.Tasks.emplace_back(hiddenGroup(panel));
        builders[i](menu, panel);
    }
}

void buildPages(const MainMenu& menu) {
    for (const PageEntry& entry : kPageBuilders) {
        // The top margin keeps the header strip free: 720 less 80 leaves the 640 of kPageHeight.
        engine::Object& page =
            ui::cover(menu.canvas, std::string(entry.name), {}, {0, -kHeaderHeight});
        menu.controller.Menues.emplace_back(hiddenGroup(page));
        entry.build(menu, page);
        // The sub-panels are children of the tasks page and go in after the page's own widgets.
        if (entry.name == "Tasks") buildTaskPanels(menu, page);
    }
}

game::ButtonClickActions& buildButtons(engine::Runtime& runtime, engine::Object& canvas) {
    engine::Object& holder = runtime.createObject("Buttons", &canvas);
    holder.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    auto& buttons = holder.addComponent<game::ButtonClickActions>();
    buttons.ClickSound = engine::makeAudioClip("click", 0.1f);
    engine::Object& music = runtime.createObject("Music", &holder);
    auto& source = music.addComponent<engine::AudioSource>();
    source.bus = engine::AudioBus::Music;
    source.setClip(engine::makeAudioClip("menu_music", 120));
    source.setLoop(true);
    buttons.MusicSource = source;
    return buttons;
}

// The bursts over the menu when cash, gold or energy change hands, each over its counter in the
// header, drawn after it.
void buildEffects(engine::Object& canvas) {
    // A line along the header's counters, without height: it covers nothing.
    engine::Object& holder =
        ui::box(canvas, "Effects", {0, ui::kReference.y / 2 - kHeaderHeight / 2 - 15},
                {ui::kReference.x, 0});
    auto& effects = holder.addComponent<game::UIEffects>();
    effects.CashEffect = ui::burst(holder, "Cash", {90, 0}, kCashBurst);
    effects.GoldEffect = ui::burst(holder, "Gold", {250, 0}, kGoldBurst);
    effects.EnergyEffect = ui::burst(holder, "Energy", {-110, 0}, kEnergyBurst);
}

// The gun page lists the catalogue's guns, so the catalogue is read before the pages are built
// rather than when the scene's creation hooks run.
void readCatalogue(engine::Runtime& runtime) {
    game::GameDataReader* reader = game::GameDataReader::find(runtime);
    if (!reader) {
        reader = &runtime.createObject("GameDataReader").addComponent<game::GameDataReader>();
    }
    if (!reader->AllGuns.empty()) return;
    game::readDocument(runtime, "CustomData/GunStore",
                       [reader](const std::string& text) { reader->ReadingGunStore(text); });
}

}  // namespace

engine::Object& backButton(const MainMenu& menu, engine::Object& page) {
    // The same "back" as the main menu's Exit button sends, so the action itself does not tell
    // which page it came from.
    return ui::button(
        page, "Back", {-560, -285}, {140, 56}, "Back",
        ui::call(menu.buttons, &game::ButtonClickActions::actionOfButton, std::string("back")));
}

void buildMainScene(engine::Runtime& runtime) {
    engine::Runtime::Construction building(runtime);
    readCatalogue(runtime);
    game::MenuSettings::of(runtime);
    // Play asks the gameplay scene whether it could build the mission before it takes energy.
    runtime.state<game::MissionRefusal>().check = &missionRefusal;
    // For a run that starts here; after the start-up scene its shared instance is already up.
    runtime.createObject("Ads").addComponent<game::AdsScripts>();
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>().stretch();
    // The menus are laid out on the reference screen; on any other the whole of it shows,
    // scaled, with the background filling the rest.
    auto& scaler = canvas.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = ui::kReference;
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    auto& background = canvas.addComponent<engine::Image>();
    background.setColor(engine::palette::kBackground);
    background.raycastTarget = false;
    auto& controller = canvas.addComponent<game::GameController>();
    game::ButtonClickActions& buttons = buildButtons(runtime, canvas);
    const MainMenu menu{runtime, controller, buttons, canvas};

    buildPopUpTemplate(menu);
    buildRewardScreens(menu);
    buildFreeCashPanel(menu);
    buildPages(menu);
    buildTutorial(menu);
    // Along the top of any screen, as the pages leave room for it below the top.
    engine::Object& header =
        ui::box(canvas, "Header", {0, -kHeaderHeight / 2}, {ui::kReference.x, kHeaderHeight});
    auto& bar = *header.getComponent<engine::RectTransform>();
    bar.anchorMin = bar.anchorMax = {0.5f, 1};
    buildHeader(menu, header);
    buildEffects(canvas);
}

}  // namespace scenes
