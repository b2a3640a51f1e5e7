#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WallClock.h"

namespace engine {

class Scheduler;

namespace detail {
// Numbers the types kept by Runtime::state and Runtime::system, 0, 1, 2, ... in the order they
// are first asked for in the process, so a runtime finds them by index instead of by a hash of
// the type's name. The numbering is fixed once given and says nothing about any runtime.
std::size_t nextTypeSlot();
template <class T>
std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
}
}  // namespace detail

struct RuntimeOptions {
    std::unique_ptr<PreferenceStore> preferences;  // a MemoryPreferenceStore when empty
    std::filesystem::path dataDir = "data";        // built-in resource texts
    // The user's data folder (the profile, downloaded documents); when empty, the one the
    // environment names (files::userDataFolder). Not created here.
    std::filesystem::path userDataDir;
    std::optional<DateTime> clockStart;  // the wall clock starts at the real time if empty
    std::uint64_t seed = 0;
};

// One game world: objects, the frame loop, time, input, scenes and services. Everything the
// game keeps between frames lives here, so two runtimes never share state.
//
// step(dt) runs one frame:
//   1. input is latched (what went down or up this frame)
//   2. start hooks of components that have not had theirs (creation order)
//   3. frame systems advance (physics, navigation)
//   4. update hooks (object creation order, then component order on the object)
//   5. due routines and delayed calls resume
//   6. lateUpdate hooks
//   7. objects and components destroyed this frame are removed; preferences commit
//   8. a scene load requested this frame takes place
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    void step(float deltaTime);
    // Hears the frame time of every step before it runs (one listener, for a run recorder).
    void setStepListener(std::function<void(float)> listener) {
        stepListener_ = std::move(listener);
    }
    bool inFrame() const { return inFrame_; }

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    Object& instantiate(const Template& tmpl, Object* parent = nullptr);
    // Deferred to the end of the frame (step 7), or of the next frame when called between frames.
    void destroy(Object& object);
    void destroy(Component& component);
    // Objects are created during building without running creation hooks; when the outermost
    // build ends, awake and onEnable run for everything created, in creation order.
    class Construction {
    public:
        explicit Construction(Runtime& runtime);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        Runtime& runtime_;
    };

    // Lookup. Only active objects, unless the name says otherwise.
    Object* find(std::string_view nameOrPath) const;
    Object* findIncludingInactive(std::string_view nameOrPath) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    std::vector<Object*> roots() const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Scenes.
    SceneRegistry& scenes() { return scenes_; }
    // Takes place at the end of the current frame (or of the next one when called between frames).
    void loadScene(std::string_view name);
    void loadScene(int index);
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<const SceneLoad> loadSceneAsync(int index);
    // Between frames only: replaces the scene at once (start-up and tests).
    void loadSceneNow(int index);
    const std::string& currentSceneName() const { return currentSceneName_; }
    int currentSceneIndex() const { return currentSceneIndex_; }

    // Application.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void pauseApplication(bool paused);

    // Time, input, log, random.
    const Time& time() const { return time_; }
    // A hash of the exact bits of the world: time, the random generator, every object with its
    // transform, flags and components (Component::hashState) and every profile key. Equal
    // hashes after the same input mean the run was repeated bit for bit.
    std::uint64_t stateHash() const;
    void setTimeScale(float scale);
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    // The seed the random generator started from, so a run can be recorded and repeated.
    std::uint64_t seed() const { return seed_; }

    // Services.
    PreferenceStore& preferences() { return *preferences_; }
    const Resources& resources() const { return resources_; }
    const std::filesystem::path& userDataDir() const { return userDataDir_; }
    WallClock& clock() { return clock_; }
    AppServices& app() { return app_; }

    // Class-level state of a game class, one per runtime, created on first use.
    template <class T>
    T& state();
    // A frame system, created on first use and advanced every frame from then on.
    template <class T>
    T& system();

    // Bumped by every change of any object's placement, so a service that mirrors placements
    // (physics) can tell in O(1) that nothing moved since it last looked.
    std::uint64_t placementVersion() const { return placementVersion_; }

private:
    // The engine's own objects reach what follows through RuntimeInternals.
    friend class RuntimeInternals;

    // A type's first use: out of line, so that the lookups stay small enough to inline where
    // they run every frame.
    template <class T>
    [[gnu::noinline]] T& createState(std::size_t slot);

    void notePlacementChanged() { ++placementVersion_; }
    void queueWatchedMove(Transform& moved) { watchedMoves_.push_back(&moved); }
    void dropWatchedMove(const Transform& gone) { std::erase(watchedMoves_, &gone); }
    void takeWatchedMoves(std::vector<Transform*>& into);
    void componentAdded(Component& component, bool hasUpdate, bool hasLateUpdate);
    void setHookRuns(std::uint32_t slot, bool runs) { hookRuns_[slot] = runs ? 1 : 0; }
    void runAwakeAndEnable(Component& component);
    void runEnable(Component& component);
    void runDisable(Component& component);
    // The object went inactive: onDisable, and its routines end.
    void runDeactivated(Component& component);
    // Calls a hook, logging an exception it throws with the component's type.
    template <class F>
    void guarded(Component& component, const char* hook, F&& call);
    void mergeIncoming();
    void runStarts();
    struct Hooked;
    void runUpdates(const std::vector<Hooked>& list, bool late);
    void removeDestroyed();
    void retireSubtree(Object& object, std::vector<Component*>& dying,
                       std::vector<Object*>& dyingObjects);
    void unlistDying(const std::vector<Component*>& dying);
    void noteSaveStatus();
    // Runs the disable and destruction hooks of `c` once and queues it for removal.
    void retire(Component& c, std::vector<Component*>& dying);
    void performSceneLoad(int index);
    void advanceLoads();
    std::optional<int> resolveScene(std::string_view name);
    template <class F>
    void forEachLiveComponent(F&& f);

    Time time_;
    Input input_;
    Log log_;
    Random random_;
    std::uint64_t seed_ = 0;
    std::unique_ptr<PreferenceStore> preferences_;
    SaveStatus saveStatus_ = SaveStatus::Saved;
    std::function<void(float)> stepListener_;
    Resources resources_;
    std::filesystem::path userDataDir_;
    WallClock clock_;
    AppServices app_;
    std::unique_ptr<Scheduler> scheduler_;
    SceneRegistry scenes_;

    // Whether the update and lateUpdate of a component with either hook run this frame (it is
    // runnable and not idle), a byte per such component at its hook slot: the frame loops test
    // these and touch only the components that run. Before objects_: a component going away
    // with the runtime still writes its byte.
    std::vector<std::uint8_t> hookRuns_;
    std::vector<std::uint32_t> freeHookSlots_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t placementVersion_ = 0;
    // Watched transforms moved since the watching service last took them (Transform::addWatch).
    std::vector<Transform*> watchedMoves_;
    struct Hooked {
        Component* component;
        std::uint32_t slot;
        Component& operator*() const { return *component; }
    };
    std::vector<Hooked> updaters_;
    std::vector<Hooked> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    struct Incoming {
        Component* component;
        bool update;
        bool lateUpdate;
    };
    std::vector<Incoming> incoming_;
    int constructionDepth_ = 0;
    std::vector<Component*> pendingAwake_;  // dropped from when they are removed
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // Scratch of removeDestroyed, kept so a frame in which something dies allocates nothing.
    std::vector<Object*> drainingObjects_;
    std::vector<Component*> drainingComponents_;
    std::vector<Component*> dyingComponents_;
    std::vector<Object*> dyingObjects_;
    std::vector<Object*> lostComponents_;  // objects that lost single components
    std::vector<Object*> subtree_;
    std::vector<Component*> goneFromList_;
    std::vector<std::size_t> positions_;
    bool inFrame_ = false;
    float smoothing_ = 0;

    std::string currentSceneName_;
    int currentSceneIndex_ = -1;
    std::optional<int> requestedScene_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    bool quitRequested_ = false;

    // By the type's slot (detail::typeSlot); empty where a type was not asked for here.
    std::vector<std::shared_ptr<void>> states_;
    std::vector<FrameSystem*> systemIndex_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
};

template <class T>
T* Runtime::findObjectOfType() const {
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (T* c : object->getComponents<T>()) found.push_back(c);
    }
    return found;
}

template <class T>
T& Runtime::state() {
    const std::size_t slot = detail::typeSlot<T>();
    if (slot < states_.size()) [[likely]] {
        if (void* held = states_[slot].get()) [[likely]]
            return *static_cast<T*>(held);
    }
    return createState<T>(slot);
}

// Made before its place is looked up: a state may ask for other states as it is made.
template <class T>
T& Runtime::createState(std::size_t slot) {
    auto created = std::make_shared<T>();
    if (slot >= states_.size()) states_.resize(slot + 1);
    states_[slot] = created;
    return *created;
}

template <class T>
T& Runtime::system() {
    const std::size_t slot = detail::typeSlot<T>();
    if (slot >= systemIndex_.size()) systemIndex_.resize(slot + 1);
    if (FrameSystem* found = systemIndex_[slot]) return *static_cast<T*>(found);
    auto created = std::make_unique<T>(*this);
    T& result = *created;
    systemIndex_[slot] = created.get();
    systems_.push_back(std::move(created));
    return result;
}

template <class F>
void Runtime::guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log_.error(component.typeName() + "." + hook + ": " + error.what());
    }
}

}  // namespace engine
