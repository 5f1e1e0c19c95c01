// Contacts: which colliders touched in the step, and the enter / stay / exit messages.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_overlap.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

// Colliders within this distance of each other are in contact (triggers: overlapping).
constexpr float kContactOffset = 0.01f;

ColliderState* DefaultCollider(const btCollisionObject* object) {
    auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    if (owner->body && !owner->body->children.empty()) return owner->body->children.front();
    return nullptr;
}

// Called by Bullet for every contact point it makes or refreshes: it marks the point with
// the colliders on both sides and sets the combined friction and bounciness.
bool OnContactPoint(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                    int, int) {
    ColliderState* a = ResolveCollider(w0);
    ColliderState* b = ResolveCollider(w1);
    cp.m_partId0 = a ? static_cast<int>(a->id) : -1;
    cp.m_index0 = a ? static_cast<int>(a->slot) : -1;
    cp.m_partId1 = b ? static_cast<int>(b->id) : -1;
    cp.m_index1 = b ? static_cast<int>(b->slot) : -1;
    const PhysicMaterial* ma = a ? a->collider->sharedMaterial() : nullptr;
    const PhysicMaterial* mb = b ? b->collider->sharedMaterial() : nullptr;
    constexpr auto kAverage = PhysicMaterialCombine::Average;
    cp.m_combinedFriction = PhysicMaterial::Combine(ma ? ma->dynamicFriction : 0.6f, ma ? ma->frictionCombine : kAverage,
                                                    mb ? mb->dynamicFriction : 0.6f, mb ? mb->frictionCombine : kAverage);
    cp.m_combinedRestitution = PhysicMaterial::Combine(ma ? ma->bounciness : 0.0f, ma ? ma->bounceCombine : kAverage,
                                                       mb ? mb->bounciness : 0.0f, mb ? mb->bounceCombine : kAverage);
    return true;
}

// Children of compound bodies are filtered one by one (layers, ignored pairs).
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<ColliderState*>(s0->getUserPointer());
    auto* b = static_cast<ColliderState*>(s1->getUserPointer());
    if (!a || !b) return true;
    const PhysicsModule& module = PhysicsModule::Instance();
    if (!module.LayersCollide(a->layer, b->layer)) return false;
    if (module.anyIgnored() && module.Ignored(a->collider->GetInstanceID(), b->collider->GetInstanceID())) return false;
    return true;
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Whether a component on the object has one of the hooks in `hooks` (ContactHook bits).
bool Listens(const GameObject* go, unsigned hooks) {
    return go && go->activeInHierarchy() && (go->ContactHooks() & hooks);
}

// Calls fn on every component of the object that has the hook (active objects only), each
// call guarded; components without it would do nothing with the message.
template <class F>
void SendTo(GameObject* go, unsigned hook, F&& fn) {
    if (!go || !go->activeInHierarchy() || !(go->ContactHooks() & hook)) return;
    Ref<GameObject> alive(go);
    for (size_t i = 0; alive && go->activeInHierarchy() && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!(c->ContactHooks() & hook)) continue;
        Engine::SafeCall([&] { fn(*c); });
    }
}

GameObject* BodyObjectIfOther(Collider* collider, Rigidbody* body) {
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    return bodyObject && bodyObject != collider->gameObject() ? bodyObject : nullptr;
}

// Whether the collider's object or its body's object has a component with the hook.
bool SideListens(Collider* collider, Rigidbody* body, unsigned hook) {
    return collider && (Listens(collider->gameObject(), hook) || Listens(BodyObjectIfOther(collider, body), hook));
}

// The collider's object, then its body's object when that is another one.
template <class F>
void SendToSide(Collider* collider, Rigidbody* body, unsigned hook, F&& fn) {
    if (!collider) return;
    GameObject* bodyObject = BodyObjectIfOther(collider, body);
    SendTo(collider->gameObject(), hook, fn);
    if (bodyObject) SendTo(bodyObject, hook, fn);
}

} // namespace

namespace physics_detail {

ColliderState* ResolveCollider(const btCollisionObjectWrapper* wrapper) {
    for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent)
        if (auto* s = static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer())) return s;
    return wrapper ? DefaultCollider(wrapper->getCollisionObject()) : nullptr;
}

void DecidingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& own = static_cast<WorldDispatcher&>(dispatcher);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && own.world.DecideTriggerPair(pair, dispatcher)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void InstallBulletCallbacks() {
    gContactAddedCallback = &OnContactPoint;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

} // namespace physics_detail

// ---------------------------------------------------------------- trigger pairs decided by shape

namespace {

// The collider a Bullet object's own shape stands for, when that shape is one the overlap
// test measures (a body of one collider, a standalone collider, a trigger).
ColliderState* MeasurableCollider(const btCollisionObject* object) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape || !OverlapMeasurable(*shape)) return nullptr;
    auto* state = static_cast<ColliderState*>(shape->getUserPointer());
    return state ? state : DefaultCollider(object);
}

} // namespace

bool PhysicsWorld::Impl::DecideTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& bullet) {
    // The first look at a pair is Bullet's own: it makes the pair's algorithm and manifold as
    // it always does, so the dispatcher's list of manifolds stays the same.
    if (!pair.m_algorithm) return false;
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* w0 = o0 ? static_cast<const ObjectOwner*>(o0->getUserPointer()) : nullptr;
    auto* w1 = o1 ? static_cast<const ObjectOwner*>(o1->getUserPointer()) : nullptr;
    if (!w0 || !w1) return false;
    // (A trigger always has a collision object of its own.)
    if (!(w0->collider && w0->collider->trigger) && !(w1->collider && w1->collider->trigger)) return false;
    ColliderState* a = MeasurableCollider(o0);
    ColliderState* b = a ? MeasurableCollider(o1) : nullptr;
    if (!b || !(a->trigger || b->trigger) || a == b) return false;
    const uint64_t key = a->id < b->id ? PairKey(a->id, b->id) : PairKey(b->id, a->id);
    // How the last step left the pair: decided here (its manifold then empty), and how.
    auto before = std::lower_bound(decidedBefore.begin(), decidedBefore.end(), std::pair<uint64_t, bool>(key, false));
    const bool decided = before != decidedBefore.end() && before->first == key;
    if (!bullet.needsCollision(o0, o1)) {
        // Bullet leaves the pair and its manifold as they were (both sides asleep): a pair
        // decided here goes on as it was decided, any other keeps what its manifold holds.
        if (!decided) return false;
        if (before->second) decidedHits.emplace_back(a, b);
        decidedNow.emplace_back(key, before->second);
        return true;
    }
    const Overlap overlap = DecideOverlap(*o0->getCollisionShape(), o0->getWorldTransform(), *o1->getCollisionShape(),
                                          o1->getWorldTransform());
    if (overlap == Overlap::Unsure) return false;
    if (!decided) {
        // Its manifold holds what Bullet found last: emptied, as the pair is decided here from now on.
        decidedManifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(decidedManifolds);
        for (int i = 0; i < decidedManifolds.size(); ++i)
            if (decidedManifolds[i]->getNumContacts() > 0) decidedManifolds[i]->clearManifold();
    }
    const bool overlapping = overlap == Overlap::Overlapping;
    if (overlapping) decidedHits.emplace_back(a, b);
    decidedNow.emplace_back(key, overlapping);
    return true;
}

ContactRecord PhysicsWorld::Impl::PairRecord(ColliderState* a, ColliderState* b, bool trigger) const {
    if (a->id > b->id) std::swap(a, b);
    ContactRecord r;
    r.key = PairKey(a->id, b->id);
    r.a = a;
    r.b = b;
    r.trigger = trigger;
    const BodyState* ba = a->body;
    const BodyState* bb = b->body;
    r.asleep = !(ba && ba->body->isActive() && !ba->kinematic) && !(bb && bb->body->isActive() && !bb->kinematic);
    const btVector3 va = ba ? ba->preVelocity : btVector3(0, 0, 0);
    const btVector3 vb = bb ? bb->preVelocity : btVector3(0, 0, 0);
    r.relativeVelocity = FromBt(vb - va);
    r.first = static_cast<int>(points.size());
    return r;
}

// ---------------------------------------------------------------- collecting

void PhysicsWorld::Impl::CollectContacts() {
    records.clear();
    points.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (!o0->getUserPointer() || !o1->getUserPointer()) continue;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            ColliderState* a = Lookup(p.m_partId0, p.m_index0);
            ColliderState* b = Lookup(p.m_partId1, p.m_index1);
            if (!a || a->bulletObject() != o0) a = DefaultCollider(o0);
            if (!b || b->bulletObject() != o1) b = DefaultCollider(o1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->trigger || b->trigger;
            if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            bool flip = a->id > b->id;
            if (flip) std::swap(a, b);
            const uint64_t key = PairKey(a->id, b->id);
            // Points of one pair usually come together; start a record when the pair changes.
            if (records.empty() || records.back().key != key || records.back().first + records.back().count !=
                                                                    static_cast<int>(points.size())) {
                records.push_back(PairRecord(a, b, trigger));
            }
            ContactRecord& r = records.back();
            ContactSample sample;
            sample.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            sample.normalOnA = FromBt(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            sample.separation = p.getDistance();
            sample.impulse = p.getAppliedImpulse();
            r.impulse += sample.normalOnA * sample.impulse;
            points.push_back(sample);
            ++r.count;
        }
    }
    // The trigger pairs decided by shape, in the order the narrow phase met them.
    for (auto [a, b] : decidedHits) records.push_back(PairRecord(a, b, true));
    decidedHits.clear();
    std::sort(decidedNow.begin(), decidedNow.end());
    decidedBefore.swap(decidedNow);
    decidedNow.clear();
    AppendSweptRecords();
    std::stable_sort(records.begin(), records.end(), [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
    // The pairs of the triggers found by a query, merged in key order.
    AppendQueryRecords();
}

// ---------------------------------------------------------------- messages

namespace {

enum class EventKind { Enter, Stay, Exit };

struct PendingEvent {
    EventKind kind;
    bool trigger;
    size_t pair;          // into touching (enter, stay) or ended (exit)
    size_t firstRecord;   // into records (enter, stay)
    size_t recordCount;
};

// Fills `out` with the contact as side A (or side B when `asB`) sees it.
void FillCollision(Collision& out, const TouchingPair& pair, bool asB, const std::vector<ContactRecord>& records,
                   const std::vector<ContactSample>& points, size_t first, size_t count) {
    Collider* self = asB ? pair.b.get() : pair.a.get();
    Collider* other = asB ? pair.a.get() : pair.b.get();
    Rigidbody* otherBody = asB ? pair.bodyA.get() : pair.bodyB.get();
    out.collider = other;
    out.rigidbody = otherBody;
    out.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
    out.transform = otherBody ? otherBody->transform() : other->transform();
    out.contacts.clear();
    out.relativeVelocity = Vector3::zero;
    out.impulse = Vector3::zero;
    const float sign = asB ? -1.0f : 1.0f;
    for (size_t r = first; r < first + count; ++r) {
        const ContactRecord& rec = records[r];
        out.relativeVelocity = rec.relativeVelocity * sign;
        out.impulse += rec.impulse * sign;
        for (int i = rec.first; i < rec.first + rec.count; ++i) {
            const ContactSample& s = points[static_cast<size_t>(i)];
            ContactPoint cp;
            cp.point = s.point;
            cp.normal = s.normalOnA * sign;
            cp.thisCollider = self;
            cp.otherCollider = other;
            cp.separation = s.separation;
            out.contacts.push_back(cp);
        }
    }
}

unsigned HookOf(EventKind kind, bool trigger) {
    if (trigger)
        return kind == EventKind::Enter ? Component::kTriggerEnter
               : kind == EventKind::Stay ? Component::kTriggerStay
                                         : Component::kTriggerExit;
    return kind == EventKind::Enter ? Component::kCollisionEnter
           : kind == EventKind::Stay ? Component::kCollisionStay
                                     : Component::kCollisionExit;
}

void Deliver(EventKind kind, bool trigger, const TouchingPair& pair, const std::vector<ContactRecord>* records,
             const std::vector<ContactSample>* points, size_t first, size_t count) {
    const unsigned hook = HookOf(kind, trigger);
    for (int turn = 0; turn < 2; ++turn) {
        // A handler of the first side may have ended the pair (switched a collider off): its
        // exit has gone to both sides, and the second side hears no more of it.
        if (turn == 1 && kind != EventKind::Exit && pair.dead) return;
        const bool asB = (turn == 1) != pair.bFirst;
        Collider* self = asB ? pair.b.get() : pair.a.get();
        Collider* other = asB ? pair.a.get() : pair.b.get();
        if (!self || !other) return;
        Rigidbody* selfBody = asB ? pair.bodyB.get() : pair.bodyA.get();
        if (!SideListens(self, selfBody, hook)) continue;
        if (trigger) {
            SendToSide(self, selfBody, hook, [&](Component& c) {
                Collider* o = asB ? pair.a.get() : pair.b.get();
                if (!o) return;
                if (kind == EventKind::Enter) c.OnTriggerEnter(*o);
                else if (kind == EventKind::Stay) c.OnTriggerStay(*o);
                else c.OnTriggerExit(*o);
            });
        } else {
            // Built per side (handlers may set off nested messages while it is in use).
            Collision collision;
            if (records) FillCollision(collision, pair, asB, *records, *points, first, count);
            else FillCollision(collision, pair, asB, {}, {}, 0, 0);
            SendToSide(self, selfBody, hook, [&](Component& c) {
                if (kind == EventKind::Enter) c.OnCollisionEnter(collision);
                else if (kind == EventKind::Stay) c.OnCollisionStay(collision);
                else c.OnCollisionExit(collision);
            });
        }
    }
}

} // namespace

void PhysicsWorld::Impl::SendExit(const TouchingPair& pair) { Deliver(EventKind::Exit, pair.trigger, pair, nullptr, nullptr, 0, 0); }

void PhysicsWorld::DispatchContacts() {
    Impl& w = *impl_;
    std::vector<TouchingPair> previous = std::move(w.touching);
    std::vector<TouchingPair> next;
    std::vector<TouchingPair> ended;
    std::vector<PendingEvent> events;
    const auto& records = w.records;
    // Most pairs go on touching from step to step: room for them all at once.
    next.reserve(std::max(previous.size(), records.size()));
    events.reserve(std::max(previous.size(), records.size()));
    size_t p = 0, r = 0;
    auto groupEnd = [&](size_t start) {
        size_t e = start;
        while (e < records.size() && records[e].key == records[start].key) ++e;
        return e;
    };
    while (p < previous.size() || r < records.size()) {
        const bool havePrev = p < previous.size();
        const bool haveCur = r < records.size();
        const uint64_t pk = havePrev ? previous[p].key : ~0ull;
        const uint64_t rk = haveCur ? records[r].key : ~0ull;
        if (havePrev && (!haveCur || pk < rk)) {
            TouchingPair& old = previous[p++];
            if (!old.dead && old.entered) {
                ended.push_back(old);
                events.push_back({EventKind::Exit, old.trigger, ended.size() - 1, 0, 0});
            }
            continue;
        }
        const size_t end = groupEnd(r);
        const ContactRecord& rec = records[r];
        if (!rec.a || !rec.b) {
            // A collider of the pair left the world since the step (it ended the pair itself).
            if (havePrev && pk == rk) ++p;
            r = end;
            continue;
        }
        Rigidbody* bodyA = rec.a->body ? rec.a->body->rb : nullptr;
        Rigidbody* bodyB = rec.b->body ? rec.b->body->rb : nullptr;
        bool stays = false;
        if (havePrev && pk == rk) {
            TouchingPair& old = previous[p++];
            if (!old.dead && old.entered && old.trigger == rec.trigger) {
                stays = true;
                // The same two colliders (ids are never reused while they live): the pair
                // goes on as it was, its bodies brought up to date.
                TouchingPair& pair = next.emplace_back(std::move(old));
                pair.bFirst = rec.bFirst;
                if (pair.bodyA.get() != bodyA) pair.bodyA = Ref<Rigidbody>(bodyA);
                if (pair.bodyB.get() != bodyB) pair.bodyB = Ref<Rigidbody>(bodyB);
            } else if (!old.dead && old.entered) {
                ended.push_back(old);   // switched between trigger and solid
                events.push_back({EventKind::Exit, old.trigger, ended.size() - 1, 0, 0});
            }
        }
        if (!stays) {
            TouchingPair& pair = next.emplace_back();
            pair.key = rec.key;
            pair.a = rec.a->collider;
            pair.b = rec.b->collider;
            pair.bodyA = bodyA;
            pair.bodyB = bodyB;
            pair.slotA = rec.a->slot;
            pair.slotB = rec.b->slot;
            pair.trigger = rec.trigger;
            pair.bFirst = rec.bFirst;
            pair.entered = false;
        }
        const bool quietStay = stays && !rec.trigger && rec.asleep;
        if (!quietStay)
            events.push_back({stays ? EventKind::Stay : EventKind::Enter, rec.trigger, next.size() - 1, r, end - r});
        r = end;
    }
    // From here on removals see the new list (and end its pairs themselves).
    w.touching = std::move(next);
    for (const PendingEvent& e : events) {
        if (e.kind == EventKind::Exit) {
            Deliver(EventKind::Exit, e.trigger, ended[e.pair], nullptr, nullptr, 0, 0);
            continue;
        }
        TouchingPair& pair = w.touching[e.pair];
        if (pair.dead) continue;
        if (!pair.a || !pair.b) continue;
        if (e.kind == EventKind::Enter) pair.entered = true;
        // (Removals during the messages only mark pairs; the list itself stays put.)
        Deliver(e.kind, e.trigger, pair, &w.records, &w.points, e.firstRecord, e.recordCount);
    }
    // Joints that broke in the step.
    auto broken = std::move(w.brokenJoints);
    auto forces = std::move(w.brokenForces);
    w.brokenJoints.clear();
    w.brokenForces.clear();
    for (size_t i = 0; i < broken.size(); ++i) {
        Joint* joint = broken[i].get();
        if (!joint) continue;
        GameObject* go = joint->gameObject();
        const float force = forces[i];
        Engine::SafeCall([&] { go->SendMessage("OnJointBreak", force, SendMessageOptions::DontRequireReceiver); });
        if (broken[i]) Object::Destroy(joint);
    }
    w.records.clear();
    w.points.clear();
}

} // namespace platform
