/*
 * Holds the physics state shared by every world and drives the worlds through the engine's frame.
 * The frame hooks either push transform changes into the worlds or step them, and stepping runs in
 * two passes, simulation first and contact messages second. Collision filtering rests on a
 * symmetric 32-layer bit matrix and a set of ignored collider pairs; changing either makes the
 * registered worlds refilter. The trigger listener tables live here at file scope, outside the
 * module object, yet the module's reset clears them too.
 */
#include "platform/physics/physics_module.h"

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/frame/time.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_hearing.h"
#include "platform/physics/world_impl.h"

namespace platform {

namespace {
// The declared kinds of trigger listeners and the trigger layers each hears (a handful).
std::vector<std::pair<std::type_index, uint32_t>> hearingKinds;
// Raised by each Declare and by a reset, so a result remembered under an older number can be
// recognised as stale.
uint32_t hearingGeneration = 1;
// The kinds whose triggers are found by a query.
std::vector<std::pair<std::type_index, uint32_t>> queryKinds;
} // namespace

void TriggerHearing::Declare(const std::type_info& kind, uint32_t triggerLayers) {
    ++hearingGeneration;
    for (auto& [type, layers] : hearingKinds)
        if (type == std::type_index(kind)) {
            layers = triggerLayers;
            return;
        }
    hearingKinds.emplace_back(std::type_index(kind), triggerLayers);
}

// Matches the exact type only, so a derived kind needs its own declaration. An undeclared kind
// gets all 32 bits set and hears every layer.
uint32_t TriggerHearing::Of(const std::type_info& kind) {
    for (const auto& [type, layers] : hearingKinds)
        if (type == std::type_index(kind)) return layers;
    return ~0u;
}

uint32_t TriggerHearing::Generation() { return hearingGeneration; }

bool TriggerHearing::Any() { return !hearingKinds.empty(); }

void TriggerHearing::DeclareFoundByQuery(const std::type_info& kind, uint32_t solidLayers) {
    for (auto& [type, layers] : queryKinds)
        if (type == std::type_index(kind)) {
            layers = solidLayers;
            return;
        }
    queryKinds.emplace_back(std::type_index(kind), solidLayers);
}

// When the kind is undeclared, solidLayers is left untouched, so read it only after a true result.
// It may be null if just the answer matters.
bool TriggerHearing::FoundByQuery(const std::type_info& kind, uint32_t* solidLayers) {
    for (const auto& [type, layers] : queryKinds)
        if (type == std::type_index(kind)) {
            if (solidLayers) *solidLayers = layers;
            return true;
        }
    return false;
}

PhysicsModule& PhysicsModule::Instance() {
    // Never destroyed: components may still leave their worlds while the program exits.
    static PhysicsModule* module = new PhysicsModule();
    return *module;
}

PhysicsModule::PhysicsModule() {
    std::fill(std::begin(matrix_), std::end(matrix_), ~0u);
    physics_detail::InstallBulletCallbacks();
    Engine::Instance().AddModule(this);
}

// A second registration is ignored; a duplicate entry would step the world twice per fixed step.
void PhysicsModule::AddWorld(PhysicsWorld* world) {
    if (std::find(worlds_.begin(), worlds_.end(), world) == worlds_.end()) worlds_.push_back(world);
}

void PhysicsModule::RemoveWorld(PhysicsWorld* world) {
    worlds_.erase(std::remove(worlds_.begin(), worlds_.end(), world), worlds_.end());
}

void PhysicsModule::FrameStart() { SyncAll(); }
void PhysicsModule::FixedStep() { StepAll(Time::fixedDeltaTime); }
void PhysicsModule::AnimationUpdate() { SyncAll(); }
void PhysicsModule::AfterLateUpdate() { SyncAll(); }

void PhysicsModule::StepAll(float dt) {
    // Contact handlers can add or remove worlds, which would invalidate iterators into worlds_, so
    // both passes walk a copy. The second pass looks each world up again before touching it,
    // because an earlier handler may have removed it. A world added meanwhile is first stepped by
    // the next StepAll.
    const auto worlds = worlds_;
    for (PhysicsWorld* w : worlds) w->Step(dt);
    for (PhysicsWorld* w : worlds)
        if (std::find(worlds_.begin(), worlds_.end(), w) != worlds_.end()) w->DispatchContacts();
}

void PhysicsModule::SyncAll() {
    for (PhysicsWorld* w : worlds_) w->Sync();
}

void PhysicsModule::CollectChanges() {
    // The pending list is drained once and then offered to every world, since a second take would
    // not return the same changes to the next world.
    Transform::TakeChanged(changed_);
    if (changed_.empty()) return;
    for (PhysicsWorld* w : worlds_)
        for (const Transform* t : changed_)
            if (const GameObject* go = t->gameObject()) w->impl().NoteChanged(*go);
    changed_.clear();
}

void PhysicsModule::OnSceneUnloading(Scene& scene) {
    if (PhysicsWorld* w = scene.FindService<PhysicsWorld>()) w->BeginUnload();
}

// Worlds stay registered, as they remove themselves through RemoveWorld. The generation moves on
// instead of returning to 1, so numbers handed out before the reset do not become current again.
void PhysicsModule::OnReset() {
    std::fill(std::begin(matrix_), std::end(matrix_), ~0u);
    ignored_.clear();
    ignoring_.clear();
    hearingKinds.clear();
    queryKinds.clear();
    ++hearingGeneration;
    Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
    Physics::queriesHitTriggers = true;
    Physics::queriesHitBackfaces = false;
    Physics::autoSyncTransforms = false;
    Physics::defaultSolverIterations = 6;
    Physics::bounceThreshold = 2.0f;
}

// Layers outside 0 to 31 have no row in the matrix and count as colliding with everything.
bool PhysicsModule::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsModule::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Leaving early when nothing changes spares a refilter of every world.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2
        // and bit 2 of row 5 change together.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    for (PhysicsWorld* w : worlds_) w->RefilterAll();
}

uint32_t PhysicsModule::CollisionMask(int layer) const { return layer < 0 || layer > 31 ? ~0u : matrix_[layer]; }

// Sorting the ids makes the key independent of argument order: 7 and 3 both ways give 3 in the
// high half and 7 in the low half. The cast to 32 bits unsigned keeps a negative id from spreading
// its sign bits over the other half.
uint64_t PhysicsModule::PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

void PhysicsModule::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    const uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    const bool was = ignored_.count(key) != 0;
    if (was == ignore) return;
    if (ignore) {
        ignored_.insert(key);
        ignoring_.insert(a.GetInstanceID());
        ignoring_.insert(b.GetInstanceID());
    } else {
        // The ids stay in ignoring_, since either collider may still be part of another pair.
        // MayIgnore can therefore answer true with no pair left, but false is reliable.
        ignored_.erase(key);
    }
    for (PhysicsWorld* w : worlds_) {
        w->Refilter(a);
        w->Refilter(b);
    }
}

bool PhysicsModule::Ignored(const Collider& a, const Collider& b) const { return Ignored(a.GetInstanceID(), b.GetInstanceID()); }

bool PhysicsModule::Ignored(int a, int b) const { return ignored_.count(PairKey(a, b)) != 0; }

void PhysicsModule::Forget(const Collider& collider) {
    const int id = collider.GetInstanceID();
    // A collider that was never in a pair leaves here without a scan of the whole set. Otherwise
    // each key is split back into its two ids, and pairs naming this one are dropped.
    if (!ignoring_.erase(id)) return;
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        const int lo = static_cast<int>(static_cast<uint32_t>(*it >> 32));
        const int hi = static_cast<int>(static_cast<uint32_t>(*it));
        it = lo == id || hi == id ? ignored_.erase(it) : std::next(it);
    }
}

} // namespace platform
