#pragma once
// The physics world's runtime state behind the components (internal to platform/physics).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_geometry.h"
#include "platform/physics/rigidbody.h"

namespace platform {
class GameObject;
class PhysicsWorld;
class Transform;
class WheelCollider;
}

namespace platform::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform PoseOf(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for (its user pointer): a body's compound, or a
// collider with an object of its own (a static collider, or a trigger).
struct ObjectOwner {
    BodyState* body = nullptr;
    ColliderState* collider = nullptr;
};

struct ColliderState {
    Collider* collider = nullptr;
    PhysicsWorld* world = nullptr;
    uint32_t slot = 0;                 // index in the world's collider table
    bool wheel = false;                // a WheelCollider: no shape

    // shape, with the scale baked in
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::shared_ptr<const CollisionMesh> mesh;   // kept alive for the queries' triangle tests
    ColliderShape::Kind kind = ColliderShape::Kind::None;
    PlacedShape dims;                  // sizes of the built shape (pose filled in by queries)
    btTransform offset;                // the shape's pose relative to the collider's transform
    uint32_t shapeVersion = 0;
    Vector3 scale;
    bool shapeBuilt = false;

    // where it lives
    std::unique_ptr<btCollisionObject> object;   // static collider or trigger
    ObjectOwner owner;                           // user pointer of `object`
    BodyState* body = nullptr;                   // the body it moves with
    int childIndex = -1;                         // index in the body's compound (solid colliders)
    btTransform local;                           // pose relative to the body's transform
    bool homed = false;                          // attached to a body or standing alone
    bool trigger = false;                        // as placed
    int layer = 0;
    uint32_t stamp = 0;                          // transform change stamp last seen
    std::vector<const Transform*> chain;         // transforms from the collider up to its body (or root)
    bool hullForBody = false;                    // a concave mesh built as a hull for a dynamic body
    uint32_t id = 0;                             // unique in the world, never reused
    const GameObject* watchedObject = nullptr;   // the object it is filed under for change tracking
    // The trigger layers its listeners hear (TriggerHearing), worked out for the trigger hooks
    // of its object and its body's object and for one generation of declarations.
    uint32_t hears = ~0u;
    uint32_t hearsGeneration = 0;
    unsigned hearsHooks = ~0u;
    const GameObject* hearsBody = nullptr;
    // Kept while its object is parked in a pool (the collider is unlinked and disabled): out
    // of every pair and query until the collider is enabled again and takes it back.
    bool parked = false;

    bool byQuery = false;   // a trigger found by a query each step, out of the broadphase (TriggerHearing)
    uint32_t querySolids = ~0u;   // the solid layers its listeners act on, when found by a query
    // What the triggers found by a query ask of it as a candidate, worked out once per pass
    // (nothing changes a listener or moves a body while the pass runs):
    // its hearing, whether its side listens, and its shape's world pose.
    uint32_t candidatePass = 0;
    uint32_t candidateHears = 0;
    bool candidateListens = false;
    btTransform candidatePose;

    bool standalone() const { return object != nullptr; }
    btCollisionObject* bulletObject() const;
};

struct BodyState {
    Rigidbody* rb = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectOwner owner;
    std::vector<ColliderState*> children;      // parallel to the compound's children
    std::vector<ColliderState*> triggers;      // trigger colliders following the body
    std::vector<ColliderState*> wheels;        // wheel colliders on the body
    btTransform frame;                         // centre of mass and principal axes relative to the transform
    btVector3 inertia{1, 1, 1};
    uint32_t stamp = 0;
    bool inWorld = false;
    bool structureDirty = true;                // compound must be rebuilt
    bool massDirty = true;                     // mass properties must be recomputed
    bool writePose = false;                    // the transform must take the body's pose after the step
    bool activeBeforeStep = false;
    bool kinematic = false;                    // as added to the world
    int addedFilter = 0;
    btVector3 preVelocity{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    int layerUnion = 0;
    size_t index = 0;                          // position in the world's body list
    bool queued = false;                       // in the world's list of bodies to look at
    bool parked = false;                       // kept asleep while its object is parked in a pool
    float parkedMass = 0.0f;                   // the mass and detection mode it was parked with
    CollisionDetectionMode parkedMode = CollisionDetectionMode::Discrete;
    bool swept = false;                        // moved by the world's sweeps, outside Bullet's world

    bool dynamic() const { return !kinematic; }
    // The transform pose the body stands for.
    btTransform TransformPose() const { return body->getWorldTransform() * frame.inverse(); }
};

// (Inline: the contact pass asks it for every contact point.)
inline btCollisionObject* ColliderState::bulletObject() const {
    if (object) return object.get();
    if (body && childIndex >= 0) return body->body.get();
    return nullptr;
}

struct JointState {
    Joint* joint = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyState* self = nullptr;
    BodyState* other = nullptr;
    // What the constraint was made from; a change remakes it.
    const Rigidbody* madeWithBody = nullptr;
    const Rigidbody* madeWithConnected = nullptr;
    Vector3 madeAnchor, madeAxis, madeSecondary, madeConnectedAnchor;
    bool madeAuto = true;
    bool madeCollision = false;
    bool distanceSpring = false;
    btVector3 springLocalA{0, 0, 0};   // spring joints: anchors in body frames (or world for none)
    btVector3 springLocalB{0, 0, 0};
    bool built = false;
    bool warnedNoBody = false;
    bool broken = false;                // waits to be destroyed
    btJointFeedback feedback;
};

} // namespace platform::physics_detail
