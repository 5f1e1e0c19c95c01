#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/frame/engine.h"

namespace platform {

class Collider;
class PhysicsWorld;
class Transform;

// The engine module of physics: it steps every scene's world in the fixed step and holds
// what all worlds share (the layer collision matrix, ignored collider pairs). It registers
// itself with the engine on first use; an engine reset drops all its state.
class PhysicsModule : public EngineModule {
public:
    static PhysicsModule& Instance();

    // Transform changes reach the worlds at every fixed step and at these points of the
    // frame: before it starts, after Update and after LateUpdate.
    void FrameStart() override;
    void FixedStep() override;
    void AnimationUpdate() override;
    void AfterLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnReset() override;

    // Worlds register themselves while they live.
    void AddWorld(PhysicsWorld* world);
    void RemoveWorld(PhysicsWorld* world);
    const std::vector<PhysicsWorld*>& worlds() const { return worlds_; }

    // Layer collision matrix.
    bool LayersCollide(int layerA, int layerB) const;
    void SetLayersCollide(int layerA, int layerB, bool collide);
    // Layers that collide with `layer`, as a mask.
    uint32_t CollisionMask(int layer) const;

    // Collider pairs that ignore each other, by instance id.
    void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    bool Ignored(const Collider& a, const Collider& b) const;
    bool Ignored(int idA, int idB) const;
    bool anyIgnored() const { return !ignored_.empty(); }
    // Whether the collider may ignore some other one (false: it ignores none).
    bool MayIgnore(int id) const { return ignoring_.count(id) != 0; }
    void Forget(const Collider& collider);

    // One physics step of every world (the fixed step runs it with Time::fixedDeltaTime).
    void StepAll(float dt);
    // Pushes transform changes of every world (before queries).
    void SyncAll();
    // Hands the watched transforms changed since the last call to the worlds that mirror
    // their objects (each world syncs only those, see PhysicsWorld::Sync).
    void CollectChanges();

private:
    PhysicsModule();
    static uint64_t PairKey(int a, int b);

    std::vector<PhysicsWorld*> worlds_;
    std::vector<Transform*> changed_;
    uint32_t matrix_[32];
    std::unordered_set<uint64_t> ignored_;
    std::unordered_set<int> ignoring_;   // instance ids present in ignored_
};

} // namespace platform
