#pragma once

#include "engine/core/Component.h"
#include "kit/PlayerInput.h"

namespace game {

// The parts of a campaign scene that the board (GameManager) drives, as the board sees them.
// The HUD, the player's controls and the enemies sit in folders above mission/ because they
// read and write the board; they derive from these, so the board calls them without including
// their folders.

// The HUD and the result screens (UIController).
class CampaignScreens : public engine::Component {
public:
    virtual void GameWinUI() = 0;
    virtual void GameFailUI() = 0;
    // Hides the HUD when a mission ends.
    virtual void hideGameplay() = 0;
};

// The player's input (InputControl), which the board arms at the start and fires from the key.
class CampaignControls : public kit::PlayerInput {
public:
    virtual void FireButton(bool Check) = 0;
    virtual void ChangeWeapon(int index) = 0;
    virtual void RemoveAllWeapons() = 0;
};

// An enemy's AI (AIController). A reinforcement's AI is switched on after the rest of its
// enemy, so that its enable hook finds the enemy set up.
class EnemyBrain : public engine::Component {};

}  // namespace game
