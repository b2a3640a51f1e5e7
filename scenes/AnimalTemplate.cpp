/*
 * Builds one animal of the hunting scene as a child object with its collider, agent, clip player,
 * skin, wandering and damage components, and with a voice when the audio output is listening. The
 * animal's kind selects the body box, clips, coats and sounds from the tables here. buildAnimal
 * sets TypeOfAnimal before it calls addClips and addVoice, because both read the kind from the
 * component. aimHeight reads the same body table as the collider, so a changed size moves the aim
 * point with it.
 */
#include "scenes/AnimalTemplate.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "opponents/Animal.h"
#include "opponents/AnimalDamage.h"
#include "opponents/AnimalVoice.h"
#include "scenes/HuntLayout.h"
#include "scenes/parts/Animal.h"
#include "scenes/parts/Area.h"

namespace scenes {

namespace {

struct Body {
    engine::Vec3 size;  // width, height, length in metres
    float agentRadius;
};

Body bodyOf(game::Animals kind) {
    switch (kind) {
        case game::Animals::Deer:
            return {{0.6f, 1.5f, 1.6f}, 0.5f};
        case game::Animals::Bear:
            return {{1.0f, 1.4f, 2.0f}, 0.7f};
        case game::Animals::Rhino:
            return {{1.2f, 1.6f, 2.6f}, 0.9f};
        case game::Animals::Rabit:
            return {{0.3f, 0.35f, 0.5f}, 0.25f};
    }
    // Reached only by a value outside the four kinds, which gets the deer's box.
    return {{0.6f, 1.5f, 1.6f}, 0.5f};
}

// The clip names the client maps to poses; a deer grazes as well as idles.
void addClips(engine::Animation& anim, game::Animal& animal) {
    anim.setWrapMode(engine::WrapMode::Loop);
    for (const char* clip : {"walk", "run", "idle", "attack", "death"}) anim.addClip(clip, 1.2f);
    animal.walkAnim = {"walk"};
    animal.runAnim = {"run"};
    animal.idleAnim = {"idle"};
    if (animal.TypeOfAnimal == game::Animals::Deer) {
        anim.addClip("graze", 2.4f);
        animal.idleAnim.push_back("graze");
    }
    // The "attack" clip is added for every kind, but only these two get its name in attackAnim;
    // for the others the field keeps its default.
    if (animal.TypeOfAnimal == game::Animals::Bear || animal.TypeOfAnimal == game::Animals::Rhino) {
        animal.attackAnim = "attack";
    }
    anim.setClip("idle");
}

// Its calls and running feet, heard only by a listener.
void addVoice(engine::Object& object, game::Animal& animal) {
    // Without a listener the object gets neither an AudioSource nor an AnimalVoice, so code that
    // looks for them must accept that they are absent.
    if (!object.runtime().state<engine::AudioOutput>().listening()) return;
    struct Voice {
        const char* call;
        float callSeconds;
        const char* run;  // none: too light to be heard
        float runSeconds;
    };
    const auto voiceOf = [](game::Animals kind) -> Voice {
        switch (kind) {
            case game::Animals::Deer:
                return {"deer_bark", 0.9f, "hooves_run", 0.64f};
            case game::Animals::Bear:
                return {"bear_growl", 1.8f, "heavy_run", 0.8f};
            case game::Animals::Rhino:
                return {"rhino_snort", 1.0f, "heavy_run", 0.8f};
            case game::Animals::Rabit:
                return {"rabbit_squeak", 0.4f, nullptr, 0};
        }
        return {"deer_bark", 0.9f, nullptr, 0};
    };
    const Voice wanted = voiceOf(animal.TypeOfAnimal);
    auto& source = object.addComponent<engine::AudioSource>(engine::AudioSource::kPresentation);
    source.spatialBlend = 1;
    source.priority = engine::AudioPriority::Cue;
    auto& voice = object.addComponent<game::AnimalVoice>();
    voice.animal = animal;
    voice.source = source;
    // Call and charge use the same clip name and length and differ only in their sound cue.
    voice.call =
        engine::makeAudioClip(wanted.call, wanted.callSeconds, engine::SoundCue::AnimalCall);
    voice.charge =
        engine::makeAudioClip(wanted.call, wanted.callSeconds, engine::SoundCue::AnimalCharge);
    // The rabbit has no running sound, so its voice.run stays as the component made it.
    if (wanted.run) voice.run = engine::makeAudioClip(wanted.run, wanted.runSeconds);
}

}  // namespace

// The height is 55 % of the body box: a deer 1.5 m high gives 0.825 m, a bear 1.4 m high gives
// 0.77 m. An object without an Animal component is measured as a deer.
float aimHeight(const engine::Object& animal) {
    const auto* wander = animal.getComponent<game::Animal>();
    return bodyOf(wander ? wander->TypeOfAnimal : game::Animals::Deer).size.y * 0.55f;
}

engine::Object& buildAnimal(engine::Runtime& runtime, engine::Object& parent,
                            const HuntAnimal& wanted, const HuntKind& kind, const HuntArea* area,
                            engine::Vec3 origin, int number) {
    const std::string name(game::animalName(wanted.kind));
    engine::Object& object = runtime.createObject(name + std::to_string(number), &parent);
    object.setLayer(kit::layers::kEnemies);
    object.transform().setPosition(origin + wanted.position);
    object.transform().setEulerAngles({0, wanted.yaw, 0});
    const Body body = bodyOf(wanted.kind);
    // The box is centred half its height above the origin, so it stands on the animal's feet: a
    // deer's centre is at 0.75 m and its underside at 0.
    object.addComponent<engine::BoxCollider>(body.size, engine::Vec3{0, body.size.y / 2, 0});
    auto& agent = object.addComponent<engine::NavMeshAgent>();
    agent.setRadius(body.agentRadius);
    agent.setHeight(body.size.y);
    auto& anim = object.addComponent<engine::Animation>();
    auto& skin = object.addComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = name;
    auto& animal = object.addComponent<game::Animal>();
    animal.TypeOfAnimal = wanted.kind;
    animal.Skin = skin;
    // All three coats are handed over here; none is chosen.
    if (wanted.kind == game::Animals::Deer) {
        for (const char* coat : {"deer_brown", "deer_red", "deer_grey"}) {
            auto material = engine::makeMaterial("Standard", coat);
            material->mainTexture = coat;
            animal.Mats.push_back(material);
        }
    }
    // The centre is moved by `origin` just as the position is, so both stay in the same space.
    // Without an area the two fields keep the component's defaults.
    if (area) {
        animal.wanderCenter = origin + area->center;
        animal.wanderAreaRadius = area->radius;
    }
    addClips(anim, animal);
    auto& damage = object.addComponent<game::AnimalDamage>();
    damage.hitPoints = kind.hitPoints;
    damage.rank = rankOf(wanted.kind);
    damage.score = kind.score;
    damage.bonus = kind.bonus;
    addVoice(object, animal);
    return object;
}

}  // namespace scenes
