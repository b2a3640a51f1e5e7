#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class LookSpeedControl;

// The settings page: a tab for each group of rows, one row for each setting of the settings
// table. A row shows the value in use whenever the page opens and after every change (the
// window's F11 included); moving a slider, flipping a switch or stepping a choice applies the
// setting at once. Resetting asks first.
class SettingsPanel : public engine::Component {
public:
    // What shows one setting: a slider or a switch, and the value's text (a choice's button
    // caption).
    struct Row {
        std::string key;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Text> value;
    };
    std::vector<Row> rows;
    std::vector<engine::Ref<engine::Object>> tabs;
    std::vector<engine::Ref<engine::Object>> panels;
    std::vector<engine::Ref<LookSpeedControl>> lookSpeeds;

    void onEnable() override;
    void update() override;

    // Shows every row from the values in use.
    void show();
    void openTab(int index);
    // The row's new slider value, rounded to the setting's step.
    void slide(const std::string& key, float value);
    void flip(const std::string& key, bool on);
    // The choice after the one in use, the first after the last.
    void step(const std::string& key);
    // The question whose yes puts every setting back to its default.
    void askReset();

    const engine::Methods& methods() const override;

private:
    void showRow(const Row& row);
    int tab_ = 0;
    int displayMode_ = -1;  // to see the window's own switches
};

}  // namespace game
