#pragma once
#include <memory>

#include "platform/object/scene.h"

namespace platform {

class Collider;
class Component;
class Joint;
class Rigidbody;

// The physics of one loaded scene: a Bullet discrete-dynamics world holding the scene's
// enabled colliders, bodies and joints (`scene.Service<PhysicsWorld>()`). The physics
// module steps every world once per fixed step: it pushes transform and component changes
// into Bullet, applies forces, wheels and springs, steps, writes the bodies' poses to their
// transforms and then sends contact and trigger messages. Components register themselves;
// game code uses the components and Physics, not this class.
class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const;
    // The world of the scene a component's object belongs to.
    static PhysicsWorld& Of(const Component& component);

    // Components join while enabled and active.
    void Add(Collider& collider);
    // `notify`: the pairs it was in send their exit messages.
    void Remove(Collider& collider, bool notify = true);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    // Parking (see PhysicsParking): the collider or body keeps its state in the world, asleep
    // and out of every pair and query, and is unlinked as if removed; Add takes it back. False
    // when it cannot be parked (it was then left alone: remove it).
    bool Park(Collider& collider);
    bool Park(Rigidbody& body);
    // Drops what a component left parked (it is destroyed or goes to another world).
    void DropParked(Collider& collider);
    void DropParked(Rigidbody& body);

    // Pushes transform and component changes into the world.
    void Sync();
    // Pushes only what components reported (added, removed, reshaped colliders): cheap,
    // before every query.
    void SyncPending();
    // One fixed step of dt seconds (contacts are collected, not yet sent).
    void Step(float dt);
    // Sends the contact, trigger and joint-break messages of the last step.
    void DispatchContacts();
    // The scene is going away: removals send no exit messages from now on.
    void BeginUnload();
    // Re-filters every pair (the layer matrix or an ignore pair changed).
    void RefilterAll();
    void Refilter(const Collider& collider);

    // Counts for tests.
    int bodyCount() const;
    int colliderCount() const;
    int jointCount() const;

    int parkedCount() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
