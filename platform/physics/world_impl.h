#pragma once
// The inside of PhysicsWorld (internal to platform/physics).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/bullet_state.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/sparse_world.h"

namespace platform {

class WheelCollider;

namespace physics_detail {

// Which colliders a query considers.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    const BodyState* ignoreBody = nullptr;   // wheels: the vehicle's own colliders
    bool solidsOnly = false;
};

// A query hit before it becomes a RaycastHit.
struct RawHit {
    ColliderState* collider = nullptr;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    int triangle = -1;
};

// One manifold's contact between two colliders, oriented so that a has the lower id.
struct ContactRecord {
    uint64_t key = 0;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    bool asleep = false;
    int first = 0;   // into Impl::points
    int count = 0;
    Vector3 relativeVelocity;   // b's velocity minus a's, before the step
    Vector3 impulse;            // normal impulse on a
    bool bFirst = false;        // b hears it first (a swept body hears its hits before what it hit)
};

struct ContactSample {
    Vector3 point;
    Vector3 normalOnA;   // from b towards a
    float separation = 0.0f;
    float impulse = 0.0f;
};

// A pair touching after the last dispatched step.
struct TouchingPair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    uint32_t slotA = 0, slotB = 0;
    bool trigger = false;
    bool entered = false;   // the enter message went out
    bool dead = false;      // ended early (a collider left the world)
    bool bFirst = false;    // b's side hears the messages first
};

// Bullet's dispatcher, knowing the world it dispatches for: its near callback decides the pairs
// of triggers with simple shapes itself (world_contacts.cpp).
struct WorldDispatcher : btCollisionDispatcher {
    WorldDispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl& w)
        : btCollisionDispatcher(configuration), world(w) {}
    PhysicsWorld::Impl& world;
};

} // namespace physics_detail

struct PhysicsWorld::Impl {
    using ColliderState = physics_detail::ColliderState;
    using BodyState = physics_detail::BodyState;
    using JointState = physics_detail::JointState;

    explicit Impl(PhysicsWorld& owner, Scene& scene);
    ~Impl();

    PhysicsWorld& self;
    Scene& scene;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics_detail::SparseWalkWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderState>> slots;   // colliders by slot (null when free)
    std::vector<uint32_t> freeSlots;
    uint32_t nextColliderId = 1;
    int liveColliders = 0;
    int parkedBodies = 0;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<JointState>> joints;
    std::vector<std::pair<uint32_t, uint32_t>> pending;   // colliders (slot, id) to look at
    std::vector<BodyState*> pendingBodies;
    bool syncing = false;
    bool unloading = false;
    btVector3 gravity{0, 0, 0};
    bool gravitySet = false;
    float lastStep = 0.02f;

    // contacts of the last step
    std::vector<physics_detail::ContactRecord> records;
    std::vector<physics_detail::ContactSample> points;
    std::vector<physics_detail::TouchingPair> touching;
    std::vector<Ref<Joint>> brokenJoints;
    std::vector<float> brokenForces;

    // ---------------------------------------------------------------- registration
    ColliderState* NewColliderState(Collider& collider);
    void FreeColliderState(ColliderState* state);
    // The collider in `slot` if it is still the one with `id` (inline: asked for every contact point).
    ColliderState* Lookup(int id, int slot) const {
        if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
        ColliderState* s = slots[static_cast<size_t>(slot)].get();
        return s && static_cast<int>(s->id) == id ? s : nullptr;
    }

    // ---------------------------------------------------------------- colliders
    BodyState* FindBody(const Collider& collider) const;
    bool BuildShape(ColliderState& s, const BodyState* body);
    void Detach(ColliderState& s);
    void Home(ColliderState& s);
    void UpdateColliderPose(ColliderState& s);
    btTransform ColliderPose(const ColliderState& s) const;   // world pose of the shape
    btTransform LocalToBody(const ColliderState& s, const BodyState& b) const;
    void SetStandaloneActivation(ColliderState& s, bool active);
    void SyncCollider(ColliderState& s);
    void SyncColliders();
    // Components that changed in ways the world hears of (added, detached, reshaped).
    void MarkPending(ColliderState& s);
    void MarkPending(BodyState& b);
    void SyncPending();

    // ---------------------------------------------------------------- change tracking
    // A sync looks only at what may have changed: the colliders and bodies on objects whose
    // transform (or layer) changed, the colliders components reported, and the bodies whose
    // compound or mass must be rebuilt; in the order a walk of everything would meet them
    // (colliders by slot, then bodies by position), so that the outcome is the same.
    struct WatchedObject {
        std::vector<std::pair<uint32_t, uint32_t>> colliders;   // (slot, id)
        BodyState* body = nullptr;
    };
    std::unordered_map<const GameObject*, WatchedObject> watched;
    std::vector<std::pair<uint32_t, uint32_t>> dirty;   // colliders (slot, id) for the next sync
    std::vector<BodyState*> dirtyBodies;                // bodies for the next sync (queued set)
    std::vector<std::pair<uint32_t, uint32_t>> lookScratch;
    std::vector<BodyState*> bodyScratch;
    void Watch(ColliderState& s);
    void Unwatch(ColliderState& s);
    void Watch(BodyState& b);
    void Unwatch(BodyState& b);
    // The object's transform or layer changed.
    void NoteChanged(const GameObject& object);
    // The collider or body needs a look at the next sync (not before queries).
    void TouchCollider(ColliderState& s) { dirty.emplace_back(s.slot, s.id); }
    void TouchBody(BodyState& b);

    // ---------------------------------------------------------------- bodies
    void AddBodyToWorld(BodyState& b);
    void RemoveBodyFromWorld(BodyState& b);
    void RebuildCompound(BodyState& b);
    // The shape Bullet collides the body with: its compound, or its only child. True when it changed.
    bool ChooseShape(BodyState& b);
    void UpdateMass(BodyState& b);
    void ApplyKind(BodyState& b);
    void TeleportToTransform(BodyState& b);
    void MoveFollowers(BodyState& b);
    void SyncBodies();
    void PrepareBodies(float dt);
    void WriteBodies();
    static btTransform TransformPoseOf(const Transform& t);

    // ---------------------------------------------------------------- joints
    void SyncJoints(float dt);
    void BuildJoint(JointState& j, BodyState* selfBody, BodyState* otherBody);
    void DestroyJoint(JointState& j);
    void ApplyJointSettings(JointState& j, float dt);
    void ApplySprings();
    void CheckBrokenJoints();
    void DropJointsOf(BodyState& b);

    // ---------------------------------------------------------------- wheels
    void StepWheels(float dt);

    // ---------------------------------------------------------------- parking
    void DropPairs(btCollisionObject* object);
    // Makes the pairs of an object that comes back (the filter decides which).
    void FindPairs(btCollisionObject* object);
    void Unpark(Collider& collider);
    void Unpark(Rigidbody& rb);

    // ---------------------------------------------------------------- pairs
    void Refresh(btCollisionObject* object);
    void RefreshCollider(ColliderState& s);

    // ---------------------------------------------------------------- triggers found by a query
    std::vector<ColliderState*> queryTriggers;
    // What they overlap before the step (trigger, other), made into records with the step's contacts.
    std::vector<std::pair<ColliderState*, ColliderState*>> queryHits;
    std::vector<btCollisionObject*> queryFound;   // (scratch of a pass)
    std::vector<std::pair<uint64_t, uint32_t>> queryOrder;   // (scratch: hits by pair key)
    std::vector<physics_detail::ContactRecord> queryRecords;   // (scratch)
    // Whether a trigger placed on a body is found by a query rather than by the broadphase.
    // (`solidLayers`: the solid layers its listeners act on.)
    bool FoundByQuery(const ColliderState& s, uint32_t& solidLayers) const;
    void QueryTriggers();
    void AppendQueryRecords();
    // Keeps a collision object's box in the broadphase up to date (nothing when it is not there).
    void UpdateAabb(btCollisionObject* object);
    // Takes a collision object out of the world (nothing when it is not there).
    void RemoveObject(btCollisionObject* object);

    // ---------------------------------------------------------------- swept bodies
    // A swept body's contact of the step: its collider and the one it met (a trigger crossed,
    // or the solid that stopped it).
    struct SweptContact {
        ColliderState* self = nullptr;
        ColliderState* other = nullptr;
        bool trigger = false;
        btVector3 point{0, 0, 0};
        btVector3 normalOnSelf{0, 0, 0};   // from the other collider towards the swept body
        btVector3 impulseOnSelf{0, 0, 0};
        btVector3 relativeVelocity{0, 0, 0};   // the other's velocity minus the swept body's, before the step
    };
    // A sweep's hit: the fraction of the motion at which the shapes meet and the normal there,
    // out of the other shape towards the swept one.
    struct SweptMeet {
        btScalar t = 1;
        btVector3 normal{0, 1, 0};
    };
    // What one of a swept body's colliders met on its way.
    struct SweptCandidate {
        ColliderState* self = nullptr;
        ColliderState* other = nullptr;
        bool trigger = false;
        SweptMeet meet;
        btVector3 point{0, 0, 0};
        bool havePoint = false;
    };
    std::vector<BodyState*> sweptBodies;
    std::vector<SweptContact> sweptContacts;
    std::vector<SweptCandidate> sweptMet;              // scratch of one body's sweep
    std::vector<btCollisionObject*> sweptFound;
    // Moves a body in or out of Bullet's world as its mode and kind ask.
    void UpdateSweptMembership(BodyState& b);
    // Integrates and sweeps every swept body (before Bullet's step).
    void SweepBodies(float dt);
    void SweepBody(BodyState& b, float dt);
    void AppendSweptRecords();

    // ---------------------------------------------------------------- trigger pairs decided by shape
    // A trigger's pair of simple shapes whose overlap is clear is decided without the narrow
    // phase (trigger_overlap.h): its manifold is kept empty, and an overlap becomes a record of
    // the step here. The pairs decided so, by key, with whether they overlap, are remembered
    // for the next step: one that Bullet leaves alone (both sides asleep) goes on as it was, as
    // Bullet would leave its manifold, and one decided again needs no look at its manifold.
    std::vector<std::pair<ColliderState*, ColliderState*>> decidedHits;
    std::vector<std::pair<uint64_t, bool>> decidedBefore;   // (sorted) the last step's, by key
    std::vector<std::pair<uint64_t, bool>> decidedNow;
    btManifoldArray decidedManifolds;      // (scratch)
    // Handles a broadphase pair in the narrow phase when it is a trigger's pair that can be
    // decided by shape; false leaves it to Bullet.
    bool DecideTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    // A pair's record of the step, before its contact points are added (a trigger pair decided
    // by shape has none).
    physics_detail::ContactRecord PairRecord(ColliderState* a, ColliderState* b, bool trigger) const;

    // ---------------------------------------------------------------- contacts
    void CollectContacts();
    void SendExitsFor(ColliderState& s);
    void SendExit(const physics_detail::TouchingPair& pair);

    // ---------------------------------------------------------------- queries
    float QueryLength(const btVector3& origin, float maxDistance) const;
    bool Accepts(const ColliderState& s, const physics_detail::QueryFilter& filter) const;
    btTransform ShapeWorldPose(const ColliderState& s) const;
    void RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance,
                  const physics_detail::QueryFilter& filter, bool all, std::vector<physics_detail::RawHit>& out);
    void SweepQuery(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
                    const physics_detail::QueryFilter& filter, bool all, std::vector<physics_detail::RawHit>& out);
    void OverlapQuery(btCollisionShape& shape, const btTransform& pose, const physics_detail::QueryFilter& filter,
                      bool any, std::vector<Collider*>& out);
    void SphereOverlapQuery(const btVector3& centre, float radius, const physics_detail::QueryFilter& filter, bool any,
                            std::vector<Collider*>& out);

    // ---------------------------------------------------------------- migration
    // Moves the components whose objects went to another scene into that scene's world.
    void MigrateForeign();
    uint64_t seenObjectMoves = 0;   // Scene::objectMoves() at the last look for strays
};

namespace physics_detail {

// The collider a Bullet wrapper stands for (through compound children and mesh triangles).
ColliderState* ResolveCollider(const btCollisionObjectWrapper* wrapper);
// Filling a RaycastHit from a raw hit.
RaycastHit MakeHit(const RawHit& raw);
// Whether two Bullet objects may form a pair at all (the broadphase's filter).
bool MayTouch(const ObjectOwner& a, const ObjectOwner& b);
// Installs the contact and compound-child callbacks Bullet calls (once per process).
void InstallBulletCallbacks();
// The near callback of a WorldDispatcher: trigger pairs decided by shape, the rest as Bullet does.
void DecidingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// The body a Bullet object moves with (none for a standalone collider without one).
inline BodyState* BodyOf(const ObjectOwner& owner) {
    return owner.body ? owner.body : owner.collider ? owner.collider->body : nullptr;
}

// Calls `fn` with each collider a Bullet object stands for: a body's attached colliders, or
// the standalone collider.
template <class F>
void ForEachCollider(const ObjectOwner& owner, F&& fn) {
    if (owner.body) {
        for (ColliderState* s : owner.body->children)
            if (s->childIndex >= 0) fn(*s);
    } else if (owner.collider) {
        fn(*owner.collider);
    }
}

} // namespace physics_detail

} // namespace platform
