#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light source; a directional light shines along its object's forward axis.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // metres; point and spot lights
    float spotAngle = 30;  // degrees; spot lights
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
