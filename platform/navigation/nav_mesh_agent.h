#pragma once
#include <cstdint>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_mesh_hit.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/object/component.h"

namespace platform {

class NavMeshWorld;

// How carefully an agent steers around other agents and non-carving obstacles.
enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

// Moves its object over its scene's navigation mesh as an agent of the Detour crowd: it
// plans a path to its destination, steers along it around other agents, accelerates up to
// `speed`, turns at `angularSpeed` and stops at its destination.
//
// The agent joins the crowd when it is enabled (placed on the mesh under its object's
// position less `baseOffset`, on first need) and leaves it when disabled, losing its path.
// Each frame, after Update, the crowd moves the agent; with `updatePosition` its object is
// put at the agent's position plus `baseOffset` up, and moving the object moves the agent
// to it (sliding over the mesh, or jumping there for a move of more than 2 m onto the
// mesh). With `updateRotation` the object turns towards its velocity.
//
// Arrival: with `autoBraking` the agent brakes at its acceleration so as to stop
// `stoppingDistance` before the end of its path, and holds there keeping the path; within
// 5 cm of the end the path is done (hasPath false). Without `autoBraking` the agent keeps
// its speed to that point and overshoots by what it takes to stop.
//
// Properties whose change reaches the crowd have a getter and a setter; the plain fields
// are read every frame.
class NavMeshAgent : public Behaviour {
    COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other) = default;   // settings only: the run-time state is not copied
    ~NavMeshAgent() override;

    // steering settings
    float speed() const { return speed_; }
    void set_speed(float value);
    float acceleration() const { return acceleration_; }
    void set_acceleration(float value);
    float radius() const { return radius_; }
    void set_radius(float value);
    float height() const { return height_; }
    void set_height(float value);
    int areaMask() const { return areaMask_; }
    void set_areaMask(int mask);   // a path being followed is planned again
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void set_obstacleAvoidanceType(ObstacleAvoidanceType type);

    float angularSpeed = 120.0f;      // degrees per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float baseOffset = 0.0f;          // the object's pivot above the agent's feet
    bool updatePosition = true;
    bool updateRotation = true;

    // destination and path
    // Where the agent is heading (the nearest mesh point to the requested target); the
    // agent's own position when it has no destination; infinity when it is off the mesh.
    Vector3 destination() const;
    void set_destination(const Vector3& target) { SetDestination(target); }
    // Plans a path to the nearest mesh point to `target`; false (logging an error when the
    // agent is not on a mesh) when it cannot.
    bool SetDestination(const Vector3& target);
    // Follows a path planned on this agent's mesh; false for an invalid or stale path.
    bool SetPath(const NavMeshPath& path);
    // Plans a path from the agent to `target` with the agent's area mask, without following
    // it; true for a complete or partial path.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    // The path being followed (corners from the agent's position).
    NavMeshPath path() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    // Distance along the path to its end; 0 without a path, infinity while it is pending or
    // the agent is off the mesh.
    float remainingDistance() const;
    void ResetPath();
    bool isStopped() const { return isStopped_; }
    void set_isStopped(bool stopped);   // brakes and holds (keeping the path) while true
    void Stop() { set_isStopped(true); }
    void Resume() { set_isStopped(false); }

    // Walks the path from the agent up to `maxDistance`: true when it stops earlier, on
    // entering an area outside `areaMask` (hit.mask is that area). hit.position is where
    // the walk ended.
    bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const;
    // A straight walk over the mesh to `target`; true when an edge stops it.
    bool Raycast(const Vector3& target, NavMeshHit& hit) const;
    // The nearest mesh edge to the agent.
    bool FindClosestEdge(NavMeshHit& hit) const;

    // motion
    Vector3 velocity() const;
    void set_velocity(const Vector3& v);   // overrides the velocity for this frame
    // The velocity the agent steers for, around neighbours.
    Vector3 desiredVelocity() const;
    // The next corner of the path (the agent's position without one).
    Vector3 steeringTarget() const;
    // The agent's position on the mesh (apart from its object's when updatePosition is off).
    Vector3 nextPosition() const;
    void set_nextPosition(const Vector3& position);   // moves it over the mesh towards `position`
    void Move(const Vector3& offset);                 // moves it over the mesh by `offset`
    // Puts the agent at the mesh point nearest `position`, dropping its path.
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    friend class NavigationModule;

    // Run-time state; a copy of the component starts without any.
    struct Runtime {
        NavMeshWorld* world = nullptr;
        int crowdIndex = -1;
        bool placementFailed = false;    // tried and found no mesh (until the object or mesh changes)
        uint32_t placementStamp = 0;
        int placementShape = 0;
        bool hasDestination = false;
        Vector3 destination;
        bool arrived = false;
        float speedLimit = 3.4e38f;      // braking for the end of the path
        bool steeringToEnd = false;      // on the last leg, steered by velocity
        Vector3 endPoint;
        Vector3 endDirection;
        NavMeshPathStatus lastStatus = NavMeshPathStatus::PathComplete;
        uint32_t writtenStamp = 0;
        bool stampValid = false;
        bool lastUpdatePosition = true;
        bool hasSavedPosition = false;   // position kept while the crowd is rebuilt
        Vector3 savedPosition;
        bool savedHadTarget = false;
        bool partialHint = false;        // following a partial path given by SetPath
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = default;
    };

    // world side
    bool EnsureWorld() const;
    bool EnsurePlaced() const;
    bool Place(const Vector3& feet) const;
    void Unplace() const;
    void Rejoin() const;
    void SaveForRebuild();
    void RestoreAfterRebuild();
    void PreStep(float dt);
    void PostStep(float dt);
    float BrakingSpeed(float room) const;
    void Arrive() const;
    void SteerToEnd() const;
    void MoveAgentTo(const Vector3& feet, bool slideOnly) const;
    void WriteTransform() const;
    void PushParams() const;
    bool RequestTarget(const Vector3& target) const;
    void ClearPathState() const;
    bool Following() const;
    bool Pending() const;
    NavMeshPathStatus CurrentStatus() const;
    int FilterSlot() const;
    Vector3 FeetOfTransform() const;
    Vector3 AgentPosition() const;
    float CornerDistanceToEnd(bool& endKnown) const;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int areaMask_ = -1;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    bool isStopped_ = false;
    mutable Runtime rt_;
};

} // namespace platform
