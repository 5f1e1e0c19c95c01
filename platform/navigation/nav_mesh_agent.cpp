/*
 * Drives one agent of a Detour crowd and keeps it in step with its object. Calls that need the
 * mesh go through EnsurePlaced, which finds the world and joins the crowd on first need, so even a
 * getter can place the agent. Around each crowd step, PreStep passes in outside moves and
 * parameters, and PostStep reads the path, sets the braking limit, takes over the last leg and
 * writes the object. The state in rt_ links the two: change stamps tell the agent's own writes
 * from other people's, and the steeringToEnd and arrived flags stand in for a target the crowd no
 * longer holds.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/frame/time.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/navigation/navigation_module.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

namespace {

constexpr float kArriveDistance = 0.05f;   // the path is done this close to its end
// Shorter moves are ignored, so rounding between the object and the agent does not count as a
// move.
constexpr float kSmallMove = 1e-4f;
constexpr float kSlideLimit = 2.0f;        // farther moves of the object teleport the agent
constexpr float kCreepSpeed = 0.1f;        // the slowest braking speed short of the stop
constexpr int kCorridorCapacity = 256;     // polygons the crowd's corridors hold
// Search extents for snapping a destination to the mesh. They are fixed, unlike those in Place,
// which grow with the agent's radius and height.
const Vector3 kDestinationExtents(4.0f, 8.0f, 4.0f);

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* f) { return Vector3(f[0], f[1], f[2]); }

// Keeps the old setting when the new one is NaN, infinite or negative: with a speed of 3.5,
// set_speed(-1) leaves 3.5. Zero is accepted.
float ValidOr(float value, float fallback) { return std::isfinite(value) && value >= 0.0f ? value : fallback; }

// These states cover a first plan and a replan alike; Following and Pending tell them apart by
// targetReplan.
bool IsPendingState(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavMeshAgent::~NavMeshAgent() {
    // The world refers to the agent by reference, so the agent has to leave before it dies. After
    // OnDisable the world pointer is null and nothing is left to do.
    if (rt_.world) rt_.world->RemoveAgent(*this);
}

// ---------------------------------------------------------------- joining the crowd

int NavMeshAgent::FilterSlot() const { return rt_.world ? rt_.world->CrowdFilter(areaMask_) : 0; }

// The crowd works with the feet, the transform with the pivot: an object at y = 3 with a
// baseOffset of 0.5 has its feet at y = 2.5.
Vector3 NavMeshAgent::FeetOfTransform() const { return transform()->position() - Vector3::up * baseOffset; }

// Needs a placed agent: neither the world nor the crowd index is checked here, so callers test
// them first.
Vector3 NavMeshAgent::AgentPosition() const {
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    return FromFloats(ag->npos);
}

// True once the agent belongs to a world whose mesh is built and has a crowd. It relies on
// AddAgent to set rt_.world, which is used straight afterwards. A disabled agent does not join.
bool NavMeshAgent::EnsureWorld() const {
    if (!rt_.world) {
        if (!isActiveAndEnabled()) return false;
        NavMeshWorld* world = NavMeshWorld::For(gameObject());
        if (!world) return false;
        world->AddAgent(*const_cast<NavMeshAgent*>(this));
    }
    return rt_.world->EnsureBuilt() && rt_.world->crowd();
}

// The gate for the public calls. An agent already in the crowd passes at once; otherwise this
// tries to place it under its object.
bool NavMeshAgent::EnsurePlaced() const {
    if (!EnsureWorld()) return false;
    if (rt_.crowdIndex >= 0) return true;
    // Not found on the mesh before: try again once the object or the mesh has changed.
    if (rt_.placementFailed && transform()->changeStamp() == rt_.placementStamp &&
        rt_.world->shapeSerial() == rt_.placementShape)
        return false;
    // Getters may run many times a frame, so the stamps above spare a repeated mesh search whose
    // outcome could not have changed.
    return Place(FeetOfTransform());
}

// Joins the crowd at the mesh point nearest `feet`. The agent must not be in the crowd already,
// since the old index would be overwritten and its crowd agent left behind; callers that move an
// agent call Unplace first.
bool NavMeshAgent::Place(const Vector3& feet) const {
    NavMeshWorld* world = rt_.world;
    // A radius of 0.5 and a height of 2 search with extents 1, 2, 1. The floor of 1 lets tiny
    // agents find the mesh too.
    const float across = std::max(2.0f * radius_, 1.0f);
    const Vector3 extents(across, std::max(height_, 1.0f), across);
    Vector3 nearest;
    if (!Finite(feet) || !world->NearestPoly(feet, extents, FilterSlot(), nearest)) {
        // Warns on the first failure of a run; the flag is cleared by the next successful
        // placement.
        if (!rt_.placementFailed)
            Debug::LogWarning("Failed to create agent because it is not close enough to the NavMesh");
        rt_.placementFailed = true;
        rt_.placementStamp = transform()->changeStamp();
        rt_.placementShape = world->shapeSerial();
        return false;
    }
    float p[3];
    ToFloats(nearest, p);
    dtCrowdAgentParams params{};
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = acceleration_;
    params.maxSpeed = speed_;
    params.collisionQueryRange = std::max(radius_ * 12.0f, 1.0f);
    params.pathOptimizationRange = std::max(radius_ * 30.0f, 1.0f);
    params.queryFilterType = static_cast<unsigned char>(FilterSlot());
    const int index = world->AddCrowdAgent(p, params);
    // A refusal by the crowd does not set placementFailed, so the next call tries again without
    // waiting for a change.
    if (index < 0) return false;
    rt_.crowdIndex = index;
    rt_.placementFailed = false;
    // The parameters above are just enough to join. This adds the update flags, the avoidance type
    // and the stopped state.
    PushParams();
    // The object is put on the mesh at the end of the frame; until then it is in sync.
    rt_.writtenStamp = transform()->changeStamp();
    rt_.stampValid = true;
    return true;
}

// Gives up just the crowd slot. The destination and flags stay in rt_, which lets callers request
// the same target again after a new Place.
void NavMeshAgent::Unplace() const {
    if (rt_.world && rt_.crowdIndex >= 0) rt_.world->RemoveCrowdAgent(rt_.crowdIndex);
    rt_.crowdIndex = -1;
}

// Leaves and joins the crowd again where it is, heading for the same destination.
void NavMeshAgent::Rejoin() const {
    if (rt_.crowdIndex < 0) return;
    const Vector3 at = AgentPosition();
    // Read before Unplace, because Following and Pending need the crowd index. An agent that has
    // arrived does not resume, though it keeps its destination.
    const bool resume = Following() || Pending() || rt_.steeringToEnd;
    Unplace();
    if (Place(at) && resume) RequestTarget(rt_.destination);
}

// Notes the position and whether a journey was under way, then leaves the crowd. Without a crowd
// to ask there is no position to keep, so just the stale index is dropped.
void NavMeshAgent::SaveForRebuild() {
    if (rt_.crowdIndex < 0 || !rt_.world->crowd()) {
        rt_.crowdIndex = -1;
        return;
    }
    rt_.savedPosition = AgentPosition();
    rt_.hasSavedPosition = true;
    // An arrived agent must not set off again after the rebuild.
    rt_.savedHadTarget = rt_.hasDestination && !rt_.arrived;
    Unplace();
}

// Second half of SaveForRebuild. An agent that was not saved is left for EnsurePlaced to place
// when needed. The braking state is cleared first because it described a path on the old mesh.
void NavMeshAgent::RestoreAfterRebuild() {
    if (!rt_.hasSavedPosition) return;
    rt_.hasSavedPosition = false;
    rt_.steeringToEnd = false;
    rt_.speedLimit = Mathf::Infinity;
    // The destination is snapped again to the new mesh. If none is near it, the agent stays where
    // it is without a path.
    if (Place(rt_.savedPosition) && rt_.savedHadTarget) RequestTarget(rt_.destination);
}

// Copies the settings into the crowd agent, starting from its current parameters so that fields
// not set here keep their values. Does nothing off the crowd; Place calls it again on joining.
void NavMeshAgent::PushParams() const {
    if (rt_.crowdIndex < 0) return;
    dtCrowd* crowd = rt_.world->crowd();
    dtCrowdAgentParams params = crowd->getAgent(rt_.crowdIndex)->params;
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = acceleration_;
    // Stopping is a top speed of zero, so the crowd brakes the agent while its path stays.
    // Otherwise the braking limit from PostStep caps the speed.
    params.maxSpeed = isStopped_ ? 0.0f : std::min(speed_, rt_.speedLimit);
    // With a radius of 0.5 the agent looks 6 m around for neighbours and 15 m ahead for shortcuts
    // in its corridor.
    params.collisionQueryRange = std::max(radius_ * 12.0f, 1.0f);
    params.pathOptimizationRange = std::max(radius_ * 30.0f, 1.0f);
    // No separation force: it would keep agents with nearby destinations from settling.
    params.separationWeight = 0.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance_ != ObstacleAvoidanceType::NoObstacleAvoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The crowd counts its avoidance presets from 0: low quality (1) becomes 0 and high quality
    // (4) becomes 3. NoObstacleAvoidance would give -1 and is clamped to 0, which has no effect as
    // its flag is not set.
    params.obstacleAvoidanceType =
        static_cast<unsigned char>(std::clamp(static_cast<int>(avoidance_) - 1, 0, 3));
    params.queryFilterType = static_cast<unsigned char>(FilterSlot());
    crowd->updateAgentParameters(rt_.crowdIndex, &params);
}

// ---------------------------------------------------------------- path state

void NavMeshAgent::ClearPathState() const {
    // The value of rt_.destination is left alone, since callers may pass that very field to
    // RequestTarget. lastStatus also stays, for the time until a new path is ready.
    rt_.hasDestination = false;
    rt_.arrived = false;
    rt_.speedLimit = Mathf::Infinity;
    rt_.steeringToEnd = false;
    rt_.partialHint = false;
}

// Snaps the target to the mesh and asks the crowd to plan. State is cleared only after the crowd
// accepts, so a failed request leaves the present path in place.
bool NavMeshAgent::RequestTarget(const Vector3& target) const {
    if (rt_.crowdIndex < 0 || !Finite(target)) return false;
    Vector3 nearest;
    const uint32_t ref = rt_.world->NearestPoly(target, kDestinationExtents, FilterSlot(), nearest);
    if (!ref) return false;
    float p[3];
    ToFloats(nearest, p);
    if (!rt_.world->crowd()->requestMoveTarget(rt_.crowdIndex, ref, p)) return false;
    ClearPathState();
    rt_.hasDestination = true;
    rt_.destination = nearest;
    // Lifts the braking limit of the previous path, which would otherwise hold the agent back at
    // the start of the new one.
    PushParams();
    return true;
}

// Following a computed path (also while the crowd plans it again).
bool NavMeshAgent::Following() const {
    if (rt_.crowdIndex < 0 || rt_.arrived) return false;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID || (IsPendingState(ag->targetState) && ag->targetReplan);
}

// Waiting for a first path to a new destination.
bool NavMeshAgent::Pending() const {
    if (rt_.crowdIndex < 0 || rt_.arrived) return false;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    return IsPendingState(ag->targetState) && !ag->targetReplan;
}

NavMeshPathStatus NavMeshAgent::CurrentStatus() const {
    if (rt_.crowdIndex < 0) return NavMeshPathStatus::PathInvalid;
    // On the last leg and after arrival the crowd holds no path target to judge by, so the status
    // saved by PostStep is given.
    if (rt_.arrived || rt_.steeringToEnd) return rt_.lastStatus;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    if (Following()) {
        // A full path ends in the target's polygon; a corridor ending elsewhere stops short.
        // SetPath makes the two equal even for a partial path, hence the hint.
        const bool partial = rt_.partialHint || ag->corridor.getLastPoly() != ag->targetRef;
        return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    }
    // While a first path is pending this is still the status of the previous one.
    return rt_.lastStatus;
}

// Adds up the legs from the agent through the crowd's next corners: corners 3 m away and then 4 m
// further give 7. The crowd lists just the next few corners, so for a distant end `endKnown` is
// false and the distance infinite.
float NavMeshAgent::CornerDistanceToEnd(bool& endKnown) const {
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    endKnown = true;
    // The crowd drops corners closer than a centimetre, the end included.
    if (ag->ncorners == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        endKnown = false;
        return Mathf::Infinity;
    }
    float distance = dtVdist(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i) distance += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return distance;
}

// ---------------------------------------------------------------- the frame

void NavMeshAgent::MoveAgentTo(const Vector3& feet, bool slideOnly) const {
    if (rt_.crowdIndex < 0 || !Finite(feet)) return;
    dtCrowdAgent* ag = rt_.world->crowd()->getEditableAgent(rt_.crowdIndex);
    const float distance = Vector3::Distance(feet, FromFloats(ag->npos));
    if (distance < kSmallMove) return;
    if (slideOnly || distance <= kSlideLimit) {
        float p[3];
        ToFloats(feet, p);
        // Moving the corridor along with the agent keeps the path attached to it. The result may
        // stop at a mesh edge short of `feet`, so the position is read back from the corridor.
        ag->corridor.movePosition(p, rt_.world->query(), rt_.world->FilterOf(ag->params.queryFilterType));
        dtVcopy(ag->npos, ag->corridor.getPos());
        return;
    }
    // Too far to slide: leave and join again there, still heading for the destination;
    // slide as far as the mesh goes when there is no mesh there.
    Vector3 nearest;
    const float across = std::max(2.0f * radius_, 1.0f);
    if (!rt_.world->NearestPoly(feet, Vector3(across, std::max(height_, 1.0f), across), FilterSlot(), nearest)) {
        // Ends after one level, as slideOnly takes the branch above.
        MoveAgentTo(feet, true);
        return;
    }
    const bool resume = Following() || Pending() || rt_.steeringToEnd;
    Unplace();
    if (Place(feet) && resume) RequestTarget(rt_.destination);
}

void NavMeshAgent::WriteTransform() const {
    Transform* t = transform();
    const Vector3 target = AgentPosition() + Vector3::up * baseOffset;
    // Skipping a tiny difference avoids marking a resting object as changed.
    if (Vector3::Distance(t->position(), target) > 1e-5f) t->set_position(target);
}

// The fastest speed from which the agent still stops within `room` at its acceleration,
// and a creep short of the stop so that it gets there rather than ever closer.
float NavMeshAgent::BrakingSpeed(float room) const {
    if (room <= 0.0f) return 0.0f;
    if (acceleration_ <= 0.0f) return Mathf::Infinity;
    // From v² = 2ad: at an acceleration of 8 with 0.25 m left, the speed is sqrt(4) = 2. With
    // 0.0001 m left the root is 0.04, so the creep speed of 0.1 applies.
    return std::max(std::sqrt(2.0f * acceleration_ * room), kCreepSpeed);
}

// Marks the path as done. Callers first take the crowd's target away or set its velocity request
// to zero, or it would go on steering. hasDestination stays set, so destination() still gives the
// end.
void NavMeshAgent::Arrive() const {
    rt_.arrived = true;
    rt_.steeringToEnd = false;
    rt_.speedLimit = Mathf::Infinity;
    if (!autoBraking) return;   // it coasts to a stop at its acceleration
    // Braked down to a crawl: it stops here rather than a few centimetres on.
    dtCrowdAgent* ag = rt_.world->crowd()->getEditableAgent(rt_.crowdIndex);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
}

// The last leg, steered by velocity straight at the end of the path.
void NavMeshAgent::SteerToEnd() const {
    dtCrowd* crowd = rt_.world->crowd();
    const Vector3 at = AgentPosition();
    Vector3 to = rt_.endPoint - at;
    // Distance and direction are taken on the plane, so a height difference between agent and end
    // cannot keep it from arriving.
    to.y = 0.0f;
    const float distance = to.magnitude();
    // With a radius of 0.5 this is 4 m.
    if (distance > 4.0f * radius_ + 2.0f) {
        RequestTarget(rt_.destination);   // pushed far off: plan again
        return;
    }
    // A braking agent slows towards stoppingDistance and holds there with its path, so it arrives
    // only at the end itself. One that does not brake is done on reaching stoppingDistance.
    const float stopAt = autoBraking ? kArriveDistance : std::max(stoppingDistance, kArriveDistance);
    // The dot product catches an agent that stepped past the end between two frames. A zero
    // endDirection, set when the leg began on top of the end, also arrives here.
    if (distance <= stopAt || Vector3::Dot(to, rt_.endDirection) <= 0.0f) {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        crowd->requestMoveVelocity(rt_.crowdIndex, zero);
        Arrive();
        return;
    }
    float speed = isStopped_ ? 0.0f : speed_;
    if (autoBraking) speed = std::min(speed, BrakingSpeed(distance - stoppingDistance));
    float v[3];
    ToFloats(to / distance * speed, v);
    crowd->requestMoveVelocity(rt_.crowdIndex, v);
}

void NavMeshAgent::PreStep(float) {
    if (!EnsurePlaced()) return;
    Transform* t = transform();
    // Someone else moved the object: the agent follows it over the mesh.
    if (updatePosition && rt_.lastUpdatePosition && rt_.stampValid && t->changeStamp() != rt_.writtenStamp) {
        MoveAgentTo(FeetOfTransform(), false);
        rt_.writtenStamp = t->changeStamp();
    }
    rt_.lastUpdatePosition = updatePosition;
    // The move may have taken the agent out of the crowd without a place to rejoin.
    if (rt_.crowdIndex < 0) return;

    dtCrowd* crowd = rt_.world->crowd();
    // Its polygon was carved away under it: back onto the nearest mesh.
    if (crowd->getAgent(rt_.crowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) {
        Rejoin();
        if (rt_.crowdIndex < 0) return;
    }

    if (rt_.steeringToEnd) SteerToEnd();
    // Comes last so that this step uses the limit found by the previous PostStep, or its removal
    // by SteerToEnd.
    PushParams();
}

void NavMeshAgent::PostStep(float dt) {
    if (rt_.crowdIndex < 0) return;
    dtCrowd* crowd = rt_.world->crowd();
    const dtCrowdAgent* ag = crowd->getAgent(rt_.crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;

    if (Following() && !rt_.steeringToEnd) {
        // Saved while the crowd still holds the target; the takeover or arrival below removes what
        // it is derived from.
        rt_.lastStatus = CurrentStatus();
        bool endKnown = false;
        const float distance = CornerDistanceToEnd(endKnown);
        if (!endKnown) {
            rt_.speedLimit = Mathf::Infinity;
        } else if (distance <= kArriveDistance) {
            crowd->resetMoveTarget(rt_.crowdIndex);
            Arrive();
        } else {
            rt_.speedLimit = autoBraking ? BrakingSpeed(distance - stoppingDistance) : Mathf::Infinity;
            // The last straight leg, where the crowd would start slowing down on its own:
            // the agent steers the rest of the way by velocity, braking (or not) itself.
            const float takeOver = 2.0f * radius_ + speed_ * dt + (autoBraking ? 0.0f : stoppingDistance);
            if (ag->ncorners == 1 && distance <= takeOver) {
                const Vector3 end = FromFloats(ag->cornerVerts);
                Vector3 direction = end - FromFloats(ag->npos);
                direction.y = 0.0f;
                rt_.steeringToEnd = true;
                rt_.endPoint = end;
                rt_.endDirection = direction.magnitude() > 1e-4f ? direction.normalized() : Vector3::zero;
                // Called at once so that the velocity request replaces the path target before the
                // next step.
                SteerToEnd();
            }
        }
    }

    Transform* t = transform();
    if (updatePosition) WriteTransform();
    if (updateRotation) {
        const dtCrowdAgent* now = crowd->getAgent(rt_.crowdIndex);
        const Vector3 flat(now->vel[0], 0.0f, now->vel[2]);
        // Below 0.01 m/s the direction is mostly noise, so the object keeps its facing.
        if (flat.sqrMagnitude() > 1e-4f) {
            const Quaternion facing = Quaternion::LookRotation(flat);
            // At 120 degrees per second and a dt of 0.02 this turns at most 2.4 degrees a frame.
            t->set_rotation(Quaternion::RotateTowards(t->rotation(), facing, angularSpeed * dt));
        }
    }
    // Taken after both writes, so PreStep does not mistake them for a move by someone else.
    rt_.writtenStamp = t->changeStamp();
    rt_.stampValid = true;
}

// ---------------------------------------------------------------- lifecycle

void NavMeshAgent::OnEnable() {
    // An object without a world yet is handed to the module instead. Placement on the mesh waits
    // for the first need.
    if (NavMeshWorld* world = NavMeshWorld::For(gameObject())) world->AddAgent(*this);
    else NavigationModule::Instance().AddOrphan(*this);
}

void NavMeshAgent::OnDisable() {
    if (rt_.world) rt_.world->RemoveAgent(*this);
    // Drops the path, stamps and world pointer together, so enabling again starts afresh.
    rt_ = Runtime();
}

// ---------------------------------------------------------------- settings

void NavMeshAgent::set_speed(float value) {
    speed_ = ValidOr(value, speed_);
    PushParams();
}

void NavMeshAgent::set_acceleration(float value) {
    acceleration_ = ValidOr(value, acceleration_);
    PushParams();
}

void NavMeshAgent::set_radius(float value) {
    radius_ = ValidOr(value, radius_);
    Rejoin();   // the crowd sizes its neighbour grid by the largest radius
}

void NavMeshAgent::set_height(float value) {
    // Unlike speed or radius, a height of zero is refused.
    if (std::isfinite(value) && value > 0.0f) height_ = value;
    PushParams();
}

void NavMeshAgent::set_areaMask(int mask) {
    // Setting the same mask again must not cause a replan.
    if (mask == areaMask_) return;
    areaMask_ = mask;
    if (rt_.crowdIndex < 0) return;
    PushParams();
    if (Following() || Pending()) RequestTarget(rt_.destination);
}

void NavMeshAgent::set_obstacleAvoidanceType(ObstacleAvoidanceType type) {
    avoidance_ = type;
    PushParams();
}

void NavMeshAgent::set_isStopped(bool stopped) {
    isStopped_ = stopped;
    PushParams();
}

// ---------------------------------------------------------------- destination and path

Vector3 NavMeshAgent::destination() const {
    if (rt_.hasDestination) return rt_.destination;
    if (EnsurePlaced()) return AgentPosition();
    return Vector3::positiveInfinity;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!EnsurePlaced()) {
        Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    return RequestTarget(target);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!EnsurePlaced()) {
        Debug::LogError("\"SetPath\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    // Polygon references mean something only on the mesh that issued them, so a path from an
    // earlier bake is refused. The empty checks protect front() and back() below.
    if (!rt_.world->PathIsCurrent(path) || path.status == NavMeshPathStatus::PathInvalid ||
        path.polygons().empty() || path.corners.empty())
        return false;
    const auto& polys = path.polygons();
    dtCrowdAgent* ag = rt_.world->crowd()->getEditableAgent(rt_.crowdIndex);
    // A path from elsewhere, or longer than the corridor holds: plan again to its end.
    if (polys.front() != ag->corridor.getFirstPoly() || polys.size() > static_cast<size_t>(kCorridorCapacity)) {
        if (!RequestTarget(path.corners.back())) return false;
        // Set after RequestTarget, which clears it.
        rt_.partialHint = path.status == NavMeshPathStatus::PathPartial;
        return true;
    }
    float end[3];
    ToFloats(path.corners.back(), end);
    // The corridor keeps the agent's present position, which is why the path has to begin in the
    // polygon it stands in.
    ag->corridor.setCorridor(end, polys.data(), static_cast<int>(polys.size()));
    // From here the fields are filled as if the crowd had planned the path itself: target valid,
    // no replan and no queued request. Following() is then true at once, without a pending phase.
    ag->targetRef = polys.back();
    dtVcopy(ag->targetPos, end);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = path.status == NavMeshPathStatus::PathPartial;
    ClearPathState();
    rt_.hasDestination = true;
    rt_.destination = path.corners.back();
    rt_.partialHint = ag->partial;
    PushParams();
    return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    if (!EnsurePlaced()) {
        path.ClearCorners();
        return false;
    }
    return rt_.world->CalculatePath(AgentPosition(), target, areaMask_, path);
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath result;
    if (!EnsurePlaced()) return result;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    std::vector<Vector3> corners;
    std::vector<uint32_t> polys;
    // Tested before Following(), which is false on the last leg because the crowd is then steered
    // by velocity. What remains is one straight line.
    if (rt_.steeringToEnd) {
        corners = {FromFloats(ag->npos), rt_.endPoint};
        polys.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
    } else if (Following()) {
        polys.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
        rt_.world->StraightPath(ag->npos, ag->corridor.getTarget(), polys.data(), static_cast<int>(polys.size()),
                                corners, nullptr, false);
    }
    rt_.world->FillPath(result, polys, corners, CurrentStatus());
    return result;
}

bool NavMeshAgent::pathPending() const { return EnsurePlaced() && Pending(); }

bool NavMeshAgent::hasPath() const { return EnsurePlaced() && (rt_.steeringToEnd || Following()); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!EnsurePlaced()) return NavMeshPathStatus::PathInvalid;
    return CurrentStatus();
}

float NavMeshAgent::remainingDistance() const {
    if (!EnsurePlaced()) return Mathf::Infinity;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    // The order matters: the last leg and a pending path both make Following() false, and would
    // otherwise read as 0.
    if (rt_.steeringToEnd) return Vector3::Distance(FromFloats(ag->npos), rt_.endPoint);
    if (Pending()) return Mathf::Infinity;
    if (!Following()) return 0.0f;
    std::vector<Vector3> corners;
    // Uses the whole corridor rather than the crowd's next few corners, so a distant end is
    // measured too.
    rt_.world->StraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                            corners, nullptr, false);
    float distance = 0.0f;
    Vector3 from = FromFloats(ag->npos);
    for (const Vector3& c : corners) {
        distance += Vector3::Distance(from, c);
        from = c;
    }
    return distance;
}

// Also works off the crowd, where it just clears the stored state. A destination is forgotten, so
// destination() gives the agent's own position again.
void NavMeshAgent::ResetPath() {
    if (rt_.crowdIndex >= 0) rt_.world->crowd()->resetMoveTarget(rt_.crowdIndex);
    ClearPathState();
    rt_.lastStatus = NavMeshPathStatus::PathComplete;
    PushParams();
}

bool NavMeshAgent::SamplePathPosition(int mask, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit();
    if (!EnsurePlaced() || std::isnan(maxDistance)) return false;
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    const Vector3 start = FromFloats(ag->npos);
    hit.position = start;
    hit.normal = Vector3::up;
    hit.mask = rt_.world->AreaMaskOf(ag->corridor.getFirstPoly());
    // Without a path the answer is about the spot the agent stands on.
    if (!(rt_.steeringToEnd || Following())) {
        hit.hit = (hit.mask & mask) == 0;
        return hit.hit;
    }
    std::vector<Vector3> corners;
    std::vector<uint32_t> legs;
    const float* end = rt_.steeringToEnd ? nullptr : ag->corridor.getTarget();
    float endPoint[3];
    if (!end) {
        ToFloats(rt_.endPoint, endPoint);
        end = endPoint;
    }
    rt_.world->StraightPath(ag->npos, end, ag->corridor.getPath(), ag->corridor.getPathCount(), corners, &legs, true);
    float travelled = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        // A corner without a polygon of its own, such as the end, takes that of the corner before
        // it, or the agent's polygon at the start.
        const uint32_t poly = legs[i] ? legs[i] : (i > 0 ? legs[i - 1] : ag->corridor.getFirstPoly());
        const int areaMask = rt_.world->AreaMaskOf(poly);
        hit.position = corners[i];
        hit.distance = travelled;
        hit.mask = areaMask;
        if ((areaMask & mask) == 0) {
            hit.hit = true;
            return true;
        }
        if (i + 1 == corners.size()) break;
        const float leg = Vector3::Distance(corners[i], corners[i + 1]);
        if (travelled + leg >= maxDistance) {
            // With legs of 3 m and 4 m and a maxDistance of 5, the second leg begins at 3, so t =
            // (5 - 3) / 4 = 0.5 and the walk ends halfway along it.
            const float t = leg > 0.0f ? (maxDistance - travelled) / leg : 0.0f;
            hit.position = Vector3::Lerp(corners[i], corners[i + 1], t);
            hit.distance = std::max(maxDistance, 0.0f);
            return false;
        }
        travelled += leg;
    }
    return false;
}

bool NavMeshAgent::Raycast(const Vector3& target, NavMeshHit& hit) const {
    if (!EnsurePlaced()) {
        hit = NavMeshHit();
        return false;
    }
    return rt_.world->Raycast(AgentPosition(), target, hit, areaMask_);
}

bool NavMeshAgent::FindClosestEdge(NavMeshHit& hit) const {
    if (!EnsurePlaced()) {
        hit = NavMeshHit();
        return false;
    }
    return rt_.world->FindClosestEdge(AgentPosition(), hit, areaMask_);
}

// ---------------------------------------------------------------- motion

Vector3 NavMeshAgent::velocity() const {
    if (!EnsurePlaced()) return Vector3::zero;
    return FromFloats(rt_.world->crowd()->getAgent(rt_.crowdIndex)->vel);
}

void NavMeshAgent::set_velocity(const Vector3& v) {
    if (!Finite(v) || !EnsurePlaced()) return;
    dtCrowdAgent* ag = rt_.world->crowd()->getEditableAgent(rt_.crowdIndex);
    // Actual, planned and desired velocity are set together, so none of them still holds the old
    // motion.
    ToFloats(v, ag->vel);
    ToFloats(v, ag->nvel);
    ToFloats(v, ag->dvel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!EnsurePlaced()) return Vector3::zero;
    return FromFloats(rt_.world->crowd()->getAgent(rt_.crowdIndex)->nvel);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!EnsurePlaced()) return FeetOfTransform();
    const dtCrowdAgent* ag = rt_.world->crowd()->getAgent(rt_.crowdIndex);
    if (rt_.steeringToEnd) return rt_.endPoint;
    if ((Following() || Pending()) && ag->ncorners > 0) return FromFloats(ag->cornerVerts);
    if (Following()) return FromFloats(ag->corridor.getTarget());
    return FromFloats(ag->npos);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!EnsurePlaced()) return transform()->position();
    return AgentPosition() + Vector3::up * baseOffset;
}

void NavMeshAgent::set_nextPosition(const Vector3& position) {
    if (!EnsurePlaced()) return;
    MoveAgentTo(position - Vector3::up * baseOffset, false);
    // Checked again because a long move can leave the agent out of the crowd.
    if (rt_.crowdIndex >= 0 && updatePosition) {
        WriteTransform();
        rt_.writtenStamp = transform()->changeStamp();
    }
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (!Finite(offset) || !EnsurePlaced()) return;
    // Sliding does not leave the crowd, so the index is still good below, and a long offset stops
    // at the mesh edge instead of jumping a gap.
    MoveAgentTo(AgentPosition() + offset, true);
    if (updatePosition) {
        WriteTransform();
        rt_.writtenStamp = transform()->changeStamp();
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // EnsureWorld rather than EnsurePlaced, so that an agent now off the mesh can be warped onto
    // it.
    if (!Finite(position) || !EnsureWorld()) return false;
    const Vector3 feet = position - Vector3::up * baseOffset;
    Vector3 nearest;
    const float across = std::max(2.0f * radius_, 1.0f);
    // Searched before anything is dropped, so a warp to a place without mesh leaves the agent and
    // its path as they were.
    if (!rt_.world->NearestPoly(feet, Vector3(across, std::max(height_, 1.0f), across), FilterSlot(), nearest))
        return false;
    Unplace();
    ClearPathState();
    rt_.lastStatus = NavMeshPathStatus::PathComplete;
    if (!Place(feet)) return false;
    if (updatePosition) {
        WriteTransform();
        rt_.writtenStamp = transform()->changeStamp();
    }
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    // A placed agent can still lose its polygon when the mesh changes under it; the crowd then
    // marks it invalid until PreStep puts it back.
    return EnsurePlaced() && rt_.world->crowd()->getAgent(rt_.crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

} // namespace platform
