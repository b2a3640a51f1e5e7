#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavAgentMotion.h"

namespace engine {

class NavCrowd;
class NavigationWorld;

// Walks its object over the navigation mesh. While enabled it is an agent of the
// NavigationWorld's crowd: every frame (before the update hooks) the crowd moves it towards
// its destination, and the object is put where the agent is and, with updateRotation, turned
// towards where it is going at angularSpeed. Moving the object by other means puts the agent
// there too. Disabling it stops it and drops its path; enabling it again places it where its
// object is.
class NavMeshAgent : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    // Plans the path to the mesh point nearest `target` at once, so hasPath, the path and
    // remainingDistance answer for it straight away. An unreachable target gets the path to the
    // nearest reachable point. False (and the old path kept) when no mesh is near the target or
    // the agent is not on the mesh.
    bool setDestination(Vec3 target);
    // Where the path leads: the mesh point nearest the target; the agent's position without one.
    Vec3 destination() const;
    void resetPath();
    bool hasPath() const;
    // A path that became invalid (the mesh was rebuilt under it) is being planned again.
    bool pathPending() const;
    // Metres along the path to its end; 0 without a path.
    float remainingDistance() const;
    // The agent's position followed by the corners of its path; empty without a path.
    std::vector<Vec3> pathCorners() const;
    // Moves the agent to the mesh point nearest `position` and drops its path. False (and
    // nothing changed) when no mesh is near it or the agent is disabled.
    bool warp(Vec3 position);
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    // A stopped agent keeps its path and slows to a halt; resume() walks on along it.
    bool isStopped() const { return isStopped_; }
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }

    // Top speed, metres per second (default 3.5).
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // Metres per second squared (default 8).
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    // Degrees per second the object turns (default 120).
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    // The agent halts once its remaining distance is no more than this (default 0).
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
    // Whether the agent turns its object (default true).
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool update) { updateRotation_ = update; }
    // Size for steering around other agents, metres (defaults 0.5 and 2).
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    // Metres per second; zero off the mesh.
    Vec3 velocity() const;

    // Used by NavigationWorld.
    void enterCrowd(Vec3 position);
    void leaveCrowd();
    void prepareStep();
    void followCrowd(float deltaTime);

private:
    NavCrowd& crowd() const;
    void setStopped(bool stopped);
    float allowedSpeed() const;
    NavAgentMotion motion() const;
    void pushMotion();
    void placeObject(Vec3 agentPosition);
    void turnTowards(Vec3 velocity, float deltaTime);

    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    std::optional<Vec3> target_;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool isStopped_ = false;
    bool updateRotation_ = true;
    NavAgentMotion pushed_;
    Vec3 agentPlacedAt_;   // the agent position the object was last put at
    Vec3 objectPlacedAt_;  // where that put the object, as its transform reads back
};

}  // namespace engine
