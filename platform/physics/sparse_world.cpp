/*
 * Runs Bullet's per-step passes over walked_, a subset of the world's object array kept in the
 * array's order. Adding an object lists it through Walk, removal goes through Removing, which
 * repairs the order, and Prune drops settled objects after a step. SparseIslandManager reads the
 * same list to number objects before the unions and to store their islands afterwards. The mark in
 * the third user index mirrors membership of the list, so the two must change together.
 */
#include "platform/physics/sparse_world.h"

#include <algorithm>

namespace platform::physics_detail {

namespace {

// Marks a walked object (in the object's third user index, which nothing else here uses).
constexpr int kWalkedMark = 0x5157;

bool IsWalked(const btCollisionObject* object) { return object->getUserIndex3() == kWalkedMark; }

// An index alone proves little, since an object in another world has one too; the slot must hold
// this very object.
bool InWorld(const btCollisionWorld& world, const btCollisionObject* object) {
    const int index = object->getWorldArrayIndex();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    return index >= 0 && index < objects.size() && objects[index] == object;
}

bool ByWorldIndex(const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}

} // namespace

// ---------------------------------------------------------------- islands

void SparseIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    if (world != &world_) {
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        return;
    }
    // The union-find's elements are the non-static objects numbered in array order.
    int index = 0;
    // Static and kinematic objects take no number: a static object followed by two dynamic ones
    // gives the dynamic ones tags 0 and 1 and a union-find of two elements. Objects left out of
    // the list are not counted either, so the numbers match a full walk.
    for (btCollisionObject* object : world_.Walked()) {
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1));
    }
    // The elements must be reset before findUnions joins them, since it addresses them by the tags
    // just given.
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void SparseIslandManager::storeIslandActivationState(btCollisionWorld* world) {
    if (world != &world_) {
        btSimulationIslandManager::storeIslandActivationState(world);
        return;
    }
    // Counts with the same order and the same test as updateActivationState, so index meets the
    // element that object was given there. The stored position must be the one in the world's
    // array, not in walked_, because Bullet looks up an island's objects in that array.
    int index = 0;
    btUnionFind& unionFind = getUnionFind();
    for (btCollisionObject* object : world_.Walked()) {
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(unionFind.find(index));
            // The element remembers where its object sits in the world's array.
            unionFind.getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        } else {
            // With no island and companion -2 the object holds the values Prune looks for.
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
    }
}

// ---------------------------------------------------------------- the world

SparseWalkWorld::SparseWalkWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      islands_(std::make_unique<SparseIslandManager>(*this)) {
    // The plain manager the base made stays with it (it frees it); the steps use this one.
    islandsOwnedByBase_ = m_islandManager;
    m_islandManager = islands_.get();
}

SparseWalkWorld::~SparseWalkWorld() {
    // The base destructor frees whatever m_islandManager points to, so it must get its own manager
    // back; islands_ frees the other one.
    m_islandManager = islandsOwnedByBase_;
    // Objects can outlive the world, and a mark left behind would make a later world's Walk take
    // them as listed already. Walked objects must therefore still exist at this point.
    for (btCollisionObject* object : walked_) object->setUserIndex3(-1);
}

// Sorting waits until the order is needed, so several wakes cost one sort. The reference is to the
// live list: walking or removing objects while looping over it would invalidate the loop.
const std::vector<btCollisionObject*>& SparseWalkWorld::Walked() {
    if (unsorted_) {
        std::sort(walked_.begin(), walked_.end(), ByWorldIndex);
        unsorted_ = false;
    }
    return walked_;
}

void SparseWalkWorld::Walk(btCollisionObject* object) {
    // The mark test prevents duplicates, and an object not yet in this world is ignored, so adding
    // must come before walking.
    if (!object || IsWalked(object) || !InWorld(*this, object)) return;
    object->setUserIndex3(kWalkedMark);
    // A newly added object is the array's last: the order holds.
    if (!walked_.empty() && ByWorldIndex(object, walked_.back())) unsorted_ = true;
    // An older object that wakes lands out of order here: with indices 2, 5 and 9 listed, index 4
    // goes after 9 and the list waits for a sort.
    walked_.push_back(object);
}

void SparseWalkWorld::Unwalk(btCollisionObject* object) {
    if (!IsWalked(object)) return;
    object->setUserIndex3(-1);
    // The mark guarantees that find succeeds, and erasing keeps the order of the rest.
    walked_.erase(std::find(walked_.begin(), walked_.end(), object));
}

void SparseWalkWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Walk(object);
}

void SparseWalkWorld::addRigidBody(btRigidBody* body) {
    // Bullet skips a body without a collision shape; Walk then finds it is not in the world and
    // leaves it out.
    btDiscreteDynamicsWorld::addRigidBody(body);
    Walk(body);
}

void SparseWalkWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Walk(body);
}

template <class F>
void SparseWalkWorld::Removing(btCollisionObject* object, F&& remove) {
    // Bullet's removal functions can call one another through the virtual overrides. A nested call
    // goes straight to the base, so the list is repaired once, by the outermost call.
    if (removing_ || !object) {
        remove();
        return;
    }
    removing_ = true;
    Unwalk(object);
    const btCollisionObjectArray& objects = getCollisionObjectArray();
    // Both the last object and the index are noted now, because the removal changes the array and
    // resets the removed object's index.
    btCollisionObject* last = objects.size() > 0 ? objects[objects.size() - 1] : nullptr;
    const int index = object->getWorldArrayIndex();
    remove();
    removing_ = false;
    // The array's last object may have taken the removed one's place: it moves among the
    // walked objects to where its new index puts it.
    if (!last || last == object || !IsWalked(last) || last->getWorldArrayIndex() != index || unsorted_) return;
    // Example: indices 1, 4, 7 and 9 are walked and 4 is removed. Object 9 takes slot 4, so the
    // list reads 1, 7, 4 until the rotation makes it 1, 4, 7. The binary search needs a sorted
    // list, hence the early return when a sort is pending.
    auto at = std::find(walked_.begin(), walked_.end(), last);
    auto to = std::lower_bound(walked_.begin(), at, last, ByWorldIndex);
    std::rotate(to, at, at + 1);
}

void SparseWalkWorld::removeRigidBody(btRigidBody* body) {
    Removing(body, [&] { btDiscreteDynamicsWorld::removeRigidBody(body); });
}

void SparseWalkWorld::removeCollisionObject(btCollisionObject* object) {
    if (btRigidBody* body = btRigidBody::upcast(object); body && !removing_) {
        removeRigidBody(body);
        return;
    }
    Removing(object, [&] { btDiscreteDynamicsWorld::removeCollisionObject(object); });
}

void SparseWalkWorld::updateAabbs() {
    // Bullet has this flag on by default, so the shorter walk takes effect once it is turned off.
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* object : Walked())
        if (object->isActive()) updateSingleAabb(object);
}

void SparseWalkWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* object : Walked()) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void SparseWalkWorld::predictUnconstraintMotion(btScalar timeStep) {
    const btVector3 zero(0, 0, 0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Both conditions count: a sleeping body that still carries velocity is damped and
        // predicted like an awake one.
        if (body->getActivationState() == ISLAND_SLEEPING && body->getLinearVelocity() == zero &&
            body->getAngularVelocity() == zero)
            continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void SparseWalkWorld::internalSingleStepSimulation(btScalar timeStep) {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    // Pruning waits for the end of the step, when island tags and sleep states are up to date.
    Prune();
}

void SparseWalkWorld::Prune() {
    // Rigid bodies stay listed even when asleep. Other objects leave once they already hold what
    // the passes would write, so skipping them changes nothing. The test also clears the mark,
    // which works because remove_if applies it once per object and keeps the order of those that
    // stay.
    auto settled = [](btCollisionObject* object) {
        const bool out = !btRigidBody::upcast(object) && object->isStaticOrKinematicObject() && !object->isActive() &&
                         object->getIslandTag() == -1 && object->getCompanionId() == -2 &&
                         object->getHitFraction() == btScalar(1);
        if (out) object->setUserIndex3(-1);
        return out;
    };
    walked_.erase(std::remove_if(walked_.begin(), walked_.end(), settled), walked_.end());
}

} // namespace platform::physics_detail
