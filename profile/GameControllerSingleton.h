#pragma once

#include "profile/Singleton.h"

namespace game {

// A singleton over itself with no members of its own; nothing in the game uses it yet.
class GameControllerSingleton : public Singleton<GameControllerSingleton> {};

}  // namespace game
