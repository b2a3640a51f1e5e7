/*
 * Runs a game world frame by frame: wakes, starts, updates and retires the components of its
 * objects, and swaps scenes at the end of a frame. New components enter through componentAdded
 * into incoming_, and mergeIncoming moves them once a frame into the sorted lists that runStarts
 * and runUpdates walk. Destruction runs the other way: destroy only queues, and removeDestroyed
 * later calls the last hooks, takes the dying out of the frame lists and then frees them. Hooks
 * may call back into the runtime, so queues are swapped out before they are walked and state flags
 * are set before the hook they stand for.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <type_traits>

#include "engine/core/Prefetch.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

// Relaxed order is enough: callers need only distinct numbers, and the static local in typeSlot
// already makes other threads wait for its value.
std::size_t detail::nextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {
// A load that starts at progress 0 shows 0.3, 0.6 and 0.9 at the end of three frames, and the
// scene is swapped at the end of the fourth.
constexpr float kLoadProgressPerFrame = 0.3f;
constexpr float kLoadReadyProgress = 0.9f;
// eraseSorted tests every entry once more than one in this many goes.
constexpr std::size_t kLinearEraseShare = 8;

WallClock makeClock(const std::optional<DateTime>& start) {
    return start ? WallClock(*start) : WallClock();
}

// Removes the entries for `gone` from `list`, which is sorted by `keyOf` (keys may repeat), with
// a binary search each and one pass over what follows the first of them; when many go (a scene
// unloads), one pass testing every entry with `isGone` is cheaper. `gone` may hold targets that
// are not listed; it is sorted here. `positions` is scratch.
template <class Entry, class Target, class KeyOf, class IsGone>
void eraseSorted(std::vector<Entry>& list, std::vector<Target*>& gone, KeyOf keyOf, IsGone isGone,
                 std::vector<std::size_t>& positions) {
    // Each target may stand in `gone` only once: a repeated position would stall `next` below, and
    // the later entries would stay in the list.
    if (gone.empty()) return;
    // With 800 entries, 100 targets take the single pass (100 * 8 >= 800), while 99 take the
    // binary searches.
    if (gone.size() * kLinearEraseShare >= list.size()) {
        std::erase_if(list, [&](const Entry& e) { return isGone(*e); });
        return;
    }
    std::sort(gone.begin(), gone.end(),
              [&](const Target* a, const Target* b) { return keyOf(*a) < keyOf(*b); });
    positions.clear();
    auto from = list.begin();
    for (Target* target : gone) {
        const auto key = keyOf(*target);
        // The targets are sorted, so each search can start where the last one ended. For an equal
        // key it lands on the same first entry again, so several targets may share a key.
        from = std::lower_bound(from, list.end(), key,
                                [&](const Entry& e, const auto& k) { return keyOf(*e) < k; });
        // The key alone does not identify an entry, so the run of equal keys is searched by
        // address. A target that is not listed adds no position.
        for (auto at = from; at != list.end() && keyOf(**at) == key; ++at) {
            if (&**at == target) {
                positions.push_back(static_cast<std::size_t>(at - list.begin()));
                break;
            }
        }
    }
    if (positions.empty()) return;
    // Targets with equal keys may have been found out of list order, and the pass below needs
    // ascending positions.
    std::sort(positions.begin(), positions.end());
    // Closes the gaps in place. With positions 2 and 4 in a list of 6, entry 3 moves to 2, entry 5
    // moves to 3, and the size becomes 4. Entries before the first position are not touched.
    std::size_t write = positions.front();
    std::size_t next = 0;
    for (std::size_t read = write; read < list.size(); ++read) {
        if (next < positions.size() && positions[next] == read) {
            ++next;
            continue;
        }
        list[write++] = std::move(list[read]);
    }
    list.resize(write);
}
}  // namespace

// The Scheduler is handed the runtime while the members declared after scheduler_, objects_ among
// them, are not yet constructed.
Runtime::Runtime(RuntimeOptions options)
    : random_(options.seed),
      seed_(options.seed),
      preferences_(options.preferences ? std::move(options.preferences)
                                       : std::make_unique<MemoryPreferenceStore>()),
      resources_(options.dataDir),
      userDataDir_(options.userDataDir.empty() ? files::userDataFolder()
                                               : std::move(options.userDataDir)),
      clock_(makeClock(options.clockStart)),
      scheduler_(std::make_unique<Scheduler>(*this)) {}

// Queueing the roots is enough, because retireSubtree reaches their descendants. Left to the
// members' own destruction, systems_ would go before objects_, as it is declared later.
Runtime::~Runtime() {
    // Hooks run while the systems they unregister from still exist.
    for (Object* root : roots()) destroy(*root);
    removeDestroyed();
}

Runtime::Construction::Construction(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.constructionDepth_;
}

Runtime::Construction::~Construction() {
    // An inner build ends without running hooks, so a template instantiated inside a scene builder
    // wakes together with the whole scene.
    if (--runtime_.constructionDepth_ > 0) return;
    // The list is taken out first because an awake hook may open a Construction of its own, which
    // fills and empties pendingAwake_ while this loop is running.
    auto pending = std::move(runtime_.pendingAwake_);
    runtime_.pendingAwake_.clear();
    for (Component* component : pending) {
        // Components on inactive objects are passed over here and stay unawoken.
        if (component->object().activeInHierarchy()) {
            runtime_.runAwakeAndEnable(*component);
        }
    }
}

// The log says when progress stops reaching the disk and when it does again, once each.
void Runtime::noteSaveStatus() {
    // saveStatus_ starts as Saved, so a store that works from the beginning logs nothing.
    const SaveStatus status = preferences_->saveStatus();
    if (status == saveStatus_) return;
    saveStatus_ = status;
    if (status == SaveStatus::Saved) {
        log_.info("progress is saved again");
    } else {
        log_.warning(std::string(saveWarning(status)));
    }
}

void Runtime::step(float deltaTime) {
    assert(!inFrame_ && "step() is not reentrant");
    // The listener gets the frame time as passed in, before negative values are raised to 0, and
    // runs while inFrame_ is still false.
    if (stepListener_) stepListener_(deltaTime);
    inFrame_ = true;
    preferences_->beginFrame();
    deltaTime = std::max(deltaTime, 0.0f);
    time_.unscaledDeltaTime = deltaTime;
    time_.deltaTime = deltaTime * time_.timeScale;
    // The first frame is taken whole; after that the value closes a fifth of the gap each frame. A
    // smoothed 0.010 followed by a frame of 0.020 gives 0.012. The test needs frameCount from
    // before the increment below.
    time_.smoothDeltaTime =
        time_.frameCount == 0
            ? time_.deltaTime
            : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
    time_.unscaledTime += deltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // The wall clock gets the unscaled time, so a time scale of 0 does not stop it.
    clock_.advance(deltaTime);

    input_.latch(deltaTime);
    // This is the only merge in a frame, so a component added by a start or update hook gets its
    // own start and first update in the next frame at the earliest.
    mergeIncoming();
    runStarts();
    for (auto& system : systems_) system->advance(time_.deltaTime);
    runUpdates(updaters_, false);
    scheduler_->advance();
    runUpdates(lateUpdaters_, true);
    // Removal waits until the update passes are over, so pointers to objects destroyed in them
    // stay valid until here. It comes before endFrame, so what onDestroy hooks write to the
    // preferences still falls within this frame.
    removeDestroyed();
    preferences_->endFrame();
    noteSaveStatus();
    advanceLoads();
    if (requestedScene_) {
        int index = *requestedScene_;
        // Cleared before the load, because a builder or awake hook may call loadScene again, and
        // that request has to survive until the next frame.
        requestedScene_.reset();
        performSceneLoad(index);
    }
    inFrame_ = false;
}

Object& Runtime::createObject(std::string name, Object* parent) {
    // Serials only grow and new objects go to the back, which keeps objects_ sorted by serial as
    // removeDestroyed needs. The reference stays valid when the vector grows, since the object
    // itself lives on the heap.
    auto& object =
        *objects_.emplace_back(std::make_unique<Object>(*this, std::move(name), nextSerial_++));
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

Object& Runtime::instantiate(const Template& tmpl, Object* parent) {
    // Holds back awake and onEnable until tmpl.build is done. If this is the outermost build, they
    // have run by the time the caller gets the root.
    Construction building(*this);
    Object& root = createObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    return root;
}

void Runtime::destroy(Object& object) {
    // The mark keeps an object from being queued twice. Its children are not marked here; they are
    // collected when the queue is drained.
    if (object.markedForDestruction_ || object.destroyed()) return;
    object.markedForDestruction_ = true;
    destroyQueue_.push_back(&object);
}

void Runtime::destroy(Component& component) {
    // Components carry no queued mark, so the queue itself is searched, at a cost that grows with
    // its length. One queued again while it is being retired is turned away by retire.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) ==
        componentDestroyQueue_.end()) {
        componentDestroyQueue_.push_back(&component);
    }
}

void Runtime::takeWatchedMoves(std::vector<Transform*>& into) {
    // The caller's emptied buffer becomes the new queue, so both keep their capacity from one call
    // to the next.
    into.clear();
    std::swap(into, watchedMoves_);
    // The transform is no longer in the queue, so its flag must not say that it is.
    for (Transform* moved : into) moved->queuedMove_ = false;
}

void Runtime::componentAdded(Component& component, bool hasUpdate, bool hasLateUpdate) {
    if (hasUpdate || hasLateUpdate) {
        // A new slot starts at 0 and a reused one was set to 0 when it was freed, so the component
        // is skipped by runUpdates until its byte is set.
        if (freeHookSlots_.empty()) {
            component.hookSlot_ = static_cast<std::uint32_t>(hookRuns_.size());
            hookRuns_.push_back(0);
        } else {
            component.hookSlot_ = freeHookSlots_.back();
            freeHookSlots_.pop_back();
        }
    }
    // Components without update hooks are listed too, because they still need their start.
    incoming_.push_back({&component, hasUpdate, hasLateUpdate});
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(&component);
    } else if (component.object().activeInHierarchy()) {
        runAwakeAndEnable(component);
    }
}

void Runtime::runAwakeAndEnable(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        // Set before the call, so awake runs at most once even if the hook leads back here or
        // throws. After a logged exception onEnable still follows.
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
    }
    runEnable(c);
}

void Runtime::runEnable(Component& c) {
    // enabledHookDone_ makes onEnable and onDisable alternate: neither runs twice in a row, and
    // onDisable runs only after an onEnable was begun.
    if (!c.awoken_ || c.destroying_ || !c.enabled_ || c.enabledHookDone_ ||
        !c.object().activeInHierarchy()) {
        return;
    }
    // Set before the hook, so a component that gets disabled inside its own onEnable still
    // receives the matching onDisable.
    c.enabledHookDone_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void Runtime::runDisable(Component& c) {
    if (!c.enabledHookDone_) return;
    c.enabledHookDone_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Runtime::runDeactivated(Component& c) {
    // onDisable comes first, so routines it starts are ended by stopAll as well.
    runDisable(c);
    scheduler_->stopAll(c);
}

void Runtime::mergeIncoming() {
    if (incoming_.empty()) return;
    // Dereferencing gives a Component for both entry types, Hooked through its operator* and plain
    // pointers directly.
    auto byOrder = [](const auto& a, const auto& b) { return (*a).order_ < (*b).order_; };
    auto merge = [&]<class Entry>(std::vector<Entry>& list, auto wanted) {
        std::size_t before = list.size();
        for (const Incoming& in : incoming_) {
            if (!wanted(in)) continue;
            if constexpr (std::is_same_v<Entry, Hooked>) {
                // The slot is copied next to the pointer so that runUpdates can test the run byte
                // without reading the component.
                list.push_back({in.component, in.component->hookSlot_});
            } else {
                list.push_back(in.component);
            }
        }
        // Only the new tail is sorted, then merged into the part already in order. Orders 3 and 8
        // with a new 5 become 3, 5, 8. The binary searches of unlistDying depend on this order.
        std::sort(list.begin() + static_cast<std::ptrdiff_t>(before), list.end(), byOrder);
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(before),
                           list.end(), byOrder);
    };
    merge(updaters_, [](const Incoming& in) { return in.update; });
    merge(lateUpdaters_, [](const Incoming& in) { return in.lateUpdate; });
    merge(pendingStart_, [](const Incoming&) { return true; });
    incoming_.clear();
}

void Runtime::runStarts() {
    // Components that cannot start yet are packed to the front in their old order and tried again
    // next frame: from A (inactive), B (active), C (inactive), A and C remain.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->isActiveAndEnabled()) {
            // Set before the hook, so a start that throws is not repeated. unlistDying also reads
            // this flag to tell who can still be in pendingStart_.
            c->started_ = true;
            c->refreshRunnable();
            guarded(*c, "start", [&] { c->start(); });
        } else {
            pendingStart_[kept++] = c;
        }
    }
    pendingStart_.resize(kept);
}

void Runtime::runUpdates(const std::vector<Hooked>& list, bool late) {
    // Hooks add components (to incoming_, not to these lists) and so may move hookRuns_.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        const std::size_t ahead = i + kPrefetchAhead;
        if (ahead < n && hookRuns_[list[ahead].slot]) prefetch(list[ahead].component);
        // The byte is read when the entry's turn comes, so a component switched off by an earlier
        // hook in this pass is skipped, and one switched on further down the list still runs.
        if (!hookRuns_[list[i].slot]) continue;
        Component* c = list[i].component;
        if (late) {
            guarded(*c, "lateUpdate", [c] { c->lateUpdate(); });
        } else {
            guarded(*c, "update", [c] { c->update(); });
        }
    }
}

void Runtime::retire(Component& c, std::vector<Component*>& dying) {
    // A component can be reached twice, by itself and through its object; only the first visit
    // runs the hooks.
    if (c.destroying_) return;
    runDeactivated(c);
    c.destroying_ = true;
    c.refreshRunnable();
    // A component that never had awake gets no onDestroy either. Nothing is freed here, because
    // `dying` is still read by the later steps of removeDestroyed.
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.markDestroyed();
    dying.push_back(&c);
}

void Runtime::removeDestroyed() {
    std::vector<Component*>& dying = dyingComponents_;
    std::vector<Object*>& dyingObjects = dyingObjects_;
    dying.clear();
    dyingObjects.clear();
    // onDestroy hooks may destroy more, so drain until nothing is left. The queues trade
    // buffers with their draining copies, so neither allocates again once grown.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks called in this loop append to destroyQueue_, which is now the other buffer, so the
        // walk over drainingObjects_ is not disturbed.
        drainingObjects_.clear();
        std::swap(drainingObjects_, destroyQueue_);
        for (Object* object : drainingObjects_) retireSubtree(*object, dying, dyingObjects);
        drainingComponents_.clear();
        std::swap(drainingComponents_, componentDestroyQueue_);
        for (Component* c : drainingComponents_) retire(*c, dying);
    }
    if (dying.empty() && dyingObjects.empty()) return;

    // The lists hold plain pointers and the searches read order_ from the dying components, so
    // this must come before any of them is freed.
    unlistDying(dying);
    for (Component* c : dying) {
        if (c->hookSlot_ == Component::kNoHookSlot) continue;
        // The byte goes back to 0 for the slot's next owner, and the component forgets the slot so
        // that it can no longer write there.
        hookRuns_[c->hookSlot_] = 0;
        freeHookSlots_.push_back(c->hookSlot_);
        c->hookSlot_ = Component::kNoHookSlot;
    }
    // Components added since the last merge, or waiting for a build to end, are in none of the
    // frame lists and have to be dropped separately.
    std::erase_if(incoming_, [](const Incoming& in) { return in.component->destroying_; });
    std::erase_if(pendingAwake_, [](const Component* c) { return c->destroying_; });
    for (Component* c : dying) scheduler_->forget(*c);

    for (Object* o : dyingObjects) {
        Transform* parent = o->transform().parent();
        // Only a surviving parent needs its child list corrected; a dying parent goes together
        // with the list.
        if (parent && !parent->object().destroyed()) std::erase(parent->children_, &o->transform());
    }
    // Only objects that lost single components keep some; the others go as a whole.
    lostComponents_.clear();
    for (Component* c : dying) {
        if (!c->object_->destroyed()) lostComponents_.push_back(c->object_);
    }
    // A separate loop, because erasing may free components that `dying` still points to and the
    // loop above reads. An object listed several times is harmless: the later passes find nothing
    // to erase.
    for (Object* o : lostComponents_) {
        std::erase_if(o->components_, [](const auto& c) { return c->destroying_; });
    }
    // Comes last, since dropping an entry of objects_ deletes the object, and the steps above
    // still read the dying objects and their transforms.
    eraseSorted(
        objects_, dyingObjects, [](const Object& o) { return o.serial(); },
        [](const Object& o) { return o.destroyed(); }, positions_);
}

void Runtime::retireSubtree(Object& object, std::vector<Component*>& dying,
                            std::vector<Object*>& dyingObjects) {
    // Depth-first, parents before children.
    std::vector<Object*>& subtree = subtree_;
    subtree.assign(1, &object);
    // The vector grows while it is walked, so objects come level by level: A with children B and
    // C, and D under B, gives A, B, C, D. The walk ends before any hook runs, so a hook that
    // changes the hierarchy cannot upset it.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children()) {
            subtree.push_back(&child->object());
        }
    }
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        Object* o = subtree[i];
        // Already retired, for example when a child was queued ahead of its parent.
        if (o->destroyed()) continue;
        for (auto& c : o->components_) retire(*c, dying);
        o->markDestroyed();
        dyingObjects.push_back(o);
    }
}

// Each frame list is in creation order, so the dying are found by binary search: the entries
// kept are never touched, which matters with thousands of them in cold memory.
void Runtime::unlistDying(const std::vector<Component*>& dying) {
    auto order = [](const Component& c) { return c.order_; };
    auto unlist = [&](auto& list, auto listed) {
        goneFromList_.clear();
        for (Component* c : dying) {
            if (listed(*c)) goneFromList_.push_back(c);
        }
        eraseSorted(
            list, goneFromList_, order, [](const Component& c) { return c.destroying_; },
            positions_);
    };
    // Components without the hook are passed along as well; eraseSorted simply does not find them.
    auto any = [](const Component&) { return true; };
    unlist(updaters_, any);
    unlist(lateUpdaters_, any);
    unlist(pendingStart_, [](const Component& c) { return !c.started_; });
}

Object* Runtime::find(std::string_view nameOrPath) const {
    Object* found = findIncludingInactive(nameOrPath);
    // Only the first match is looked at, so the result is null when that one is inactive.
    return found && found->activeInHierarchy() ? found : nullptr;
}

Object* Runtime::findIncludingInactive(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // Without a slash, objects at any depth are compared and the earliest created match wins.
        for (const auto& object : objects_) {
            if (!object->destroyed() && object->name() == nameOrPath) return object.get();
        }
        return nullptr;
    }
    // For "UI/Panel/Title" the root must be named "UI", and its transform is asked for
    // "Panel/Title". If that fails, the next root of the same name is tried.
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Object* root : roots()) {
        if (root->name() != rootName) continue;
        if (Transform* t = root->transform().find(nameOrPath.substr(slash + 1))) {
            return &t->object();
        }
    }
    return nullptr;
}

Object* Runtime::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->destroyed() && object->tag() == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<Object*> Runtime::findObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->destroyed() && object->tag() == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::vector<Object*> Runtime::roots() const {
    // The result is a snapshot, so callers can destroy roots or run hooks while looping over it.
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (!object->transform().parent() && !object->destroyed()) found.push_back(object.get());
    }
    return found;
}

std::optional<int> Runtime::resolveScene(std::string_view name) {
    auto index = scenes_.indexOf(name);
    if (!index) log_.error("Scene '" + std::string(name) + "' is not in the build");
    return index;
}

void Runtime::loadScene(std::string_view name) {
    // An unknown name leaves an earlier request in place, while a valid one replaces it: the last
    // request of a frame wins.
    if (auto index = resolveScene(name)) requestedScene_ = *index;
}

void Runtime::loadScene(int index) {
    if (!scenes_.nameAt(index)) {
        log_.error("Scene index " + std::to_string(index) + " is not in the build");
        return;
    }
    requestedScene_ = index;
}

std::shared_ptr<const SceneLoad> Runtime::loadSceneAsync(std::string_view name) {
    auto index = resolveScene(name);
    // An unknown name goes on as -1, so the caller still receives a SceneLoad rather than null.
    // This relies on nameAt finding nothing at -1.
    return loadSceneAsync(index ? *index : -1);
}

std::shared_ptr<const SceneLoad> Runtime::loadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneIndex = index;
    if (!scenes_.nameAt(index)) {
        log_.error("Scene index " + std::to_string(index) + " is not in the build");
        return load;  // never completes, as a failed load would not
    }
    // The runtime and the caller share the object: advanceLoads updates it, and the caller can
    // only read it.
    loads_.push_back(load);
    return load;
}

void Runtime::advanceLoads() {
    if (loads_.empty()) return;
    // Loads are handled one at a time in the order requested; those behind the front make no
    // progress until it is done.
    SceneLoad& load = *loads_.front();
    if (load.progress < kLoadReadyProgress) {
        load.progress = std::min(kLoadReadyProgress, load.progress + kLoadProgressPerFrame);
        return;
    }
    auto finished = loads_.front();
    // Taken off the queue before the scene is built, because a builder or hook may append further
    // loads. `finished` keeps this one alive meanwhile.
    loads_.erase(loads_.begin());
    performSceneLoad(finished->sceneIndex);
    finished->progress = 1;
    // Set only after the swap, so awake hooks of the new scene still see the load as unfinished.
    finished->isDone = true;
}

void Runtime::loadSceneNow(int index) {
    assert(!inFrame_ && "loadSceneNow is for use between frames; use loadScene in hooks");
    performSceneLoad(index);
}

void Runtime::performSceneLoad(int index) {
    const SceneBuilder* builder = scenes_.builder(index);
    // Checked before anything is destroyed, so a bad index leaves the current scene as it was.
    if (!builder) {
        log_.error("Scene index " + std::to_string(index) + " is not in the build");
        return;
    }
    for (Object* root : roots()) {
        // Only roots are asked: a child shares the fate of its root, whatever its own setting.
        if (!root->survivesSceneLoads()) destroy(*root);
    }
    // The old scene is removed before the new one is built, and its onDestroy hooks still see the
    // old scene name and index.
    removeDestroyed();
    currentSceneIndex_ = index;
    currentSceneName_ = *scenes_.nameAt(index);
    time_.sceneLoadTime = time_.time;
    {
        // The block ends before the systems are told, so the new scene's awake and onEnable hooks
        // have run by then. If the builder throws, what it had made so far stays and is woken too.
        Construction building(*this);
        try {
            (*builder)(*this);
        } catch (const std::exception& error) {
            log_.error("Scene '" + currentSceneName_ + "' failed to build: " + error.what());
        }
    }
    for (auto& system : systems_) system->sceneLoaded();
}

template <class F>
void Runtime::forEachLiveComponent(F&& f) {
    // Indexes and fresh size checks are used because a hook may add objects or components and so
    // move the vectors. Such additions are visited as well if they are already awake.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& object = *objects_[i];
        if (object.destroyed() || !object.activeInHierarchy()) continue;
        for (std::size_t j = 0; j < object.components_.size(); ++j) {
            Component& c = *object.components_[j];
            if (c.awoken_ && !c.destroying_) f(c);
        }
    }
}

void Runtime::quit() {
    if (quitRequested_) return;
    // Set first, so a hook that calls quit again returns at once. step does not look at this flag;
    // whoever drives the loop has to ask quitRequested.
    quitRequested_ = true;
    forEachLiveComponent(
        [&](Component& c) { guarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); }); });
}

void Runtime::pauseApplication(bool paused) {
    // Repeated calls with the same value run the hooks again, and time is left alone.
    forEachLiveComponent([&](Component& c) {
        guarded(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
    });
}

void Runtime::setTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stand still but not run backwards.
    time_.timeScale = std::max(scale, 0.0f);
}

}  // namespace engine
