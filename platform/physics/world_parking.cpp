// Parking: the colliders and bodies of an object resting in a pool keep their Bullet objects
// in the world, asleep and filtered out of every pair and query, and take them back when the
// object is enabled again, instead of being removed and rebuilt each time.
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {
const GameObject* parkingRoot = nullptr;
bool IsParkingRoot(const GameObject& object) { return parkingRoot == &object; }
} // namespace

PhysicsParking::PhysicsParking(const GameObject* root) : previous_(parkingRoot) { parkingRoot = root; }

PhysicsParking::~PhysicsParking() { parkingRoot = previous_; }

bool PhysicsParking::Covers(const GameObject& object) {
    if (parkingRoot == nullptr) return false;
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (t->gameObject() == parkingRoot) return true;
    return false;
}

void PhysicsWorld::Impl::DropPairs(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle())
        world->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher.get());
}

void PhysicsWorld::Impl::FindPairs(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    world->updateSingleAabb(object);
    struct Adder : btBroadphaseAabbCallback {
        btOverlappingPairCache* cache = nullptr;
        btBroadphaseProxy* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            // The cache asks the pair filter and keeps each pair once.
            if (proxy != self) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
            return true;
        }
    } adder;
    adder.cache = world->getPairCache();
    adder.self = object->getBroadphaseHandle();
    broadphase->aabbTest(adder.self->m_aabbMin, adder.self->m_aabbMax, adder);
}

bool PhysicsWorld::Park(Collider& collider) {
    ColliderState* s = collider.state_.get();
    if (!s || s->wheel) return false;
    // A collider moving with a body that is not parked with it leaves that body as usual.
    if (BodyState* b = s->body; b && (!b->wheels.empty() || !IsParkingRoot(*b->rb->gameObject())))
        return false;
    Impl& w = *impl_;
    // The pairs it took part in end as on a removal.
    std::vector<TouchingPair> ended;
    for (TouchingPair& p : w.touching) {
        if (p.dead || (p.a.get() != &collider && p.b.get() != &collider)) continue;
        p.dead = true;
        if (p.entered) ended.push_back(p);
    }
    for (ContactRecord& r : w.records)
        if (r.a == s || r.b == s) r.a = r.b = nullptr;
    s->parked = true;
    if (s->object) w.DropPairs(s->object.get());
    collider.state_.set(nullptr);
    collider.parked_.set(s);
    --w.liveColliders;
    if (w.unloading) return true;
    for (const TouchingPair& p : ended) w.SendExit(p);
    return true;
}

bool PhysicsWorld::Park(Rigidbody& rb) {
    BodyState* b = rb.state_.get();
    // Only the body of the parked object itself: bodies on its children (a wreck's loose
    // wheels) are removed as usual.
    if (!b || !b->wheels.empty() || !IsParkingRoot(*rb.gameObject())) return false;
    Impl& w = *impl_;
    w.DropJointsOf(*b);
    b->parked = true;
    b->parkedMass = rb.mass_;
    b->parkedMode = rb.detectionMode_;
    ++w.parkedBodies;
    btRigidBody& body = *b->body;
    w.DropPairs(&body);
    for (ColliderState* s : b->triggers) w.DropPairs(s->object.get());
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.forceActivationState(DISABLE_SIMULATION);
    rb.state_.set(nullptr);
    rb.parked_.set(b);
    rb.velocity_ = Vector3::zero;
    rb.angularVelocity_ = Vector3::zero;
    return true;
}

void PhysicsWorld::Impl::Unpark(Collider& collider) {
    ColliderState* s = collider.parked_.get();
    collider.parked_.set(nullptr);
    collider.state_.set(s);
    s->parked = false;
    ++liveColliders;
    // The next sync (or query) looks at what changed meanwhile: layer, shape, place.
    pending.emplace_back(s->slot, s->id);
    if (s->object && !(s->body && s->body->parked)) {
        UpdateColliderPose(*s);
        FindPairs(s->object.get());
    }
}

void PhysicsWorld::Impl::Unpark(Rigidbody& rb) {
    BodyState* b = rb.parked_.get();
    rb.parked_.set(nullptr);
    rb.state_.set(b);
    b->parked = false;
    --parkedBodies;
    ApplyKind(*b);
    if (rb.mass_ != b->parkedMass || rb.customCenterOfMass_ || rb.customInertia_ || rb.customInertiaRotation_)
        b->massDirty = true;
    if (rb.detectionMode_ != b->parkedMode) b->structureDirty = true;
    btRigidBody& body = *b->body;
    body.forceActivationState(b->kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // It wakes where its transform now is, with the velocities given while it rested.
    TeleportToTransform(*b);
    b->stamp = rb.transform()->changeStamp();
    if (!b->kinematic) {
        body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(ToBt(rb.angularVelocity_) * body.getAngularFactor());
    }
    rb.velocity_ = Vector3::zero;
    rb.angularVelocity_ = Vector3::zero;
    TouchBody(*b);
    if (b->massDirty || b->structureDirty) MarkPending(*b);
    FindPairs(&body);
    for (ColliderState* s : b->triggers)
        if (!s->parked) FindPairs(s->object.get());
}

void PhysicsWorld::DropParked(Collider& collider) {
    ColliderState* s = collider.parked_.get();
    if (!s) return;
    Impl& w = *impl_;
    collider.parked_.set(nullptr);
    collider.state_.set(s);
    s->parked = false;
    ++w.liveColliders;
    Remove(collider, false);
}

void PhysicsWorld::DropParked(Rigidbody& rb) {
    BodyState* b = rb.parked_.get();
    if (!b) return;
    rb.parked_.set(nullptr);
    rb.state_.set(b);
    b->parked = false;
    --impl_->parkedBodies;
    Remove(rb);
}

int PhysicsWorld::parkedCount() const {
    int count = impl_->parkedBodies;
    for (const auto& s : impl_->slots)
        if (s && s->parked) ++count;
    return count;
}

} // namespace platform
