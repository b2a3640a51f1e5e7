#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "scenes/HuntLayout.h"
#include "scenes/parts/Part.h"
#include "scenes/parts/Structure.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace scenes {

// Sounds every soldier of a campaign scene shares.
struct SoldierSounds {
    engine::AudioClipPtr gunshot;
    engine::AudioClipPtr footstep;
    engine::AudioClipPtr shout;  // the attack cue
    engine::AudioClipPtr death;
    // Heard only by a listener, on a source of their own: steps on the ground, a hurt grunt.
    engine::AudioClipPtr step;
    engine::AudioClipPtr hurt;
};

struct LevelSounds {
    SoldierSounds soldier;
    engine::AudioClipPtr help;
    engine::AudioClipPtr scream;
    engine::AudioClipPtr explosion;
};

// The mesh a box shows and its material (none: the mesh's own).
struct BoxDress {
    std::string mesh;
    engine::MaterialPtr material;
};

// How a scene dresses its boxes: walkable ground, cover, and cover named "Tree...".
struct BoxLook {
    BoxDress ground;
    BoxDress cover;
    BoxDress tree;
};

// What a scene hands every part it builds: the shared sounds, the look of boxes, what each
// animal kind is worth and the kinds of structures. A scene leaves empty what its parts do not
// use.
struct PartSupplies {
    LevelSounds sounds;
    BoxLook boxes;
    std::span<const HuntKind> animals;
    std::span<const StructureKind> structures;
};

using NamedObjects = std::unordered_map<std::string, engine::Object*>;

// Where the parts of one layout are built: under `group`, positions moved by `origin`. Parts
// build in table order, so a part finds in `named` the objects of kinds listed before its own
// (a hostage its guard).
struct PartBuild {
    engine::Runtime& runtime;
    engine::Object& group;
    engine::Vec3 origin;
    const PartSupplies& supplies;
    const LayoutParts& parts;  // every part of the layout, for one that names another
    NamedObjects named;
    int number = 0;  // the place of the part being built among those of its kind, from 1

    // Where a point `local` of the layout lies in the scene: moved by the origin and raised by
    // the ground under it, since a layout's heights count from the ground.
    engine::Vec3 at(engine::Vec3 local) const;
};

// Builds the parts of a layout under `group`, in order; returns the objects they left by name.
NamedObjects buildParts(engine::Runtime& runtime, engine::Object& group, engine::Vec3 origin,
                        const PartSupplies& supplies, const LayoutParts& parts);

}  // namespace scenes
