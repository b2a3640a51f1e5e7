#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavAgentMotion.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavHit.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class NavCrowd;
class NavMeshAgent;
class Runtime;

// The runtime's navigation: runtime.system<NavigationWorld>(). Builds one navigation mesh
// from the active NavGeometry of the scene when the scene has loaded (or on rebuild()), and
// each frame moves the enabled NavMeshAgents on it with DetourCrowd and puts their objects
// where their agents are. Without walkable geometry there is no mesh: agents stand still and
// every query misses.
class NavigationWorld : public FrameSystem {
public:
    // An area mask with every area; mask bit i selects area i (the walkable ground is area 0).
    static constexpr int kAllAreas = -1;

    explicit NavigationWorld(Runtime& runtime);
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;
    ~NavigationWorld() override;

    void advance(float deltaTime) override;
    void sceneLoaded() override { rebuild(); }

    // Used by the next build.
    const NavBuildSettings& buildSettings() const { return settings_; }
    void setBuildSettings(const NavBuildSettings& settings) { settings_ = settings; }
    // Replaces the mesh with one built from the active NavGeometry now in the runtime. Agents
    // re-enter it where their objects are and keep their destinations. A mesh built before from
    // the same geometry and settings is taken from the cache instead of built again.
    void rebuild();
    NavMeshCache& cache() { return cache_; }
    bool hasMesh() const { return mesh_ != nullptr; }

    // The walkable point nearest `point` within `maxDistance` metres on the areas of
    // `areaMask`; a miss when there is none.
    NavHit samplePosition(Vec3 point, float maxDistance, int areaMask = kAllAreas) const;

    // The Detour objects, for tools and benchmarks; null without a mesh.
    dtNavMesh* detourMesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }

    // Used by NavMeshAgent from its enable and disable hooks.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    // A crowd index for a new agent at the mesh point nearest `position`, growing the crowd
    // when it is full; -1 without a mesh or when no mesh is near.
    int admit(Vec3 position, const NavAgentMotion& motion);

private:
    void dropMesh();
    void makeCrowd(int capacity);
    void growCrowd();
    void admitAll();

    Runtime& runtime_;
    NavBuildSettings settings_;
    NavMeshCache cache_;
    NavMeshPtr mesh_;
    NavQueryPtr query_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;  // in the order they were enabled
};

}  // namespace engine
