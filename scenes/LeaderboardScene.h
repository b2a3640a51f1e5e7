#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// The leaderboard page at build index 3: a title, the player's score and level from the
// profile, and a button back to "Main".
void buildLeaderboardScene(engine::Runtime& runtime);

}  // namespace scenes
