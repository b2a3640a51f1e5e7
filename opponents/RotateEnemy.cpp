/*
 * Looks the player up once in start, then turns toward its current position on every update.
 */
#include "opponents/RotateEnemy.h"

#include "engine/core/Runtime.h"

namespace game {

void RotateEnemy::start() {
    Player = runtime().findWithTag("Player");
}

void RotateEnemy::update() {
    if (Player) transform().lookAt(Player->transform().position());
}

}  // namespace game
