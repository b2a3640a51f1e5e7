/*
 * Builds the settings page from a table of tabs and row keys. For each key, buildTab makes a
 * captioned row and picks the control: a mute switch, the look speed slider, or a control chosen
 * by the setting's kind. Ordinary settings report to SettingsPanel and are listed in its rows;
 * mute switches go to the menu's button component, and look speed rows have their own component.
 * Tab buttons and panels are registered in the same order, since a tab opens its panel by index.
 */
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/LookSpeedControl.h"
#include "menus/ButtonClickActions.h"
#include "menus/SettingsPanel.h"
#include "profile/LookSpeed.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

namespace keys = game::keys;

// A row: the caption on the left, its control on the right.
constexpr float kCaptionX = -250;
constexpr engine::Vec2 kCaption{440, 50};
constexpr float kControlX = 170;
constexpr engine::Vec2 kControl{320, 50};
constexpr float kFirstRow = 140;
// Six rows fill a tab: they run from 140 down to 140 - 5 * 60 = -160, and with a row height of 56
// the last ends at -188, inside the panel's lower edge at -190. A seventh would fall outside.
constexpr float kRowStep = 60;

// The rows of each tab, in the page's order. The look speed is its own setting
// (game::LookSpeed), shared with the pause menus; "Music" and "Sound" are the mute switches.
struct Tab {
    const char* name;
    const char* caption;
    // An initializer_list does not own its elements. Those of kTabs last as long as the table
    // because it is initialised in place at namespace scope; a Tab assigned from a temporary list
    // would be left pointing at dead storage.
    std::initializer_list<std::string_view> rows;
};
// These three keys mark rows with controls of their own. captionOf and buildTab test for them
// before looking a key up in Settings.
constexpr std::string_view kLookSpeedRow = "look_speed";
constexpr std::string_view kMusicSwitch = "Musics";
constexpr std::string_view kSoundSwitch = "Sounds";

const Tab kTabs[] = {
    {"Audio",
     "Audio",
     {kMusicSwitch, kSoundSwitch, keys::MasterVolume, keys::MusicVolume, keys::EffectsVolume,
      keys::InterfaceVolume}},
    {"Display",
     "Display",
     {keys::DisplayMode, keys::Resolution, keys::VSync, keys::FrameCap,
      engine::GraphicsQualitySetting::kKey}},
    {"Controls",
     "Controls",
     {kLookSpeedRow, keys::InvertY, keys::ScopeSensitivity, keys::PadLookSpeed, keys::DeadZone}},
    {"Interface", "Interface", {keys::InterfaceScale}},
};

// Turns a caption into an object name by dropping spaces and hyphens, so "Sound Effects" becomes
// "SoundEffects". Captions that differ only in those characters would give equal names.
std::string objectName(std::string_view caption) {
    std::string name;
    for (char c : caption) {
        if (c != ' ' && c != '-') name += c;
    }
    return name;
}

engine::Toggle& switchControl(engine::Object& row) {
    return ui::toggle(row, "Switch", {kControlX, 0}, kControl, "");
}

void settingRow(engine::Object& row, game::SettingsPanel& panel, const game::Setting& setting) {
    // The listeners below keep this reference and test it before use, because a control may report
    // a change after the panel is gone. They also hold their own copy of the key.
    const engine::Ref<game::SettingsPanel> target(panel);
    const std::string key(setting.key);
    game::SettingsPanel::Row shown{key, {}, {}, {}};
    switch (setting.kind) {
        case game::Setting::Kind::Number: {
            engine::Slider& slider =
                ui::slider(row, "Slider", {kControlX - 50, 0}, {kControl.x - 100, 30});
            // Range and whole-number steps are set before the listener is attached, so adjusting
            // the slider to them here cannot be passed on as a change to the setting.
            slider.setRange(static_cast<float>(setting.lowest),
                            static_cast<float>(setting.highest));
            slider.setWholeNumbers(true);
            slider.onValueChanged().addListener([target, key](float value) {
                if (target) target->slide(key, value);
            });
            shown.slider = slider;
            // The slider spans 10 to 230, and the number is centred at 170 + 160 + 10 = 340, which
            // keeps it clear of the handle at full range.
            shown.value = ui::label(row, "Value", {kControlX + kControl.x / 2 + 10, 0}, {100, 50});
            break;
        }
        case game::Setting::Kind::Switch: {
            engine::Toggle& toggle = switchControl(row);
            toggle.onValueChanged().addListener([target, key](bool on) {
                if (target) target->flip(key, on);
            });
            shown.toggle = toggle;
            break;
        }
        case game::Setting::Kind::Choice:
        // Choices and sizes share one button: its caption shows the current value, and a press
        // asks the panel to step this key.
        case game::Setting::Kind::Size: {
            engine::Object& button = ui::button(row, "Choice", {kControlX, 0}, kControl, "",
                                                ui::call(panel, &game::SettingsPanel::step, key));
            shown.value = *button.transform().find("Label")->object().getComponent<engine::Text>();
            break;
        }
    }
    // Only the references that fit the setting's kind are filled; the others stay empty, so code
    // using a row must check which control it has.
    panel.rows.push_back(std::move(shown));
}

void muteRow(const MainMenu& menu, engine::Object& row, std::string_view key) {
    engine::Toggle& toggle = switchControl(row);
    const bool music = key == kMusicSwitch;
    // One listener serves both switches, with the flag fixed when the row is built. The toggle's
    // state is passed on as it is, without being inverted.
    toggle.onValueChanged().addListener([target = engine::Ref(menu.buttons), music](bool on) {
        if (!target) return;
        music ? target->setMusic(on) : target->setSound(on);
    });
    (music ? menu.buttons.Musics : menu.buttons.Sounds) = toggle;
}

// Look speed bypasses SettingsPanel::slide: the slider reports a position to the LookSpeedControl
// on this row, and the panel keeps a reference to that control in a separate list.
void lookSpeedRow(engine::Object& row, game::SettingsPanel& panel) {
    auto& control = row.addComponent<game::LookSpeedControl>();
    engine::Slider& slider = ui::slider(row, "Slider", {kControlX - 50, 0}, {kControl.x - 100, 30});
    slider.onValueChanged().addListener([target = engine::Ref(control)](float position) {
        if (target) target->setPosition(position);
    });
    control.slider = slider;
    control.value = ui::label(row, "Value", {kControlX + kControl.x / 2 + 10, 0}, {100, 50});
    panel.lookSpeeds.emplace_back(control);
}

std::string_view captionOf(std::string_view key) {
    if (key == kMusicSwitch) return "Music";
    if (key == kSoundSwitch) return "Sound Effects";
    if (key == kLookSpeedRow) return "Aiming Sensitivity";
    const game::Setting* setting = game::Settings::find(key);
    // An unknown key becomes its own caption, so the row is still labelled. The result is a view,
    // so the text behind the key or the setting must outlive its use.
    return setting ? setting->caption : key;
}

void buildTab(const MainMenu& menu, engine::Object& tabPanel, game::SettingsPanel& panel,
              const Tab& tab) {
    float y = kFirstRow;
    for (std::string_view key : tab.rows) {
        const std::string_view caption = captionOf(key);
        engine::Object& row = ui::box(tabPanel, objectName(caption), {0, y}, {1100, 56});
        engine::Text& text =
            ui::label(row, "Caption", {kCaptionX, 0}, kCaption, std::string(caption));
        text.alignment = engine::TextAnchor::MiddleLeft;
        if (key == kMusicSwitch || key == kSoundSwitch) {
            muteRow(menu, row, key);
        } else if (key == kLookSpeedRow) {
            lookSpeedRow(row, panel);
        } else if (const game::Setting* setting = game::Settings::find(key)) {
            // A key found nowhere gets no control, but its captioned row remains and still takes
            // up a step, so the rows after it do not move up.
            settingRow(row, panel, *setting);
        }
        y -= kRowStep;
    }
}

}  // namespace

void buildSettingsPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 278}, {600, 50}, "Settings", 32);
    auto& panel = page.addComponent<game::SettingsPanel>();
    constexpr float kTabWidth = 220;
    // Centres the tabs: with four of them the first is at -3 / 2 * 240 = -360, followed by -120,
    // 120 and 360. The count is converted to float before the division, which keeps the half.
    const float firstTab = -(static_cast<float>(std::size(kTabs)) - 1) / 2 * (kTabWidth + 20);
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        const Tab& tab = kTabs[i];
        const float x = firstTab + static_cast<float>(i) * (kTabWidth + 20);
        engine::Object& button =
            ui::button(page, std::string(tab.name) + "Tab", {x, 212}, {kTabWidth, 50}, tab.caption,
                       ui::call(panel, &game::SettingsPanel::openTab, static_cast<int>(i)));
        panel.tabs.emplace_back(button);
        engine::Object& tabPanel = ui::box(page, tab.name, {0, -20}, {1100, 380});
        buildTab(menu, tabPanel, panel, tab);
        // Pushed once per pass, like the tab button above, so entry i in both lists matches the
        // index bound to openTab. Skipping or reordering one list alone would make tabs open the
        // wrong panel.
        panel.panels.emplace_back(tabPanel);
    }
    ui::button(page, "Reset", {0, ui::kFootRow}, {300, 56}, "Reset to Defaults",
               ui::call(panel, &game::SettingsPanel::askReset));
    backButton(menu, page);
}

}  // namespace scenes
