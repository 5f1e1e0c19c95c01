/*
 * Mirrors a scene's colliders, rigidbodies and joints in a Bullet world and carries the results
 * back to their transforms. Registering a component only files a state and queues it; a sync later
 * places each collider in its nearest body's compound shape, in a trigger object that follows the
 * body, or in a fixed object of its own. A step syncs, feeds forces and move requests to Bullet,
 * simulates once, writes poses back and gathers contacts. Colliders have to be synced before
 * bodies, because homing a collider marks its body's compound and mass for rebuilding. Sphere
 * triggers whose listeners permit it stay out of the broadphase and are matched by a query before
 * the simulation.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/trigger_hearing.h"
#include "platform/physics/wheel_collider.h"
#include "platform/physics/world_impl.h"

namespace platform {

namespace {
// A game object's layer as the physics world files it: a value outside the 32 layers (a
// layer name looked up in a scene that does not register it gives -1) counts as Default.
int PhysicsLayerOf(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
} // namespace


using namespace physics_detail;

namespace {

// The resting state of an object that nothing is moving. Bullet's stock dispatcher skips a pair
// when neither side is active, so resting objects cost no narrow phase among themselves.
constexpr int kStaticState = ISLAND_SLEEPING;

// Origins may differ by about a millionth of a unit and rotations by roughly a thousandth of a
// radian. The absolute value of the dot product is compared with 1 because q and -q are the same
// rotation.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Used both to tell whether a component listens to triggers and to form the cache key in
// HearingOf, which shifts a second copy of these bits up by eight. The flags therefore have to fit
// in the low eight bits.
constexpr unsigned kTriggerHooks = Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit;

// The trigger layers heard by the listeners of a trigger's messages (on its object and on its
// body's object): every layer when one of them is of an undeclared kind or when there is none.
uint32_t HearingOf(ColliderState& s) {
    const GameObject* own = s.collider->gameObject();
    const GameObject* bodyObject = s.body ? s.body->rb->gameObject() : nullptr;
    // A body on the collider's own object would have its listeners gathered twice, so it is
    // treated as absent.
    if (bodyObject == own) bodyObject = nullptr;
    // Packs the listeners of both objects into one key: the collider's own hooks in the low bits,
    // the body object's from bit 8 up. A hook that appears or vanishes on either object changes
    // the key and so drops the cached mask.
    const unsigned hooks = (own->ContactHooks() & kTriggerHooks) | ((bodyObject ? bodyObject->ContactHooks() & kTriggerHooks : 0u) << 8);
    const uint32_t generation = TriggerHearing::Generation();
    // The mask is reused while the hooks, the body's object and the hearing generation are all
    // unchanged. Gathering walks the components of up to two objects, and this function is asked
    // for every pair of triggers under test.
    if (hooks == s.hearsHooks && bodyObject == s.hearsBody && generation == s.hearsGeneration) return s.hears;
    uint32_t hears = 0;
    bool anyListener = false;
    auto gather = [&](const GameObject* go) {
        for (const auto& c : go->components()) {
            if (!(c->ContactHooks() & kTriggerHooks)) continue;
            anyListener = true;
            const Component& component = *c;
            hears |= TriggerHearing::Of(typeid(component));
        }
    };
    gather(own);
    if (bodyObject) gather(bodyObject);
    // Without a listener the mask is all ones rather than zero, so such a trigger does not
    // suppress pairs by itself.
    s.hears = anyListener ? hears : ~0u;
    s.hearsHooks = hooks;
    s.hearsBody = bodyObject;
    s.hearsGeneration = generation;
    return s.hears;
}

// Two triggers meet when a listener of one of them hears the other's layer.
bool TriggersHearEachOther(ColliderState& a, ColliderState& b) {
    // One interested side is enough. With b on layer 5, bit 5 of a's mask decides the first half.
    // The shift is defined only for 0 to 31, which holds because layers are stored through
    // PhysicsLayerOf.
    return ((HearingOf(a) >> b.layer) & 1u) || ((HearingOf(b) >> a.layer) & 1u);
}

// Object-level filter: which Bullet objects may form pairs at all.
bool ObjectsMayTouch(const ObjectOwner& a, const ObjectOwner& b) {
    // The body is null for an object that belongs to no rigidbody, so each test below guards for
    // that. Cheap tests on the objects come first and the walk over collider pairs last.
    BodyState* ba = BodyOf(a);
    BodyState* bb = BodyOf(b);
    // Parts of one body do not collide with each other, and this also keeps a trigger from meeting
    // the solid colliders of the body it follows.
    if (ba && ba == bb) return false;
    if ((ba && ba->parked) || (bb && bb->parked) || (a.collider && a.collider->parked) ||
        (b.collider && b.collider->parked))
        return false;
    if (ba && !ba->rb->detectCollisions()) return false;
    if (bb && !bb->rb->detectCollisions()) return false;
    const bool trigger = (a.collider && a.collider->trigger) || (b.collider && b.collider->trigger);
    if (trigger) {
        // A trigger pair needs a body on at least one side: a fixed trigger and a fixed collider
        // do not meet. A kinematic body is enough here, unlike for the solid pairs below.
        if (!ba && !bb) return false;
        if (a.collider && b.collider && a.collider->trigger && b.collider->trigger && TriggerHearing::Any() &&
            !TriggersHearEachOther(*a.collider, *b.collider))
            return false;
    } else if (!(ba && ba->dynamic()) && !(bb && bb->dynamic())) {
        // Two solids need a dynamic body between them, so kinematic against kinematic and
        // kinematic against fixed form no pair.
        return false;
    }
    const PhysicsModule& module = PhysicsModule::Instance();
    // One permitted pair of colliders lets the two whole objects through. Passing here therefore
    // does not mean that every child pair of two compounds is permitted. Once a pair is found, the
    // flag turns the remaining callbacks into quick returns.
    bool any = false;
    ForEachCollider(a, [&](ColliderState& x) {
        if (any) return;
        ForEachCollider(b, [&](ColliderState& y) {
            if (any || !module.LayersCollide(x.layer, y.layer)) return;
            if (module.anyIgnored() && module.Ignored(x.collider->GetInstanceID(), y.collider->GetInstanceID())) return;
            any = true;
        });
    });
    return any;
}

} // namespace

// Gives code outside this namespace block the same rule the broadphase uses, so both agree on
// which objects may meet.
bool physics_detail::MayTouch(const ObjectOwner& a, const ObjectOwner& b) { return ObjectsMayTouch(a, b); }

namespace {

// Bullet asks this when two bounding boxes start to overlap, not again while they stay overlapped.
// A change of layer, trigger flag or body kind therefore needs Refresh to have existing pairs
// judged anew.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* w0 = o0 ? static_cast<ObjectOwner*>(o0->getUserPointer()) : nullptr;
        auto* w1 = o1 ? static_cast<ObjectOwner*>(o1->getUserPointer()) : nullptr;
        // Objects without an owner record carry nothing to judge by, so their pairs are let
        // through.
        if (!w0 || !w1) return true;
        return ObjectsMayTouch(*w0, *w1);
    }
};

// The result is used as a weight: UpdateMass shares a body's mass among its colliders in
// proportion to it. A box with half extents (1, 0.5, 0.5) gives 8 * 0.25 = 2, the product of its
// full sides.
float ShapeVolume(const ColliderState& s) {
    const PlacedShape& d = s.dims;
    switch (s.kind) {
        case ColliderShape::Kind::Box: return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
        case ColliderShape::Kind::Sphere: return 4.0f / 3.0f * Mathf::PI * d.radius * d.radius * d.radius;
        case ColliderShape::Kind::Capsule:
            // A cylinder between the cap centres plus one whole sphere for the two caps.
            return Mathf::PI * d.radius * d.radius * (2.0f * d.halfSegment) +
                   4.0f / 3.0f * Mathf::PI * d.radius * d.radius * d.radius;
        case ColliderShape::Kind::Mesh: {
            // A mesh counts as its bounding box, which is at least as large as the solid inside
            // it. A mesh beside other colliders on one body can therefore draw more than its true
            // share of the mass.
            if (!s.shape) return 0.0f;
            btVector3 lo, hi;
            s.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            return std::max(0.0f, e.x() * e.y() * e.z());
        }
        case ColliderShape::Kind::None: break;
    }
    return 0.0f;
}

} // namespace

// ---------------------------------------------------------------- construction

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, Scene& s) : self(owner), scene(s) {
    // Built in order of dependence: the dispatcher takes the configuration, and the world takes
    // raw pointers to all the pieces before it. They have to outlive the world.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<WorldDispatcher>(config.get(), *this);
    dispatcher->setNearCallback(&DecidingNearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SparseWalkWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    // Bullet then refreshes the boxes of active objects only. Code here that moves an object which
    // may be asleep has to update its box itself, through UpdateAabb or updateSingleAabb.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>();
    // The pair cache keeps a plain pointer, so the filter is held as a member for as long as the
    // world may form pairs.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorld::Impl::~Impl() {
    // Unlink every component still here (their objects live on elsewhere) and empty the
    // Bullet world before it goes.
    for (auto& j : joints) {
        // Constraints refer to the rigid bodies they join, so they leave the world before any body
        // does.
        if (j->constraint) world->removeConstraint(j->constraint.get());
        j->joint->state_.set(nullptr);
    }
    joints.clear();
    for (auto& s : slots) {
        if (!s) continue;
        if (s->object) RemoveObject(s->object.get());
        // The components outlive this world. Clearing both handles keeps them from pointing at
        // states that are freed just below.
        s->collider->state_.set(nullptr);
        s->collider->parked_.set(nullptr);
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->state_.set(nullptr);
        b->rb->parked_.set(nullptr);
    }
    bodies.clear();
    slots.clear();
    // Released by hand, after everything in it was removed and while the broadphase, solver and
    // dispatcher it uses still exist.
    world.reset();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)) {
    PhysicsModule::Instance().AddWorld(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the module's list before the teardown, so the module no longer lists a world that is
    // half gone.
    PhysicsModule::Instance().RemoveWorld(this);
    impl_.reset();
}

Scene& PhysicsWorld::scene() const { return impl_->scene; }

PhysicsWorld& PhysicsWorld::Of(const Component& component) {
    // The component's object must belong to a scene, as the scene is used without a check.
    GameObject* go = component.gameObject();
    return go->scene()->Service<PhysicsWorld>();
}

// Parked bodies keep their place in the list, so they are subtracted to count the ones taking
// part.
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()) - impl_->parkedBodies; }
int PhysicsWorld::colliderCount() const { return impl_->liveColliders; }
int PhysicsWorld::jointCount() const { return static_cast<int>(impl_->joints.size()); }

void PhysicsWorld::BeginUnload() {
    // Components whose objects have moved to another scene are handed to that scene's world while
    // this one is still whole. Once the flag is set, removing a collider sends no exit messages.
    impl_->MigrateForeign();
    impl_->unloading = true;
}

// ---------------------------------------------------------------- collider states

PhysicsWorld::Impl::ColliderState* PhysicsWorld::Impl::NewColliderState(Collider& collider) {
    // Slots are reused but ids keep counting up, so a queued (slot, id) pair can be recognised as
    // stale. If slot 3 was queued for id 17 and now holds id 42, the old entry no longer matches.
    // The id also orders the two sides of a contact pair.
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->world = &self;
    state->slot = slot;
    state->id = nextColliderId++;
    state->owner.collider = state.get();
    ColliderState* raw = state.get();
    slots[slot] = std::move(state);
    ++liveColliders;
    return raw;
}

void PhysicsWorld::Impl::FreeColliderState(ColliderState* state) {
    // Unwatch looks for the entry by slot and id, so it has to run while the state is alive. The
    // slot number is copied out for the same reason before the state is destroyed.
    Unwatch(*state);
    const uint32_t slot = state->slot;
    slots[slot].reset();
    freeSlots.push_back(slot);
    --liveColliders;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
    if (collider.state_) return;
    // A parked collider still has its state. In this world it is simply woken; a state resting in
    // another world is dropped there first, and the collider is then registered here from scratch.
    if (ColliderState* parked = collider.parked_.get()) {
        if (parked->world == this) {
            impl_->Unpark(collider);
            return;
        }
        parked->world->DropParked(collider);
    }
    ColliderState* s = impl_->NewColliderState(collider);
    s->wheel = dynamic_cast<WheelCollider*>(&collider) != nullptr;
    s->layer = PhysicsLayerOf(collider.gameObject()->layer);
    s->stamp = collider.transform()->changeStamp();
    collider.state_.set(s);
    impl_->Watch(*s);
    // Nothing is in Bullet yet. The shape is built and the collider given its place by the next
    // SyncColliders or SyncPending, so components added together may come in any order.
    impl_->MarkPending(*s);
}

void PhysicsWorld::Remove(Collider& collider, bool notify) {
    ColliderState* s = collider.state_.get();
    if (!s) return;
    // Pairs it took part in end now; their exit messages go out after it has left.
    std::vector<TouchingPair> ended;
    for (TouchingPair& p : impl_->touching) {
        // Pairs already marked dead are left alone, so an exit is not sent twice. Only a pair
        // whose enter was reported earns an exit.
        if (p.dead || (p.a.get() != &collider && p.b.get() != &collider)) continue;
        p.dead = true;
        if (p.entered) ended.push_back(p);
    }
    // These records hold raw pointers to the state that is about to be freed, so both sides are
    // cleared.
    for (ContactRecord& r : impl_->records)
        if (r.a == s || r.b == s) r.a = r.b = nullptr;
    impl_->Detach(*s);
    impl_->FreeColliderState(s);
    collider.state_.set(nullptr);
    if (impl_->unloading || !notify) return;
    // Sent from copies once the collider has no state, so the messages neither walk the live list
    // nor depend on the freed state.
    for (const TouchingPair& p : ended) impl_->SendExit(p);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.state_) return;
    if (BodyState* parked = rb.parked_.get()) {
        if (parked->world == this) {
            impl_->Unpark(rb);
            return;
        }
        parked->world->DropParked(rb);
    }
    Impl& w = *impl_;
    auto state = std::make_unique<BodyState>();
    BodyState& b = *state;
    b.rb = &rb;
    b.world = this;
    b.owner.body = &b;
    b.frame.setIdentity();
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    // The mass is kept above zero because Bullet takes a zero mass to mean a static body. This
    // mass and the unit inertia serve only until UpdateMass works out the real values.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass_, 1e-7f), nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    // Makes Bullet call the contact-added callback for this body's contacts.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const btTransform pose = Impl::TransformPoseOf(*rb.transform());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // Set before ApplyKind, which then sees no change of kind and skips the switch-over, but still
    // applies the flags and the freeze factors.
    b.kinematic = rb.isKinematic_;
    b.stamp = rb.transform()->changeStamp();
    rb.state_.set(&b);
    b.index = w.bodies.size();
    w.bodies.push_back(std::move(state));
    w.Watch(b);
    w.TouchBody(b);
    w.ApplyKind(b);
    w.AddBodyToWorld(b);
    w.MarkPending(b);
    // Velocities given to the component before it had a body are handed over here. ApplyKind has
    // already set the factors, so a frozen axis gets zero. A kinematic body drops these values.
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb.velocity_) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_) * b.body->getAngularFactor());
    }
    rb.velocity_ = Vector3::zero;
    rb.angularVelocity_ = Vector3::zero;
    // Colliders below it now move with it (or with a nearer body): home them again.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(true))
        if (ColliderState* s = c->state_.get(); s && s->world == this) w.Detach(*s);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyState* b = rb.state_.get();
    if (!b) return;
    Impl& w = *impl_;
    // Joints go first, because their constraints refer to the Bullet body destroyed below.
    w.DropJointsOf(*b);
    // The children keep their states and built shapes and only lose their place. The next sync
    // gives them to a body further up, or makes them fixed objects if there is none.
    for (ColliderState* s : b->children) {
        s->body = nullptr;
        s->childIndex = -1;
        s->homed = false;
        w.MarkPending(*s);
    }
    for (ColliderState* s : b->triggers) {
        // A trigger's object was flagged kinematic for following this body. It is discarded, and
        // Home makes a new one with flags that suit the trigger's next place.
        if (s->object) w.RemoveObject(s->object.get());
        s->object.reset();
        if (s->byQuery) {
            w.queryTriggers.erase(std::remove(w.queryTriggers.begin(), w.queryTriggers.end(), s), w.queryTriggers.end());
            s->byQuery = false;
        }
        s->body = nullptr;
        s->homed = false;
        w.MarkPending(*s);
    }
    for (ColliderState* s : b->wheels) {
        s->body = nullptr;
        s->homed = false;
        w.MarkPending(*s);
    }
    // The work queues hold raw pointers, so the body has to leave each of them before its state is
    // freed.
    w.pendingBodies.erase(std::remove(w.pendingBodies.begin(), w.pendingBodies.end(), b), w.pendingBodies.end());
    w.dirtyBodies.erase(std::remove(w.dirtyBodies.begin(), w.dirtyBodies.end(), b), w.dirtyBodies.end());
    w.Unwatch(*b);
    b->children.clear();
    b->triggers.clear();
    b->wheels.clear();
    w.RemoveBodyFromWorld(*b);
    if (b->swept) w.sweptBodies.erase(std::remove(w.sweptBodies.begin(), w.sweptBodies.end(), b), w.sweptBodies.end());
    rb.state_.set(nullptr);
    rb.velocity_ = Vector3::zero;
    rb.angularVelocity_ = Vector3::zero;
    auto it = std::find_if(w.bodies.begin(), w.bodies.end(), [&](auto& p) { return p.get() == b; });
    if (it != w.bodies.end()) {
        // Fills the gap with the last body instead of shifting the list, and corrects that body's
        // index. Removing body 2 of five moves body 4 into place 2. The index therefore gives the
        // position in the list, not the order of registration.
        std::swap(*it, w.bodies.back());
        (*it)->index = static_cast<size_t>(it - w.bodies.begin());
        w.bodies.pop_back();
    }
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.state_) return;
    auto state = std::make_unique<JointState>();
    state->joint = &joint;
    state->world = this;
    // The component gets a raw pointer to the state owned by the list. No constraint exists yet at
    // this point.
    joint.state_.set(state.get());
    impl_->joints.push_back(std::move(state));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointState* j = joint.state_.get();
    if (!j) return;
    // The constraint is destroyed while its state is still in the list; the component's handle is
    // cleared before the entry is erased.
    impl_->DestroyJoint(*j);
    joint.state_.set(nullptr);
    auto& joints = impl_->joints;
    joints.erase(std::remove_if(joints.begin(), joints.end(), [&](auto& p) { return p.get() == j; }), joints.end());
}

// ---------------------------------------------------------------- colliders

btTransform PhysicsWorld::Impl::TransformPoseOf(const Transform& t) { return PoseOf(t.position(), t.rotation()); }

btTransform PhysicsWorld::Impl::ColliderPose(const ColliderState& s) const {
    // The pose carries no scale. BuildShape has already put the scale into the shape and into this
    // offset.
    return TransformPoseOf(*s.collider->transform()) * s.offset;
}

btTransform PhysicsWorld::Impl::LocalToBody(const ColliderState& s, const BodyState& b) const {
    // Measured from the body's transform, not from its centre of mass; the body's frame is applied
    // separately when the compound is filled. Without rotation, a body at x = 10 and a collider at
    // x = 12 with an offset of 0.5 give a local x of 2.5.
    return TransformPoseOf(*b.rb->transform()).inverse() * ColliderPose(s);
}

PhysicsWorld::Impl::BodyState* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    // The collider's own object is searched first, then its parents, so the nearest body wins. A
    // Rigidbody without a state in this world is passed over and the climb goes on. Null means the
    // collider stands alone.
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (!rb) continue;
            if (rb->state_ && rb->state_->world == &self) return rb->state_.get();
            // (parked, and about to come back with the collider)
            if (rb->parked_ && rb->parked_->world == &self) return rb->parked_.get();
        }
    }
    return nullptr;
}

namespace {

// The transforms from the collider up to its body's transform (or to the root).
void RecordChain(ColliderState& s) {
    s.chain.clear();
    const Transform* stop = s.body ? s.body->rb->transform() : nullptr;
    for (const Transform* t = s.collider->transform(); t; t = t->parent()) {
        s.chain.push_back(t);
        if (t == stop) break;
    }
}

bool ChainIntact(const ColliderState& s) {
    // Catches a change of parent anywhere between the collider and its body, or the root if it has
    // none. A body newly added in between would not show here; Add for a Rigidbody deals with that
    // by detaching the colliders below it.
    for (size_t i = 0; i + 1 < s.chain.size(); ++i)
        if (s.chain[i]->parent() != s.chain[i + 1]) return false;
    if (s.chain.empty()) return false;
    if (s.body) return s.chain.back() == s.body->rb->transform();
    return s.chain.back()->parent() == nullptr;
}

} // namespace

bool PhysicsWorld::Impl::BuildShape(ColliderState& s, const BodyState* body) {
    Collider& c = *s.collider;
    const ColliderShape d = c.DescribeShape();
    const Vector3 scale = c.transform()->lossyScale();
    // Released from user to used: a triangle shape refers to the index array, and the array refers
    // to the two vectors cleared after it.
    s.shape.reset();
    s.meshArray.reset();
    s.meshVertices.clear();
    s.meshIndices.clear();
    s.kind = d.kind;
    s.shapeVersion = c.shapeVersion();
    s.scale = scale;
    // Set even if no shape comes out, as with an empty mesh, so Home does not try again until the
    // version, scale or trigger flag changes.
    s.shapeBuilt = true;
    s.hullForBody = false;
    s.mesh = d.mesh;
    s.dims = Place(d, Vector3::zero, Quaternion::identity, scale);
    s.dims.mesh = s.mesh.get();
    s.offset.setIdentity();
    // The centre is scaled here because poses are rigid. A centre of (0, 1, 0) under a scale of
    // (2, 3, 2) gives an offset of (0, 3, 0).
    s.offset.setOrigin(ToBt(Vector3::Scale(d.center, scale)));
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h = s.dims.halfExtents;
            // A flat box is given a tiny thickness, so no axis is degenerate.
            h = Vector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f));
            s.dims.halfExtents = h;
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin is capped at a quarter of the thinnest half extent: 0.02 gives 0.005,
            // while anything from 0.04 up gives 0.01. Bullet takes a box's margin from the inside,
            // so the outer size stays the same.
            box->setMargin(std::min(0.01f, 0.25f * std::min({h.x, h.y, h.z})));
            s.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            s.dims.radius = std::max(s.dims.radius, 1e-4f);
            s.shape = std::make_unique<btSphereShape>(s.dims.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            s.dims.radius = std::max(s.dims.radius, 1e-4f);
            // Bullet's capsule height is the distance between the cap centres, so the caps are not
            // counted in it. A direction other than 0 or 2 means the Y axis.
            const float r = s.dims.radius, h = 2.0f * s.dims.halfSegment;
            if (d.direction == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (d.direction == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else s.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const CollisionMesh* mesh = d.mesh.get();
            if (!mesh || mesh->vertices.empty()) break;
            // Bullet's triangle mesh shape is meant for objects that the solver does not move, so
            // a solid mesh on a dynamic body becomes a hull. A trigger keeps its triangles,
            // because it lives in an object of its own.
            const bool onDynamicBody = body && !body->rb->isKinematic() && !c.isTrigger();
            if (!d.convex && onDynamicBody) {
                Debug::LogWarning("Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported; '" +
                                  c.gameObject()->name + "' uses its convex hull.");
                // Remembers that the hull was forced by the body. Home compares this with what the
                // current body needs and rebuilds the shape if they differ.
                s.hullForBody = true;
            }
            if (d.convex || onDynamicBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box, which is then worked out once after the
                // last point.
                for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.005f);
                s.shape = std::move(hull);
                break;
            }
            const int vertexCount = static_cast<int>(mesh->vertices.size());
            for (const Vector3& v : mesh->vertices) {
                const Vector3 w = Vector3::Scale(v, scale);
                s.meshVertices.insert(s.meshVertices.end(), {w.x, w.y, w.z});
            }
            // Steps over whole triangles only, so with seven indices two triangles are read and
            // the last index is ignored. Triangles that name a vertex outside the list are
            // dropped, as Bullet would read the vertex without a check.
            for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                const int a = mesh->triangles[i], b = mesh->triangles[i + 1], t = mesh->triangles[i + 2];
                if (a < 0 || b < 0 || t < 0 || a >= vertexCount || b >= vertexCount || t >= vertexCount) continue;
                s.meshIndices.insert(s.meshIndices.end(), {a, b, t});
            }
            if (s.meshIndices.empty()) break;
            // Bullet keeps pointers into these vectors and copies nothing, so they must not change
            // or move while the shape exists. The strides are three ints and three btScalars.
            s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                vertexCount, s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
            break;
        }
        case ColliderShape::Kind::None: break;
    }
    // Leads from a Bullet shape back to its collider, which a compound's owner record alone could
    // not tell.
    if (s.shape) s.shape->setUserPointer(&s);
    return s.shape != nullptr;
}

void PhysicsWorld::Impl::Detach(ColliderState& s) {
    // Takes the collider out of whichever place Home gave it, but keeps the built shape for the
    // next one.
    if (s.object) {
        RemoveObject(s.object.get());
        s.object.reset();
    }
    if (s.byQuery) {
        queryTriggers.erase(std::remove(queryTriggers.begin(), queryTriggers.end(), &s), queryTriggers.end());
        s.byQuery = false;
    }
    if (BodyState* b = s.body) {
        auto drop = [&](std::vector<ColliderState*>& list) {
            auto it = std::find(list.begin(), list.end(), &s);
            if (it == list.end()) return false;
            list.erase(it);
            return true;
        };
        // The compound is rebuilt at once. It still holds a raw pointer to this collider's shape,
        // which may be freed next, and the indices of the later siblings have shifted.
        if (drop(b->children)) {
            s.childIndex = -1;
            RebuildCompound(*b);
            b->massDirty = true;
            TouchBody(*b);
        } else if (!drop(b->triggers)) {
            drop(b->wheels);
        }
        s.body = nullptr;
    }
    s.childIndex = -1;
    s.homed = false;
    // Has no effect while a collider is being synced, since SyncCollider homes it straight after
    // detaching.
    MarkPending(s);
}

void PhysicsWorld::Impl::SetStandaloneActivation(ColliderState& s, bool active) {
    if (!s.object) return;
    // A follower is active only while its body is awake; a fixed object rests.
    const int want = active ? ACTIVE_TAG : kStaticState;
    if (s.object->getActivationState() == want) return;
    s.object->forceActivationState(want);
    // The world's per-step passes leave out objects they found asleep: a woken one is walked again.
    if (active) world->Walk(s.object.get());
}

void PhysicsWorld::Impl::Home(ColliderState& s) {
    Collider& c = *s.collider;
    // The collider must not be homed already, or it would enter the body's lists twice.
    // SyncCollider detaches it first.
    BodyState* b = FindBody(c);
    s.trigger = c.isTrigger();
    s.layer = PhysicsLayerOf(c.gameObject()->layer);
    // A wheel gets neither a shape nor an object here; it is only listed with its body.
    if (s.wheel) {
        s.body = b;
        if (b) b->wheels.push_back(&s);
        s.homed = true;
        RecordChain(s);
        return;
    }
    // Whether this body calls for a hull in place of the triangles. The same mesh may need
    // rebuilding though nothing about it changed, for example after moving from a kinematic body
    // to a dynamic one.
    const bool wantHull = s.kind == ColliderShape::Kind::Mesh && !c.DescribeShape().convex && b &&
                          !b->rb->isKinematic() && !s.trigger;
    if (!s.shapeBuilt || (s.kind == ColliderShape::Kind::Mesh && wantHull != s.hullForBody)) BuildShape(s, b);
    s.body = b;
    s.homed = true;
    RecordChain(s);
    // A collider without a shape counts as homed but is in no list and has no object, so it
    // collides with nothing.
    if (!s.shape) return;
    if (b && !s.trigger) {
        s.local = LocalToBody(s, *b);
        b->children.push_back(&s);
        // The rebuild waits for the body's turn, so ten colliders homed in one sync cost one new
        // compound, not ten.
        b->structureDirty = true;
        b->massDirty = true;
        TouchBody(*b);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setUserPointer(&s.owner);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // With a body the object is kinematic, because it is moved along by hand; alone it is static.
    flags |= b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->setFriction(0.6f);
    if (b) {
        s.local = LocalToBody(s, *b);
        b->triggers.push_back(&s);
        object->setWorldTransform(b->TransformPose() * s.local);
    } else {
        object->setWorldTransform(ColliderPose(s));
    }
    s.object = std::move(object);
    // A trigger that the query will handle is not added to the Bullet world, so it has no
    // broadphase handle. UpdateAabb, RemoveObject and Refresh test for the handle and pass it
    // over.
    if (uint32_t solids = ~0u; b && s.trigger && FoundByQuery(s, solids)) {
        s.byQuery = true;
        s.querySolids = solids;
        queryTriggers.push_back(&s);
    } else {
        world->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    SetStandaloneActivation(s, b && b->body->isActive());
}

void PhysicsWorld::Impl::UpdateColliderPose(ColliderState& s) {
    // A collider's stamp also changes when its whole body moves. The pose relative to the body is
    // then the same and there is nothing to do: if both move from x = 0 to x = 5, the local pose
    // stays as it was.
    if (BodyState* b = s.body) {
        if (s.wheel) return;
        const btTransform local = LocalToBody(s, *b);
        if (SameTransform(local, s.local)) return;
        s.local = local;
        if (s.childIndex >= 0) {
            // The child's pose is taken into the centre-of-mass frame. Moving a collider also
            // shifts the computed mass properties, unless both the centre and the inertia were set
            // by hand.
            b->compound->updateChildTransform(s.childIndex, b->frame.inverse() * local, true);
            if (!b->rb->customCenterOfMass_ || !b->rb->customInertia_) {
                b->massDirty = true;
                TouchBody(*b);
            }
            if (b->inWorld) world->updateSingleAabb(b->body.get());
        } else if (s.object) {
            s.object->setWorldTransform(b->TransformPose() * local);
            UpdateAabb(s.object.get());
        }
    } else if (s.object) {
        const btTransform pose = ColliderPose(s);
        if (SameTransform(pose, s.object->getWorldTransform())) return;
        s.object->setWorldTransform(pose);
        UpdateAabb(s.object.get());
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& s) {
    // While the flag is up, MarkPending ignores requests, so the Detach below does not queue the
    // same collider again. The old value is put back at the end, which keeps nested use correct.
    struct Syncing {
        bool& flag;
        bool was;
        explicit Syncing(bool& f) : flag(f), was(f) { flag = true; }
        ~Syncing() { flag = was; }
    } guard(syncing);
    Collider& c = *s.collider;
    const Transform* t = c.transform();
    const uint32_t stamp = t->changeStamp();
    const bool moved = stamp != s.stamp;
    const int layer = PhysicsLayerOf(c.gameObject()->layer);
    // A new layer needs no new shape, only a fresh look at the pairs. An unhomed collider has none
    // yet, and Home reads the layer itself.
    if (layer != s.layer) {
        s.layer = layer;
        if (s.homed) RefreshCollider(s);
    }
    bool rehome = !s.homed;
    if (!rehome && !s.wheel) {
        // Scale is compared only when the transform reported a change, because reading it means
        // climbing the parents. Clearing shapeBuilt is what makes Home build the shape again.
        const bool rebuild = s.shapeVersion != c.shapeVersion() || c.isTrigger() != s.trigger ||
                             (moved && s.shapeBuilt && t->lossyScale() != s.scale);
        if (rebuild) s.shapeBuilt = false;
        rehome = rebuild;
    }
    if (!rehome && moved && !ChainIntact(s)) rehome = true;
    if (rehome) {
        if (s.homed) Detach(s);
        Home(s);
    } else if (moved) {
        UpdateColliderPose(s);
    }
    // The value read at the start is stored, so a change made during the work still counts as new
    // next time.
    s.stamp = stamp;
}

void PhysicsWorld::Impl::SyncColliders() {
    // The colliders components reported and those on changed objects; the others are as
    // they were filed.
    std::vector<std::pair<uint32_t, uint32_t>>& look = lookScratch;
    look.clear();
    // The swap empties the queue and reuses old storage. Anything queued during the walk goes into
    // the other list, not into the one being walked.
    look.swap(pending);
    look.insert(look.end(), dirty.begin(), dirty.end());
    dirty.clear();
    if (look.empty()) return;
    // Sorting brings duplicates together, so a collider both reported and changed is synced once.
    // It also makes the order depend on the slots, not on who reported first.
    std::sort(look.begin(), look.end());
    look.erase(std::unique(look.begin(), look.end()), look.end());
    // The lookup needs both slot and id, so entries for colliders that are gone fall away even
    // when their slot has been reused.
    for (auto [slot, id] : look)
        if (ColliderState* s = Lookup(static_cast<int>(id), static_cast<int>(slot)); s && !s->parked) SyncCollider(*s);
    look.clear();
}

void PhysicsWorld::Impl::Watch(ColliderState& s) {
    const GameObject* go = s.collider->gameObject();
    // Remembered so that Unwatch looks under the same key that was used here.
    s.watchedObject = go;
    watched[go].colliders.emplace_back(s.slot, s.id);
    s.collider->transform()->WatchChanges();
}

void PhysicsWorld::Impl::Unwatch(ColliderState& s) {
    auto it = watched.find(s.watchedObject);
    s.watchedObject = nullptr;
    if (it == watched.end()) return;
    auto& list = it->second.colliders;
    list.erase(std::remove(list.begin(), list.end(), std::make_pair(s.slot, s.id)), list.end());
    // Colliders and a body on one object share an entry, so it goes only when the last of them has
    // left.
    if (list.empty() && !it->second.body) watched.erase(it);
}

void PhysicsWorld::Impl::Watch(BodyState& b) {
    watched[b.rb->gameObject()].body = &b;
    b.rb->transform()->WatchChanges();
}

void PhysicsWorld::Impl::Unwatch(BodyState& b) {
    auto it = watched.find(b.rb->gameObject());
    // An entry that meanwhile names another body is left to that body.
    if (it == watched.end() || it->second.body != &b) return;
    it->second.body = nullptr;
    if (it->second.colliders.empty()) watched.erase(it);
}

void PhysicsWorld::Impl::NoteChanged(const GameObject& object) {
    auto it = watched.find(&object);
    if (it == watched.end()) return;
    // These go to the dirty list, not the pending one, so SyncPending leaves them for a full sync.
    // Repeats are harmless, as SyncColliders removes them.
    dirty.insert(dirty.end(), it->second.colliders.begin(), it->second.colliders.end());
    if (BodyState* b = it->second.body) TouchBody(*b);
}

void PhysicsWorld::Impl::TouchBody(BodyState& b) {
    // The flag saves a search of the queue and keeps a body from being listed twice. SyncBodies
    // lowers it again.
    if (b.queued) return;
    b.queued = true;
    dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::MarkPending(ColliderState& s) {
    if (!syncing) pending.emplace_back(s.slot, s.id);
}

void PhysicsWorld::Impl::MarkPending(BodyState& b) {
    if (std::find(pendingBodies.begin(), pendingBodies.end(), &b) == pendingBodies.end()) pendingBodies.push_back(&b);
}

void PhysicsWorld::Impl::SyncPending() {
    // A lighter pass than Sync: it handles newly queued colliders and their bodies, but collects
    // no transform changes and teleports no body. The bodies also stay in the dirty queue for the
    // next full sync.
    if (pending.empty() && pendingBodies.empty()) return;
    auto list = std::move(pending);
    pending.clear();
    for (auto [slot, id] : list)
        if (ColliderState* s = Lookup(static_cast<int>(id), static_cast<int>(slot)); s && !s->parked) {
            SyncCollider(*s);
            if (s->body) MarkPending(*s->body);
        }
    auto touched = std::move(pendingBodies);
    pendingBodies.clear();
    for (BodyState* b : touched) {
        // The compound comes first, because UpdateMass moves its children by the indices that the
        // rebuild assigns.
        if (b->structureDirty) RebuildCompound(*b);
        if (b->massDirty) UpdateMass(*b);
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::AddBodyToWorld(BodyState& b) {
    if (b.inWorld || b.swept) return;
    world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet would otherwise put a kinematic body to sleep while it is standing still, and its
    // contacts would no longer be followed.
    if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyState& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::ApplyKind(BodyState& b) {
    Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic_;
    // The body is out of the world while its kind changes. The new kind is stored before it
    // returns, because AddBodyToWorld reads it to decide whether the body may sleep.
    if (kinematic != b.kinematic) {
        const bool was = b.inWorld;
        RemoveBodyFromWorld(b);
        b.kinematic = kinematic;
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        if (!kinematic) b.body->forceActivationState(ACTIVE_TAG);
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        if (was) AddBodyToWorld(b);
        for (ColliderState* s : b.triggers) RefreshCollider(*s);
        // A concave mesh becomes a hull on a dynamic body and back on a kinematic one.
        for (ColliderState* s : b.children)
            if (s->kind == ColliderShape::Kind::Mesh) {
                // The complement of a number always differs from the number, so the next sync sees
                // a version mismatch and rebuilds the mesh for the new kind.
                s->shapeVersion = ~s->collider->shapeVersion();
                TouchCollider(*s);
            }
    }
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    const RigidbodyConstraints c = rb.constraints_;
    // A factor of 0 stops Bullet from changing motion along that axis and 1 leaves it free.
    // Freezing only the Y position gives (1, 0, 1).
    auto free = [&](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                      free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                       free(RigidbodyConstraints::FreezeRotationY),
                                       free(RigidbodyConstraints::FreezeRotationZ)));
    b.massDirty = true;
    TouchBody(b);
    UpdateSweptMembership(b);
}

void PhysicsWorld::Impl::RebuildCompound(BodyState& b) {
    // A bounding tree over the children is requested only from five children up; below that a
    // plain walk is used.
    auto compound = std::make_unique<btCompoundShape>(b.children.size() > 4, static_cast<int>(b.children.size()));
    // Children are placed relative to the centre of mass, where Bullet has a body's origin. With
    // the centre at x = 1, a child at local x = 3 goes to x = 2.
    const btTransform inv = b.frame.inverse();
    b.layerUnion = 0;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderState* s = b.children[i];
        s->childIndex = static_cast<int>(i);
        compound->addChildShape(inv * s->local, s->shape.get());
        b.layerUnion |= 1 << s->layer;
    }
    b.compound = std::move(compound);
    b.body->setCollisionShape(b.compound.get());
    ChooseShape(b);
    // Pairs were filtered with the old children.
    if (b.inWorld) Refresh(b.body.get());
    b.structureDirty = false;
    // Fast bodies sweep against thin colliders when continuous detection is on.
    if (b.rb->detectionMode_ != CollisionDetectionMode::Discrete && b.rb->detectionMode_ != CollisionDetectionMode::Swept &&
        !b.children.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        // Bullet sweeps a body that moves further than the threshold in one step. A box of 1 by 1
        // by 0.2 has a thinnest half extent of 0.1, giving a threshold of 0.05 and a swept sphere
        // of radius 0.04. A threshold of zero, as below, turns this off.
        const btVector3 e = (hi - lo) * 0.5f;
        const float r = std::max(1e-3f, std::min({e.x(), e.y(), e.z()}));
        b.body->setCcdMotionThreshold(r * 0.5f);
        b.body->setCcdSweptSphereRadius(r * 0.4f);
    } else {
        b.body->setCcdMotionThreshold(0.0f);
        b.body->setCcdSweptSphereRadius(0.0f);
    }
}

void PhysicsWorld::Impl::UpdateMass(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btTransform principal;
    principal.setIdentity();
    btVector3 inertia(1, 1, 1);
    const float mass = std::max(rb.mass_, 1e-7f);
    if (!b.children.empty()) {
        // A temporary compound holds the children relative to the body's transform, so Bullet
        // returns the centre of mass and principal axes in those coordinates.
        btCompoundShape temp(false, static_cast<int>(b.children.size()));
        std::vector<btScalar> masses;
        float total = 0.0f;
        for (ColliderState* s : b.children) {
            temp.addChildShape(s->local, s->shape.get());
            const float v = ShapeVolume(*s);
            masses.push_back(v);
            total += v;
        }
        // Mass is shared by volume: 10 units over volumes 1 and 3 become 2.5 and 7.5. If all
        // volumes are zero the shares are equal, which avoids a division by zero.
        for (btScalar& m : masses) m = total > 0.0f ? mass * m / total : mass / static_cast<float>(masses.size());
        temp.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    } else {
        inertia = btVector3(mass, mass, mass) * (1.0f / 6.0f);   // a unit cube
    }
    btTransform frame = principal;
    // Values set by hand replace the computed ones one by one. The floor on the inertia keeps its
    // inverse finite.
    if (rb.customCenterOfMass_) frame.setOrigin(ToBt(rb.centerOfMass_));
    if (rb.customInertiaRotation_) frame.setRotation(ToBt(rb.inertiaRotation_.normalized()));
    if (rb.customInertia_) inertia = ToBt(rb.inertiaTensor_);
    inertia.setMax(btVector3(1e-7f, 1e-7f, 1e-7f));

    // Both poses are read while b.frame is still the old one. The body's origin then moves to the
    // new centre of mass without moving the game object.
    const btTransform transformPose = b.TransformPose();
    const btTransform interpolation = b.body->getInterpolationWorldTransform() * b.frame.inverse() * frame;
    b.frame = frame;
    b.inertia = inertia;
    const btTransform pose = transformPose * frame;
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. That gap is kept for a kinematic body and closed for a dynamic one.
    b.body->setInterpolationWorldTransform(b.kinematic ? interpolation : pose);
    const btTransform inv = frame.inverse();
    for (ColliderState* s : b.children)
        if (s->childIndex >= 0) b.compound->updateChildTransform(s->childIndex, inv * s->local, false);
    b.compound->recalculateLocalAabb();
    if (b.kinematic) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks a body static when its mass is set to zero, so that flag is removed and the
        // kinematic one restored.
        b.body->setCollisionFlags((b.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
    // A new frame can centre a lone child or move it off centre, which changes the shape Bullet
    // should use. Pairs made with the former shape are then formed again.
    if (ChooseShape(b) && b.inWorld) Refresh(b.body.get());
    if (b.inWorld) world->updateSingleAabb(b.body.get());
    b.massDirty = false;
}

bool PhysicsWorld::Impl::ChooseShape(BodyState& b) {
    // A body of one collider centred on its centre of mass collides with that shape itself,
    // which saves Bullet the compound's bookkeeping; the compound still describes it.
    btCollisionShape* want = b.compound.get();
    if (b.compound->getNumChildShapes() == 1) {
        const btTransform& child = b.compound->getChildTransform(0);
        if (SameTransform(child, btTransform::getIdentity())) want = b.compound->getChildShape(0);
    }
    if (b.body->getCollisionShape() == want) return false;
    b.body->setCollisionShape(want);
    return true;
}

void PhysicsWorld::Impl::MoveFollowers(BodyState& b) {
    if (b.triggers.empty()) return;
    // Bullet moves only the rigid body; its triggers are separate objects that have to be carried
    // along and given the body's state of sleep.
    const btTransform pose = b.TransformPose();
    const bool active = b.body->isActive();
    for (ColliderState* s : b.triggers) {
        if (!s->object || s->parked) continue;
        s->object->setWorldTransform(pose * s->local);
        UpdateAabb(s->object.get());
        SetStandaloneActivation(*s, active);
    }
}

void PhysicsWorld::Impl::TeleportToTransform(BodyState& b) {
    const btTransform pose = TransformPoseOf(*b.rb->transform()) * b.frame;
    b.body->setWorldTransform(pose);
    // A dynamic body takes the jump without gaining speed from it and is woken to react at its new
    // place. A kinematic body keeps its old interpolation pose, from which Bullet works out its
    // velocity.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) world->updateSingleAabb(b.body.get());
    MoveFollowers(b);
}

void PhysicsWorld::Impl::SyncBodies() {
    pendingBodies.clear();
    if (dirtyBodies.empty()) return;
    // The bodies on changed objects and those to rebuild, in the order of the body list.
    std::vector<BodyState*>& list = bodyScratch;
    list.clear();
    list.swap(dirtyBodies);
    // Lowered before the work starts, so a body touched during this pass is queued for the next
    // one.
    for (BodyState* b : list) b->queued = false;
    std::sort(list.begin(), list.end(), [](const BodyState* x, const BodyState* y) { return x->index < y->index; });
    for (BodyState* ptr : list) {
        BodyState& b = *ptr;
        if (b.parked) continue;   // looked at when it comes back
        // The order counts: the mass needs the new child indices, and the teleport needs the new
        // centre-of-mass frame.
        if (b.structureDirty) RebuildCompound(b);
        if (b.massDirty) UpdateMass(b);
        const uint32_t stamp = b.rb->transform()->changeStamp();
        // A stamp other than the one WriteBodies stored means that something else moved the
        // transform, so the body follows it.
        if (stamp != b.stamp) {
            TeleportToTransform(b);
            b.stamp = stamp;
        }
    }
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
    const btVector3 g = ToBt(Physics::gravity);
    // Bullet's setGravity visits the world's bodies to pass the value on, so it is called only
    // when the value has changed.
    if (!gravitySet || g != gravity) {
        world->setGravity(g);
        gravity = g;
        gravitySet = true;
    }
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_numIterations = std::max(1, Physics::defaultSolverIterations);
    info.m_restitutionVelocityThreshold = std::max(0.0f, Physics::bounceThreshold);
    const btVector3 zero(0, 0, 0);
    for (auto& ptr : bodies) {
        BodyState& b = *ptr;
        if (b.parked) {
            b.activeBeforeStep = false;
            continue;
        }
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        // The velocities from before this step's forces and drag are kept.
        b.preVelocity = body.getLinearVelocity();
        b.preAngular = body.getAngularVelocity();
        const bool moveTarget = rb.hasMovePosition_ || rb.hasMoveRotation_;
        btTransform target = btTransform::getIdentity();   // (only a body sent somewhere needs its pose)
        if (moveTarget) {
            target = b.TransformPose();
            // Each half of the request replaces only its own part, so a position alone keeps the
            // current rotation.
            if (rb.hasMovePosition_) target.setOrigin(ToBt(rb.movePosition_));
            if (rb.hasMoveRotation_) target.setRotation(ToBt(rb.moveRotation_.normalized()));
        }
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        if (b.kinematic) {
            if (moveTarget) {
                // Only the world pose is set. The interpolation pose stays behind, so Bullet sees
                // the move as velocity and can push what is in the way.
                body.setWorldTransform(target * b.frame);
                b.writePose = true;
            }
            rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = Vector3::zero;
            rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3::zero;
            b.activeBeforeStep = true;
            continue;
        }
        const bool hasGravity = !(body.getFlags() & BT_DISABLE_WORLD_GRAVITY);
        if (rb.useGravity != hasGravity) {
            if (rb.useGravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(gravity);
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(zero);
            }
        }
        // The threshold is an energy per unit of mass while Bullet wants a speed, hence v =
        // sqrt(2E): 0.005 becomes 0.1. The same number serves for turning.
        const float threshold = std::sqrt(2.0f * std::max(0.0f, rb.sleepThreshold));
        body.setSleepingThresholds(threshold, threshold);
        if (moveTarget) {
            const btTransform pose = target * b.frame;
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.writePose = true;
        }
        const bool pushed = rb.force_ != Vector3::zero || rb.impulse_ != Vector3::zero ||
                            rb.torque_ != Vector3::zero || rb.angularImpulse_ != Vector3::zero ||
                            rb.angularAcceleration_ != Vector3::zero || rb.angularVelocityChange_ != Vector3::zero;
        // Only a body that was actually pushed is woken; waking all of them would keep the whole
        // world from sleeping.
        if (pushed) {
            body.activate(true);
            body.applyCentralForce(ToBt(rb.force_));
            body.applyTorque(ToBt(rb.torque_));
            body.applyCentralImpulse(ToBt(rb.impulse_));
            body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
            // The acceleration is scaled by the step and the change is taken whole, neither
            // depending on mass: 10 for 0.02 s plus a change of 1 gives 1.2.
            const btVector3 dw = ToBt(rb.angularAcceleration_ * dt + rb.angularVelocityChange_);
            body.setAngularVelocity(body.getAngularVelocity() + dw * body.getAngularFactor());
            rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = Vector3::zero;
            rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3::zero;
        }
        // Read after the pushes, which may have woken the body. WriteBodies uses it to write the
        // final pose of a body that falls asleep during the step.
        b.activeBeforeStep = body.isActive();
        if (!b.activeBeforeStep) continue;
        // Dividing instead of subtracting keeps strong drag from turning the motion round: drag
        // 100 at 0.02 s leaves a third of the speed, where 1 - 2 would reverse it.
        if (rb.drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * dt));
        btVector3 w = body.getAngularVelocity();
        if (rb.angularDrag > 0.0f) w /= 1.0f + rb.angularDrag * dt;
        const float maxW = std::max(0.0f, rb.maxAngularVelocity);
        // Scales the spin down to the limit and keeps its axis; 14 against a limit of 7 is halved.
        // The length cannot be zero here, since its square exceeds a limit that is at least zero.
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        body.setAngularVelocity(w);
    }
}

void PhysicsWorld::Impl::WriteBodies() {
    std::vector<std::pair<int, BodyState*>> written;
    bool nested = false;
    for (auto& ptr : bodies) {
        BodyState& b = *ptr;
        if (b.parked) continue;
        const bool write = b.writePose || (!b.kinematic && (b.activeBeforeStep || b.body->isActive()));
        if (!write) {
            // Triggers of a sleeping body sleep with it.
            for (ColliderState* s : b.triggers) SetStandaloneActivation(*s, b.body->isActive());
            continue;
        }
        // Parents are written before their descendants. Writing a parent moves everything below
        // it, so a nested body's own pose has to come later to stand.
        int depth = 0;
        for (const Transform* t = b.rb->transform()->parent(); t; t = t->parent()) ++depth;
        nested = nested || depth > 0;
        written.emplace_back(depth, &b);
    }
    if (nested)
        std::stable_sort(written.begin(), written.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : written) {
        const btTransform pose = b->TransformPose();
        b->rb->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // Done in a second loop, because a later write may change stamps below it. Storing the final
    // stamps keeps the next sync from taking these writes for moves made by a script.
    for (auto& [depth, b] : written) {
        b->writePose = false;
        b->stamp = b->rb->transform()->changeStamp();
        for (ColliderState* s : b->children) s->stamp = s->collider->transform()->changeStamp();
        for (ColliderState* s : b->triggers) s->stamp = s->collider->transform()->changeStamp();
        MoveFollowers(*b);
    }
}

// ---------------------------------------------------------------- pairs

void PhysicsWorld::Impl::Refresh(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    // Removing and adding the object makes the broadphase filter its pairs again.
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        // Adding an object can change its activation state, so the old one is put back and a
        // sleeping body stays asleep.
        const int state = body->getActivationState();
        world->removeRigidBody(body);
        world->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body->forceActivationState(state);
    } else {
        const int state = object->getActivationState();
        world->removeCollisionObject(object);
        world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        object->forceActivationState(state);
    }
}

void PhysicsWorld::Impl::RefreshCollider(ColliderState& s) {
    // A child has no broadphase entry of its own, so the whole body is refreshed after its mask of
    // child layers is worked out again.
    if (s.body && s.childIndex >= 0) {
        s.body->layerUnion = 0;
        for (ColliderState* c : s.body->children) s.body->layerUnion |= 1 << c->layer;
        Refresh(s.body->body.get());
    } else if (s.object) {
        Refresh(s.object.get());
    }
}

void PhysicsWorld::RefilterAll() {
    // Triggers found by a query have no broadphase pairs to renew; QueryTriggers applies the layer
    // and ignore rules afresh on each pass.
    Impl& w = *impl_;
    for (auto& b : w.bodies)
        if (b->inWorld) w.Refresh(b->body.get());   // (a parked body keeps its sleep)
    for (auto& s : w.slots)
        if (s && s->object) w.Refresh(s->object.get());
}

void PhysicsWorld::Refilter(const Collider& collider) {
    if (ColliderState* s = collider.state_.get(); s && s->world == this) impl_->RefreshCollider(*s);
}

// ---------------------------------------------------------------- migration

void PhysicsWorld::Impl::MigrateForeign() {
    // What rests parked here for an object now in another scene is dropped; the components
    // come back in their new world when enabled.
    std::vector<Collider*> parkedColliders;
    // The lists are filled before anything is dropped, because dropping changes the containers
    // being walked.
    for (auto& s : slots)
        if (s && s->parked && s->collider->gameObject()->scene() != &scene) parkedColliders.push_back(s->collider);
    std::vector<Rigidbody*> parkedRigidbodies;
    for (auto& b : bodies)
        if (b->parked && b->rb->gameObject()->scene() != &scene) parkedRigidbodies.push_back(b->rb);
    for (Collider* c : parkedColliders) self.DropParked(*c);
    for (Rigidbody* rb : parkedRigidbodies) self.DropParked(*rb);
    // With the parked ones gone, what is left under another scene is live and has to be moved, not
    // dropped.
    std::vector<Collider*> colliders;
    for (auto& s : slots)
        if (s && s->collider->gameObject()->scene() != &scene) colliders.push_back(s->collider);
    std::vector<Rigidbody*> movedBodies;
    for (auto& b : bodies)
        if (b->rb->gameObject()->scene() != &scene) movedBodies.push_back(b->rb);
    std::vector<Joint*> movedJoints;
    for (auto& j : joints)
        if (j->joint->gameObject()->scene() != &scene) movedJoints.push_back(j->joint);
    if (colliders.empty() && movedBodies.empty() && movedJoints.empty()) return;
    const bool wasUnloading = unloading;
    unloading = true;   // moving between worlds is not leaving: no exit messages
    // Add returns at once for a component that still has a state, so each one has to leave here
    // before it can enter its new world.
    for (Collider* c : colliders) self.Remove(*c);
    for (Rigidbody* rb : movedBodies) self.Remove(*rb);
    for (Joint* j : movedJoints) self.Remove(*j);
    unloading = wasUnloading;
    for (Rigidbody* rb : movedBodies) PhysicsWorld::Of(*rb).Add(*rb);
    for (Collider* c : colliders) PhysicsWorld::Of(*c).Add(*c);
    for (Joint* j : movedJoints) PhysicsWorld::Of(*j).Add(*j);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Sync() {
    Impl& w = *impl_;
    PhysicsModule::Instance().CollectChanges();
    w.SyncColliders();
    w.SyncBodies();
}

void PhysicsWorld::SyncPending() { impl_->SyncPending(); }

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Without elapsed time nothing is synced or simulated, and queued changes wait for the next
    // call.
    if (dt <= 0.0f) return;
    w.lastStep = dt;
    // Strays come only from objects that changed scenes.
    if (w.seenObjectMoves != Scene::objectMoves()) {
        w.seenObjectMoves = Scene::objectMoves();
        w.MigrateForeign();
    }
    Sync();
    w.SyncJoints(dt);
    w.PrepareBodies(dt);
    w.StepWheels(dt);
    w.ApplySprings();
    // Run at the poses from before the step, which are also the poses at which Bullet detects
    // contacts before it moves the bodies.
    w.QueryTriggers();
    w.SweepBodies(dt);
    // With zero substeps Bullet advances exactly once by dt and neither splits the time nor
    // carries any over.
    w.world->stepSimulation(dt, 0);
    w.WriteBodies();
    w.CheckBrokenJoints();
    w.CollectContacts();
}

// ---------------------------------------------------------------- triggers found by a query

namespace {

// The distance from a point to the segment [a, b].
btScalar DistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    // The position along the segment is clamped to its ends. For a segment from x = 0 to x = 4 and
    // a point at x = 6, 24 / 16 = 1.5 becomes 1 and the distance is 2. A segment without length is
    // treated as its first point.
    btScalar t = length2 > 0 ? (p - a).dot(ab) / length2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (p - (a + ab * t)).length();
}

// Whether a sphere overlaps a shape at a pose, as the narrow phase would find it (a trigger's
// contact: a distance of zero or less). Primitives are worked out exactly; other convex
// shapes by the signed distance of the sphere's centre; concave ones are left to the caller
// (-1).
int SphereOverlaps(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (centre - pose.getOrigin()).length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The half height reaches from the middle to a cap centre, so the caps are covered by
            // adding the capsule's radius to the reach.
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            return DistanceToSegment(centre, pose * axis, pose * -axis) <= radius + capsule.getRadius();
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 local = pose.invXform(centre);
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 outside(0, 0, 0);
            // In the box's own axes, each component is how far the centre lies beyond a face, or
            // zero within it. With half extents of 1, a centre at (2, 0, 0) is 1 outside, so a
            // sphere of radius 1 just touches.
            for (int i = 0; i < 3; ++i) outside[i] = std::max(btFabs(local[i]) - half[i], btScalar(0));
            return outside.length2() <= radius * radius;
        }
        default: break;
    }
    if (!shape.isConvex()) return -1;
    btGjkEpaSolver2::sResults results;
    // The query uses the bare centre with no margin; the distance is negative inside the shape, so
    // comparing it with the radius covers both cases.
    const btScalar distance =
        btGjkEpaSolver2::SignedDistance(centre, 0, static_cast<const btConvexShape*>(&shape), pose, results);
    return distance <= radius;
}

// Collects the broadphase's objects whose boxes overlap a box.
struct BoxOverlaps : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& found;
    explicit BoxOverlaps(std::vector<btCollisionObject*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // Returning true lets the search go on to the next box.
        return true;
    }
};

// Whether any contact of a pair test reaches a given collider with a distance of zero or less.
struct TouchesCollider : btCollisionWorld::ContactResultCallback {
    const ColliderState* want;
    bool touches = false;
    explicit TouchesCollider(const ColliderState* c) : want(c) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet can also report points that are near but still apart, which the distance test
        // rejects. The wanted collider may come as either side of the pair, so both are checked.
        if (cp.getDistance() <= 0 && (ResolveCollider(w1) == want || ResolveCollider(w0) == want)) touches = true;
        return 0;
    }
};

// Whether a component on the collider's object or its body's object has trigger hooks.
bool SideListensToTriggers(const ColliderState& c) {
    const GameObject* own = c.collider->gameObject();
    if (own->ContactHooks() & kTriggerHooks) return true;
    const GameObject* bodyObject = c.body ? c.body->rb->gameObject() : nullptr;
    return bodyObject && (bodyObject->ContactHooks() & kTriggerHooks);
}

} // namespace

bool PhysicsWorld::Impl::FoundByQuery(const ColliderState& s, uint32_t& solidLayers) const {
    // QueryTriggers reads the shape as a sphere, so nothing else may qualify.
    if (s.kind != ColliderShape::Kind::Sphere || !s.shape) return false;
    bool any = false;
    solidLayers = 0;
    const GameObject* own = s.collider->gameObject();
    for (const auto& c : own->components()) {
        if (!(c->ContactHooks() & kTriggerHooks)) continue;
        const Component& component = *c;
        uint32_t layers = 0;
        // All listeners on the trigger's own object have to agree to the query; a single one that
        // does not sends the trigger to the broadphase. If there is no listener the answer is also
        // no.
        if (!TriggerHearing::FoundByQuery(typeid(component), &layers)) return false;
        solidLayers |= layers;
        any = true;
    }
    // Listeners on the body's object hear the trigger's messages too, of every collider.
    const GameObject* bodyObject = s.body ? s.body->rb->gameObject() : nullptr;
    if (bodyObject && bodyObject != own && (bodyObject->ContactHooks() & kTriggerHooks)) solidLayers = ~0u;
    return any;
}

void PhysicsWorld::Impl::UpdateAabb(btCollisionObject* object) {
    // Objects outside the broadphase, such as triggers found by a query, have no box to update.
    if (object && object->getBroadphaseHandle()) world->updateSingleAabb(object);
}

void PhysicsWorld::Impl::RemoveObject(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle()) world->removeCollisionObject(object);
}

// Before the step, as the narrow phase looks at the broadphase's pairs: each trigger found by
// a query takes the objects in its sphere's box, the pairs the broadphase's filter would let
// through, and of their colliders those the layers let meet it and its sphere overlaps.
void PhysicsWorld::Impl::QueryTriggers() {
    queryHits.clear();
    if (queryTriggers.empty()) return;
    const PhysicsModule& module = PhysicsModule::Instance();
    const bool anyHearing = TriggerHearing::Any();
    // A sight meets the same crowd as the sights next to it: what a candidate's listeners
    // are and where its shape lies are worked out once a pass, not for every sight that finds it.
    // (One count for every world: a collider that moves to another world never meets a pass
    // number it has seen.)
    static uint32_t passes = 0;
    // Zero is skipped when the counter wraps round, so no pass is ever numbered 0.
    const uint32_t pass = ++passes == 0 ? ++passes : passes;
    auto candidate = [pass](ColliderState& c) -> ColliderState& {
        if (c.candidatePass != pass) {
            c.candidatePass = pass;
            // Only triggers have a hearing mask that matters here. A solid gets 0 and is judged by
            // querySolids and its own listeners.
            c.candidateHears = c.trigger ? HearingOf(c) : 0u;
            c.candidateListens = SideListensToTriggers(c);
            // A collider without an object of its own sits in a compound, so its pose is the
            // body's pose times that of the child.
            c.candidatePose = c.object ? c.object->getWorldTransform()
                                       : c.body->body->getWorldTransform() * c.body->compound->getChildTransform(c.childIndex);
        }
        return c;
    };
    std::vector<btCollisionObject*>& found = queryFound;
    for (ColliderState* s : queryTriggers) {
        BodyState* own = s->body;
        // The same conditions as in the pair filter, tested once for the trigger's own side before
        // any search is made.
        if (!s->object || !own || !own->inWorld || own->parked || s->parked || !own->rb->detectCollisions()) continue;
        const uint32_t hears = HearingOf(*s);
        const btTransform& pose = s->object->getWorldTransform();
        const btVector3 centre = pose.getOrigin();
        const btScalar radius = static_cast<const btSphereShape&>(*s->shape).getRadius();
        // Only a trigger that ignores some collider asks for each pair whether it is ignored.
        const bool mayIgnore = module.anyIgnored() && module.MayIgnore(s->collider->GetInstanceID());
        btVector3 lo, hi;
        s->shape->getAabb(pose, lo, hi);
        found.clear();
        BoxOverlaps overlaps(found);
        // Looks among broadphase objects only, so another trigger that is itself found by a query
        // does not turn up here.
        broadphase->aabbTest(lo, hi, overlaps);
        for (btCollisionObject* object : found) {
            // The broadphase filter's tests (ObjectsMayTouch), the cheapest first: another
            // trigger is met only when one side hears the other's layer.
            auto* other = object ? static_cast<ObjectOwner*>(object->getUserPointer()) : nullptr;
            if (!other) continue;
            if (ColliderState* c = other->collider; c && c->trigger && anyHearing && !((hears >> c->layer) & 1u) &&
                                                    !((candidate(*c).candidateHears >> s->layer) & 1u))
                continue;
            const BodyState* body = BodyOf(*other);
            if (body == own || (body && !body->rb->detectCollisions())) continue;
            if ((body && body->parked) || (other->collider && other->collider->parked)) continue;   // at rest in a pool
            ForEachCollider(*other, [&](ColliderState& c) {
                if (!module.LayersCollide(s->layer, c.layer)) return;
                // A solid collider on a layer the trigger does not act on, whose own side does
                // not listen either: a pair no one would hear.
                if (!c.trigger && !((s->querySolids >> c.layer) & 1u) && !candidate(c).candidateListens) return;
                if (mayIgnore && module.Ignored(s->collider->GetInstanceID(), c.collider->GetInstanceID())) return;
                // Costs grow from line to line: masks and ignore lists have already ruled out most
                // candidates before any geometry is tested. A result of -1 hands a concave shape
                // to Bullet's own pair test.
                int overlap = SphereOverlaps(centre, radius, *c.shape, candidate(c).candidatePose);
                if (overlap < 0) {
                    TouchesCollider touches(&c);
                    world->contactPairTest(s->object.get(), object, touches);
                    overlap = touches.touches;
                }
                if (overlap) queryHits.emplace_back(s, &c);
            });
        }
    }
}

// The pairs found before the step, as the narrow phase's manifolds would give them: one
// contact each, between the colliders' centres.
void PhysicsWorld::Impl::AppendQueryRecords() {
    // The step's records are in key order; the hits are put in key order on their own (a
    // sort of small keys, not of whole records) and merged in after the records of equal
    // keys, as a stable sort of the two lists one after the other would place them.
    queryOrder.clear();
    queryOrder.reserve(queryHits.size());
    for (size_t i = 0; i < queryHits.size(); ++i) {
        const uint32_t a = queryHits[i].first->id;
        const uint32_t b = queryHits[i].second->id;
        // The smaller id goes in the upper half, so both orders of a pair share one key: ids 7 and
        // 3 give 3 in the upper 32 bits and 7 in the lower. The hit's index is stored beside the
        // key and decides between equal keys.
        const uint64_t key = a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
        queryOrder.emplace_back(key, static_cast<uint32_t>(i));
    }
    std::sort(queryOrder.begin(), queryOrder.end());
    queryRecords.clear();
    queryRecords.reserve(queryOrder.size());
    for (auto [key, index] : queryOrder) {
        ColliderState* a = queryHits[index].first;
        ColliderState* b = queryHits[index].second;
        // Side a is the one with the smaller id, in agreement with the key.
        if (a->id > b->id) std::swap(a, b);
        ContactRecord& r = queryRecords.emplace_back(PairRecord(a, b, true));
        r.count = 1;
        ContactSample sample;
        const btVector3 pa = a->bulletObject() ? a->bulletObject()->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
        const btVector3 pb = b->bulletObject() ? b->bulletObject()->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
        sample.point = FromBt((pa + pb) * 0.5f);
        const btVector3 towardsA = pa - pb;
        // The normal points from b towards a. With a at height 2 and b at height 0, the point lies
        // at height 1 and the normal is up. Coinciding centres give no direction to normalise, so
        // up is used.
        sample.normalOnA = towardsA.length2() > 0 ? FromBt(towardsA.normalized()) : Vector3::up;
        points.push_back(sample);
    }
    queryHits.clear();
    if (queryRecords.empty()) return;
    // The length is kept as a number, since the insertion may move the storage and invalidate
    // iterators. It marks where the two sorted runs meet, which the merge relies on.
    const size_t stepRecords = records.size();
    records.insert(records.end(), queryRecords.begin(), queryRecords.end());
    std::inplace_merge(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(stepRecords), records.end(),
                       [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
}

} // namespace platform
