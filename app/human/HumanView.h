#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Vec2.h"

namespace engine {
class Runtime;
}

namespace app {

// A target the player can see: inside the camera's view, and a ray from the camera reaches it.
struct SeenTarget {
    engine::Vec2 offset;  // degrees right of and above the view's centre
    float radius = 0;     // degrees: how far off its centre a shot still hits
    float distance = 0;   // metres
    bool urgent = false;  // an animal charging at the player
};

// A button drawn on the screen that a click can press.
struct ShownButton {
    std::string name;
    std::string label;      // the text drawn on it
    std::string panel;      // the screen part it belongs to (a child of its canvas)
    engine::Vec2 centre;    // pixels from the lower left
    std::string coveredBy;  // the panel drawn over its centre; empty when nothing covers it
};

// A text drawn on the screen.
struct ShownText {
    std::string panel;
    std::string path;  // below its panel: "Cash/Value"
    std::string text;
};

// Which way the view looks and how wide it is (narrower through a scope), degrees.
struct Heading {
    float yaw = 0;
    float pitch = 0;
    float fieldOfView = 0;
};

// What a player at the window sees, and nothing more: the human-model bot decides from these
// queries alone and acts only through window events. Every query reads; none changes the game.
class HumanView {
public:
    explicit HumanView(engine::Runtime& runtime) : runtime_(runtime) {}

    std::string scene() const;
    engine::Vec2 screenCentre() const;
    // The mission's view; nullopt outside a mission.
    std::optional<Heading> heading() const;
    std::vector<SeenTarget> targets() const;
    std::vector<ShownButton> buttons() const;
    std::vector<ShownText> texts() const;
    // The text of the label at `path` below `panel`; nullopt when none shows.
    std::optional<std::string> text(const std::string& panel, const std::string& path) const;

private:
    engine::Runtime& runtime_;
};

}  // namespace app
