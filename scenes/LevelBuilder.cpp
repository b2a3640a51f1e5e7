/*
 * Turns one parsed layout into scene objects and the two entries the level manager works from. The
 * parts go under an inactive group, while the start, move and view points become root objects of
 * their own. The parts are built first because the briefing looks up its first enemy among the
 * objects they produced.
 */
#include "scenes/LevelBuilder.h"

#include <string>

#include "engine/core/Runtime.h"
#include "mission/RespawnController.h"
#include "scenes/parts/Terrain.h"

namespace scenes {

namespace {

// Made without a parent, so a point stays active while its level's group is switched off. Only the
// yaw is set; pitch and roll are 0.
engine::Object& point(engine::Runtime& runtime, const std::string& name, engine::Vec3 position,
                      float yaw) {
    engine::Object& object = runtime.createObject(name);
    object.transform().setPosition(position);
    object.transform().setEulerAngles({0, yaw, 0});
    return object;
}

game::LevelManager record(const LevelLayout& layout, engine::Object& group, engine::Object& start,
                          engine::Object& movePoint) {
    game::LevelManager level;
    level.LevelName = layout.name;
    level.levelgun = layout.gun;
    level.StartMovePoint = movePoint;
    level.PlayerStart = start;
    level.EnemyCount = layout.enemyCount;
    level.Health = layout.health;
    level.isRespawn = layout.respawn;
    level.isRunAtStart = layout.runAtStart;
    level.RespawnCount = layout.respawnCount;
    // The group serves as the respawn object, the same object that buildLevel gave its
    // RespawnController.
    level.RespawnObject = group;
    level.TimerCount = layout.timerCount;
    level.isTimeBase = layout.timeBase;
    return level;
}

game::StartCameraManager briefing(engine::Runtime& runtime, const LevelLayout& layout,
                                  const std::string& n, engine::Vec3 origin,
                                  const NamedObjects& named) {
    const LayoutBriefing& wanted = layout.briefing;
    game::StartCameraManager entry;
    entry.FollowObject =
        point(runtime, "View " + n, origin + onGround(layout.parts, wanted.view), wanted.viewYaw);
    entry.Offset = wanted.offset;
    const auto first = named.find(wanted.firstEnemy);
    // A name that matches no built part leaves ObjectToEnable unset instead of failing.
    if (first != named.end()) entry.ObjectToEnable = *first->second;
    entry.Title = wanted.title;
    entry.Message = wanted.message;
    entry.Hint = wanted.hint;
    return entry;
}

}  // namespace

BuiltLevel buildLevel(engine::Runtime& runtime, const LevelLayout& layout, int number,
                      engine::Vec3 origin, const PartSupplies& supplies) {
    // Shared suffix of the level's root objects: number 3 gives "Level 3", "Start 3", "Move 3" and
    // "View 3".
    const std::string n = std::to_string(number);
    engine::Object& group = runtime.createObject("Level " + n);
    group.setActive(false);
    group.addComponent<game::RespawnController>();
    const NamedObjects named = buildParts(runtime, group, origin, supplies, layout.parts);
    const LayoutParts& parts = layout.parts;
    // The ground is looked up in the layout's own coordinates, so the origin is added only to the
    // result. The move and view points follow the same rule.
    engine::Object& start =
        point(runtime, "Start " + n, origin + onGround(parts, layout.start), layout.startYaw);
    engine::Object& movePoint =
        point(runtime, "Move " + n, origin + onGround(parts, layout.movePoint), 0);
    return {record(layout, group, start, movePoint), briefing(runtime, layout, n, origin, named)};
}

}  // namespace scenes
