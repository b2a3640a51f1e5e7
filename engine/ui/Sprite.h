#pragma once

#include <memory>
#include <string>

#include "engine/ui/Vec2.h"

namespace engine {

// A picture the client resolves by name; menus compare sprites by name.
struct Sprite {
    std::string name;
    Vec2 size;  // pixels
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr makeSprite(std::string name, Vec2 size = {}) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), size});
}

}  // namespace engine
