#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class StateHash;

class Object;
class Transform;
class Runtime;
class Collider;

// Base of every behaviour. The runtime calls the hooks in this order:
//
//   awake        once, when the object is first active (at once when added to an active object,
//                or when the building of a scene or template that creates it ends)
//   onEnable     after awake, and whenever the component or its object becomes enabled/active
//   start        once, in the first frame after creation, before its first update
//   update       every frame while active and enabled
//   lateUpdate   every frame, after every update, routine and delayed call of the frame
//   onDisable    whenever it stops being active and enabled (also before onDestroy)
//   onDestroy    at the end of the frame in which it or its object was destroyed
//
// plus onTriggerEnter (physics), onParticleCollision, onApplicationPause and onApplicationQuit. An
// exception thrown by a hook ends that hook only: the runtime logs it with the component's type and
// goes on.
class Component : public RefTarget {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // The particles of `other`'s effect (one that sends collision messages) met this object.
    virtual void onParticleCollision(Object& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Operations reachable by name (messages, delayed calls, routines by name, the console).
    virtual const Methods& methods() const;

    // Adds the state that decides how the game goes on (hit points, counters) to the world hash
    // of replays (Runtime::stateHash); transforms and flags are hashed for every component.
    virtual void hashState(StateHash& /*hash*/) const {}
    // False for a component that only presents the world to the player (a sound it plays) and
    // decides nothing of how the game goes: the world hash leaves it out, so adding one to a
    // scene keeps the hashes of the replays recorded before.
    virtual bool inWorldHash() const { return true; }

    Object& object() const { return *object_; }
    Transform& transform() const;
    // Kept here as well as on the object: most hooks want the runtime (the time, the shared
    // state) without anything else of their object, whose memory is then left untouched.
    Runtime& runtime() const { return *runtime_; }
    const std::string& typeName() const { return *typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines. A named routine can be stopped by its name; stopping by name stops only
    // routines started with that name.
    void startRoutine(Routine routine) { startRoutine({}, std::move(routine)); }
    void startRoutine(std::string_view name, Routine routine);
    // Starts the routine-returning operation registered under `name`.
    void startRoutine(std::string_view name);
    void stopRoutines(std::string_view name);
    // For a routine that would be stopped and started again at once: the only running routine
    // of that name moves to the end of the order, as a new one would; false (and nothing
    // changed) when none or several of that name run.
    bool requeueRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls of operations registered in methods().
    void invoke(std::string_view name, double delay);
    void invokeRepeating(std::string_view name, double delay, double interval);
    bool isInvoking(std::string_view name) const;
    void cancelInvoke(std::string_view name);
    void cancelInvokes();

    // From the moment the component is added to an object.
    Lifetime& lifetime() const;
    // False once removed, and before the component is added to an object.
    bool alive() const { return life_ && life_->alive(); }

protected:
    // For a component whose update and lateUpdate have nothing to do until something happens to
    // it (a fade starts, a sound plays): while idle, the frame loops pass it by without touching
    // its memory, which counts with thousands of them in a scene. It wakes itself; idleness
    // changes nothing else.
    void setUpdatesIdle(bool idle);

private:
    friend class Object;
    friend class Runtime;

    static constexpr std::uint32_t kNoHookSlot = ~std::uint32_t{0};

    // The most read first, next to the lifetime that a Ref to the component has just read.
    // The runtime's byte saying whether this component's update and lateUpdate run (it has
    // either hook); kNoHookSlot when it has neither.
    std::uint32_t hookSlot_ = kNoHookSlot;
    // Bit fields, so that the hook slot and they take one word.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledHookDone_ : 1 = false;  // onEnable ran and onDisable has not
    bool destroying_ : 1 = false;
    bool updatesIdle_ : 1 = false;
    // The object's activeInHierarchy, kept here by the object on every change: the tests of a
    // component's own state then read no other memory, which with thousands of enemies is a
    // cache miss each.
    bool objectActive_ : 1 = true;
    Object* object_ = nullptr;
    Runtime* runtime_ = nullptr;
    Lifetime* life_ = nullptr;
    const std::string* typeName_ = nullptr;
    std::uint64_t order_ = 0;  // creation order: object first, then place on the object
    // Hooks run when the component is started, enabled, not being destroyed, on an active
    // object and not idle: writes that into the runtime's byte. Called on every change of these.
    void refreshRunnable();
    void markDestroyed();
};

}  // namespace engine
