#pragma once

namespace engine {
class Runtime;
}

namespace game {

// The play-time counter "Timer": seconds played in this run of the application, which the
// daily play-time tasks measure. Whatever leaves the main menu or a mission for another scene
// calls addSceneTime just before the load; the main menu's task list deletes the counter when
// the application quits.
class PlayTime {
public:
    // Adds the scaled seconds since the current scene loaded (pauses do not count). Calling it
    // again in the same scene adds only the time since the previous call, so two exits that both
    // count cannot count one stretch twice.
    static void addSceneTime(engine::Runtime& runtime);
};

}  // namespace game
