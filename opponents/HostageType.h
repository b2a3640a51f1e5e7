#pragma once

namespace game {

// How a hostage behaves; only Run (walking its route) has behaviour of its own.
enum class HostageType { Sit = 0, Run = 1, Hide = 2 };

}  // namespace game
