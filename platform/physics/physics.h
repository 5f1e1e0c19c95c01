#pragma once
#include <span>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class GameObject;
class Collider;

// The physics world's settings and queries. Queries look at every loaded scene's world and
// take a layer mask (default: every layer but "Ignore Raycast") and a trigger option
// (default: as queriesHitTriggers, which is on).
//
// What queries see: colliders added, removed, enabled, disabled, resized or switched to
// trigger count at once. Moves of transforms (and re-parenting, layer changes) reach the
// worlds at every fixed step and at three points of each frame: when it starts, after
// Update and after LateUpdate; so a query sees what other code moved in an earlier part of
// the frame, not a move made just before it in the same Update. Physics::SyncTransforms()
// pushes them at once; with autoSyncTransforms on, every query does (which costs a pass
// over every collider per query).
// A query with a zero or non-finite direction, a non-finite origin or size, or a negative
// distance finds nothing; an infinite distance is allowed. Casts do not report colliders
// that already contain their start. Hits of the *All and *NonAlloc forms come nearest first.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // settings (read at every step and query)
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;
    static inline bool queriesHitBackfaces = false;
    static inline bool autoSyncTransforms = false;
    static inline int defaultSolverIterations = 6;
    // Contact speed below which bodies do not bounce (m/s).
    static inline float bounceThreshold = 2.0f;

    // Pushes transform changes to the worlds now.
    static void SyncTransforms();

    // ---------------------------------------------------------------- rays
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills `results` with up to results.size() hits (the nearest ones) and returns how many.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---------------------------------------------------------------- sweeps
    // The hit's distance is how far the shape travelled; point and normal are on the collider.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float maxDistance = Mathf::Infinity,
                                                  int layerMask = DefaultRaycastLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hitInfo, const Quaternion& orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                              const Vector3& direction,
                                              const Quaternion& orientation = Quaternion::identity,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---------------------------------------------------------------- overlaps
    // Colliders touching or inside the shape, in the order the world finds them. The
    // pointers are valid until objects are destroyed (keep Ref<Collider> across frames).
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity,
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::identity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The point of `collider`, placed at position and rotation (its own scale), nearest to
    // `point`; the point itself when inside.
    static Vector3 ClosestPoint(const Vector3& point, const Collider* collider, const Vector3& position,
                                const Quaternion& rotation);

    // ---------------------------------------------------------------- contact filtering
    // The layer collision matrix: whether colliders on the two layers touch (and trigger).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether two colliders ignore each other (until reset or either is destroyed).
    static void IgnoreCollision(const Collider* collider1, const Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2);
};

// While one lives, the colliders and bodies in `root`'s hierarchy that get disabled are
// parked instead of removed: their Bullet objects stay in the world, asleep and filtered out of
// every pair, contact and query, and an enable takes them back where they are then put, as
// if added anew. Object pools park their copies so, which saves rebuilding a body each time a
// copy is taken. (A body with wheels, and a collider moving with a body outside the hierarchy,
// are removed as usual.)
class PhysicsParking {
public:
    explicit PhysicsParking(const GameObject* root);
    ~PhysicsParking();
    PhysicsParking(const PhysicsParking&) = delete;
    PhysicsParking& operator=(const PhysicsParking&) = delete;
    // Whether a disable of this object's components now parks them.
    static bool Covers(const GameObject& object);

private:
    const GameObject* previous_;
};

} // namespace platform
