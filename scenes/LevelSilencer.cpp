/*
 * Copies the current level's entry of silencedLevels into isNoise of the GameManager on the same
 * object; with no manager or no entry for the level, the flag stays as it was.
 */
#include "scenes/LevelSilencer.h"

#include "engine/core/Object.h"
#include "mission/GameManager.h"

namespace scenes {

void LevelSilencer::start() {
    auto* board = object().getComponent<game::GameManager>();
    if (!board) return;
    const int index = board->getCurrentLevel();
    if (index < 0 || static_cast<std::size_t>(index) >= silencedLevels.size()) return;
    board->isNoise = silencedLevels[static_cast<std::size_t>(index)];
}

}  // namespace scenes
