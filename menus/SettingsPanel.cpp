/*
 * Shows the settings table as rows of controls and writes the player's changes back through
 * Settings. Each change goes the same way: slide, flip or step works out a text value,
 * Settings::choose takes it, and show redraws all rows from the values then in use. The controls
 * therefore hold no state of their own; the panel keeps only the open tab and the last display
 * mode it drew.
 */
#include "menus/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/DisplaySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/LookSpeedControl.h"
#include "menus/GameController.h"
#include "menus/SelectedTab.h"
#include "profile/Settings.h"

namespace game {

// Reopens the tab that was last chosen, since tab_ outlives the page being hidden.
void SettingsPanel::onEnable() {
    openTab(tab_);
    show();
}

// The window switches its mode at F11 while the page may be open.
void SettingsPanel::update() {
    const int mode = static_cast<int>(runtime().state<engine::DisplaySettings>().mode);
    if (mode != displayMode_) show();
}

void SettingsPanel::show() {
    // Recorded on every redraw, so update redraws once per mode change and not on every frame.
    displayMode_ = static_cast<int>(runtime().state<engine::DisplaySettings>().mode);
    for (const Row& row : rows) showRow(row);
    for (const auto& look : lookSpeeds) {
        if (look) look->onEnable();
    }
}

void SettingsPanel::showRow(const Row& row) {
    const Setting* setting = Settings::find(row.key);
    if (!setting) return;
    const std::string value = Settings::text(runtime(), row.key);
    // Set without notifying; otherwise drawing a row could report back as a player's change and
    // apply the setting again.
    if (row.slider)
        row.slider->setValueWithoutNotify(static_cast<float>(Settings::number(runtime(), row.key)));
    if (row.toggle) row.toggle->setIsOnWithoutNotify(value == "True");
    if (row.value) {
        row.value->setText(
            setting->kind == Setting::Kind::Number ? value + std::string(setting->unit) : value);
    }
}

void SettingsPanel::openTab(int index) {
    // With 3 panels an index of 5 opens panel 2; with none, tab_ becomes 0 and the loop does
    // nothing.
    tab_ = std::clamp(index, 0, std::max(0, static_cast<int>(panels.size()) - 1));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tab_;
        if (panels[i]) panels[i]->setActive(chosen);
        if (i < tabs.size() && tabs[i]) showSelectedTab(*tabs[i], chosen);
    }
}

void SettingsPanel::slide(const std::string& key, float value) {
    const Setting* setting = Settings::find(key);
    if (!setting) return;
    const int step = std::max(1, setting->step);
    // Steps are counted from the lowest value, not from 0: with lowest 10 and step 5, 23 is 2.6
    // steps up, rounds to 3 and gives 25. The clamp comes after rounding, which can overshoot:
    // with highest 28, a value of 28 rounds to 30 and is brought back to 28.
    const int rounded = static_cast<int>(std::lround((value - static_cast<float>(setting->lowest)) /
                                                     static_cast<float>(step))) *
                            step +
                        setting->lowest;
    Settings::choose(runtime(), key,
                     std::to_string(std::clamp(rounded, setting->lowest, setting->highest)));
    show();
}

void SettingsPanel::flip(const std::string& key, bool on) {
    Settings::choose(runtime(), key, on ? "True" : "False");
    show();
}

void SettingsPanel::step(const std::string& key) {
    const Setting* setting = Settings::find(key);
    if (!setting) return;
    const std::vector<std::string> choices = Settings::choices(runtime(), *setting);
    if (choices.empty()) return;
    const auto now = std::find(choices.begin(), choices.end(), Settings::text(runtime(), key));
    // A value in use that is not among the choices also leads to the first one; the empty check
    // above makes that dereference valid.
    const auto next = now == choices.end() || now + 1 == choices.end() ? choices.begin() : now + 1;
    Settings::choose(runtime(), key, *next);
    show();
}

// Changes nothing itself: the "resetSettings" answer is carried out by PopUp, which then calls
// show on this page.
void SettingsPanel::askReset() {
    if (auto* menu = runtime().findObjectOfType<GameController>()) {
        menu->ShowPopUp("ResetSettings", "Reset Settings", "Put every setting back to its default?",
                        "Reset", "resetSettings");
    }
}

const engine::Methods& SettingsPanel::methods() const {
    static const engine::Methods table{
        engine::method("show", &SettingsPanel::show),
        engine::method("openTab", &SettingsPanel::openTab),
        engine::method("slide", &SettingsPanel::slide),
        engine::method("flip", &SettingsPanel::flip),
        engine::method("step", &SettingsPanel::step),
        engine::method("askReset", &SettingsPanel::askReset),
    };
    return table;
}

}  // namespace game
