#pragma once
// A Bullet dynamics world whose per-step passes over the collision objects walk only the
// objects that can take part in the step.
//
// Bullet's discrete world walks its whole object array four times a step: to note the
// kinematic bodies' motion, to refresh the boxes of the active objects, to number the
// non-static objects for the island union-find, and to store each object's island. A city
// holds thousands of static colliders that sleep for good, so these walks cost more than the
// rest of a quiet step. This world keeps the
// objects those passes can change (every rigid body, and every other object while it is
// active or may be) in the order of the world's object array, and walks only them; an
// object left out is static or kinematic, asleep, and already holds what the passes would
// give it (no island, companion -2, hit fraction 1). The islands, their numbering, the pairs
// and the solver's order are the same as those of the plain world.
//
// What the world cannot see: a collision object that is not a rigid body and is woken while
// in the world (its activation state forced to an active state) must be handed to
// `Walk()`. Objects added to the world are walked until a step finds them asleep. The world
// marks the objects it walks in their third user index.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace platform::physics_detail {

class SparseWalkWorld;

// The island manager that numbers and stores islands over the walked objects only.
class SparseIslandManager : public btSimulationIslandManager {
public:
    explicit SparseIslandManager(SparseWalkWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    SparseWalkWorld& world_;
};

class SparseWalkWorld : public btDiscreteDynamicsWorld {
public:
    SparseWalkWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration);
    ~SparseWalkWorld() override;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void updateAabbs() override;

    // The object (in this world) may be active from now on: the passes walk it again.
    void Walk(btCollisionObject* object);

    // The walked objects, in the order of the world's object array.
    const std::vector<btCollisionObject*>& Walked();
    int walkedCount() const { return static_cast<int>(walked_.size()); }

protected:
    void internalSingleStepSimulation(btScalar timeStep) override;
    // The kinematic bodies' motion of the step, from the walked objects (every rigid body is
    // one) instead of the whole object array, in the same order.
    void saveKinematicState(btScalar timeStep) override;
    // The dynamic bodies' damping and predicted pose, leaving out the bodies asleep at rest
    // (no velocity: damping keeps it none, and the prediction would be their pose).
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    void Unwalk(btCollisionObject* object);
    // Runs a removal from the array, keeping the walked objects in the array's order.
    template <class F>
    void Removing(btCollisionObject* object, F&& remove);
    // Leaves out the objects that are asleep, static or kinematic and not rigid bodies.
    void Prune();

    std::vector<btCollisionObject*> walked_;
    bool unsorted_ = false;
    bool removing_ = false;
    std::unique_ptr<SparseIslandManager> islands_;
    btSimulationIslandManager* islandsOwnedByBase_ = nullptr;
};

} // namespace platform::physics_detail
