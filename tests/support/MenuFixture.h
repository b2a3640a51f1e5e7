/*
 * Builds a main menu inside a private runtime and lets a test drive it frame by frame. The
 * constructor creates the data reader, then the canvas with its controller, and hands the
 * controller each label, bar, page and panel it refers to. A test then acts through the
 * controller, advances time with `step`, and reads the result back from the object tree by name,
 * so the names given at construction are also the lookup keys.
 */
#pragma once

// A tiny main menu for tests: the controller on a canvas with its header labels and bars, a
// pop-up template with a PopUp, the catalogue, and one page per menu page name (each with its
// canvas group) plus the two task panels. Header-only, like the other fixtures.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "profile/GameDataReader.h"

namespace game::testing {

// Preferences live in memory and the seed is fixed, so stored values don't carry over between
// fixtures and random draws start from the same state.
inline engine::RuntimeOptions menuRuntimeOptions() {
    engine::RuntimeOptions options;
    options.preferences = std::make_unique<engine::MemoryPreferenceStore>();
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 1;
    return options;
}

// The lambda captures nothing and takes the runtime from the root it is given, so the template
// isn't tied to one fixture. The three texts are children of that root.
inline engine::Template testPopUpTemplate() {
    return {"PopUp", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                auto& popUp = root.addComponent<PopUp>();
                popUp.title = runtime.createObject("Title", &root).addComponent<engine::Text>();
                popUp.msg = runtime.createObject("Message", &root).addComponent<engine::Text>();
                popUp.buttonText =
                    runtime.createObject("Button", &root).addComponent<engine::Text>();
            }};
}

class MenuFixture {
public:
    // Seconds per step: 50 frames make one simulated second.
    static constexpr float kFrame = 0.02f;

    engine::Runtime runtime{menuRuntimeOptions()};

    MenuFixture() {
        runtime.createObject("GameDataReader").addComponent<GameDataReader>();
        // This scope lasts until the constructor returns, so all the wiring below happens inside
        // it, while the reader above is created before it.
        engine::Runtime::Construction building(runtime);
        engine::Object& canvas = runtime.createObject("Canvas");
        canvas.addComponent<engine::RectTransform>().stretch();
        controller_ = &canvas.addComponent<GameController>();
        GameController& gc = *controller_;
        gc.popup = testPopUpTemplate();
        gc.cashTxt = text(canvas, "Cash");
        gc.goldTxt = text(canvas, "Gold");
        gc.xpText = text(canvas, "Xp");
        gc.lvlTxt = text(canvas, "Level");
        gc.scoreTxt = text(canvas, "Score");
        gc.callback = text(canvas, "LevelUp");
        gc.xpBar = runtime.createObject("XpBar", &canvas).addComponent<engine::Image>();
        gc.energyBar = runtime.createObject("EnergyBar", &canvas).addComponent<engine::Image>();
        // Groups are appended in the order of `kPages`, so the two lists run in parallel.
        for (std::string_view name : GameController::kPages) {
            gc.Menues.emplace_back(group(canvas, std::string(name)));
        }
        for (std::string_view name : GameController::kTaskPanels) {
            gc.Tasks.emplace_back(group(canvas, std::string(name)));
        }
    }

    GameController& gc() const { return *controller_; }
    engine::PreferenceStore& prefs() { return runtime.preferences(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.step(kFrame);
    }
    // The pop-ups open now, in creation order.
    std::vector<PopUp*> popUps() const { return runtime.findObjectsOfType<PopUp>(); }
    // The title of the only open pop-up, or "" when none or several are open.
    std::string popUpTitle() const {
        auto open = popUps();
        // Two open pop-ups give the same "" as none; use `popUps()` to tell them apart.
        return open.size() == 1 ? open.front()->title->text() : std::string();
    }
    // The path is relative to the canvas: "Cash" looks up "Canvas/Cash". The object must exist and
    // carry a Text, as neither lookup is checked.
    std::string label(std::string_view path) const {
        return runtime.find(std::string("Canvas/") + std::string(path))
            ->getComponent<engine::Text>()
            ->text();
    }
    float alpha(std::string_view page) const {
        return runtime.find(std::string("Canvas/") + std::string(page))
            ->getComponent<engine::CanvasGroup>()
            ->alpha();
    }

private:
    engine::Text& text(engine::Object& parent, std::string name) {
        return runtime.createObject(std::move(name), &parent).addComponent<engine::Text>();
    }
    engine::CanvasGroup& group(engine::Object& parent, std::string name) {
        auto& page =
            runtime.createObject(std::move(name), &parent).addComponent<engine::CanvasGroup>();
        // Pages and panels start at alpha 0, so any other value was set after `group` returned.
        page.setAlpha(0);
        return page;
    }

    // Not owned: the component belongs to the canvas object in `runtime`.
    GameController* controller_ = nullptr;
};

}  // namespace game::testing
