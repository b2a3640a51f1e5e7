#pragma once

namespace engine {

// What a legacy clip does at its end.
enum class WrapMode {
    Once,          // stops, and the pose returns to the start
    Loop,          // starts again
    PingPong,      // runs back and forth
    ClampForever,  // keeps playing, holding its last pose
};

}  // namespace engine
