// The physics world that walks only the objects a step can change: side by side with Bullet's
// plain discrete world built the same way, every step leaves every object where the plain
// world leaves it (pose, velocity, sleep, island), with the same contacts, through bodies
// falling asleep and waking, kinematic triggers put to sleep and woken, and objects removed
// from the middle of the world's array and added again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/sparse_world.h"

using platform::physics_detail::SparseWalkWorld;

namespace {

// One Bullet world and the objects put into it, built the same way for both kinds of world.
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape tile{btVector3(2, 0.5f, 2)};
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape zone{1.5f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;   // kinematic, not rigid bodies
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btRigidBody> mover;                        // a kinematic body sweeping the crates

    explicit Rig(bool sparse) {
        if (sparse)
            world = std::make_unique<SparseWalkWorld>(&dispatcher, &broadphase, &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setForceUpdateAllAabbs(false);
        world->setGravity(btVector3(0, -9.81f, 0));
        // A floor of static tiles, many more than the moving things, as in a city.
        for (int x = 0; x < 20; ++x)
            for (int z = 0; z < 20; ++z) {
                auto tileObject = std::make_unique<btCollisionObject>();
                tileObject->setCollisionShape(&tile);
                btTransform at = btTransform::getIdentity();
                at.setOrigin(btVector3(4.0f * x - 40.0f, -0.5f, 4.0f * z - 40.0f));
                tileObject->setWorldTransform(at);
                tileObject->setActivationState(ISLAND_SLEEPING);
                world->addCollisionObject(tileObject.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
                statics.push_back(std::move(tileObject));
            }
        // Stacks of crates that settle and fall asleep.
        for (int i = 0; i < 24; ++i) AddCrate(btVector3(1.2f * (i % 6) - 3.0f, 0.6f + 1.05f * (i / 6), 0.3f * (i % 2)));
        // Kinematic triggers standing on nothing, asleep as a sleeping body's sensors are.
        for (int i = 0; i < 6; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&zone);
            trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            btTransform at = btTransform::getIdentity();
            at.setOrigin(btVector3(-3.0f + 1.2f * i, 1.0f, 0));
            trigger->setWorldTransform(at);
            world->addCollisionObject(trigger.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            trigger->forceActivationState(ISLAND_SLEEPING);
            triggers.push_back(std::move(trigger));
        }
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &crate);
        mover = std::make_unique<btRigidBody>(info);
        mover->setCollisionFlags(mover->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        mover->setWorldTransform(MoverPose(0));
        world->addRigidBody(mover.get());
        mover->forceActivationState(DISABLE_DEACTIVATION);
    }

    ~Rig() {
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }

    void AddCrate(const btVector3& at) {
        btVector3 inertia;
        crate.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &crate, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        world->addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }

    static btTransform MoverPose(int step) {
        btTransform at = btTransform::getIdentity();
        at.setOrigin(btVector3(-8.0f + 0.02f * static_cast<float>(step % 800), 0.5f, 4.0f));
        return at;
    }

    // What happens to both worlds at a step, before it runs.
    void Script(int step) {
        mover->setWorldTransform(MoverPose(step));
        switch (step) {
            case 150:   // a static tile from the middle of the array leaves (the last object takes its place)
                world->removeCollisionObject(statics[37].get());
                break;
            case 200:   // a crate leaves and comes back at the array's end
                world->removeRigidBody(bodies[5].get());
                world->addRigidBody(bodies[5].get());
                break;
            case 260:   // sleeping triggers wake, as their body's sensors do when it wakes
                for (int i = 0; i < 3; ++i) WakeTrigger(*triggers[static_cast<size_t>(i)]);
                break;
            case 330:
                for (int i = 0; i < 3; ++i) triggers[static_cast<size_t>(i)]->forceActivationState(ISLAND_SLEEPING);
                break;
            case 400:   // the tile comes back, and a crate drops onto the sleeping stacks
                world->addCollisionObject(statics[37].get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
                statics[37]->setActivationState(ISLAND_SLEEPING);
                AddCrate(btVector3(-0.6f, 6.0f, 0.0f));
                break;
            case 520:   // a trigger in the middle of the array leaves
                world->removeCollisionObject(triggers[4].get());
                break;
            default: break;
        }
    }

    void WakeTrigger(btCollisionObject& trigger) {
        trigger.forceActivationState(ACTIVE_TAG);
        if (auto* sparse = dynamic_cast<SparseWalkWorld*>(world.get())) sparse->Walk(&trigger);
    }
};

template <class T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// The differences between the two worlds' objects, in array order (empty when none).
std::string Compare(const Rig& plain, const Rig& sparse) {
    const btCollisionObjectArray& a = plain.world->getCollisionObjectArray();
    const btCollisionObjectArray& b = sparse.world->getCollisionObjectArray();
    if (a.size() != b.size()) return "the worlds hold different numbers of objects";
    for (int i = 0; i < a.size(); ++i) {
        const btCollisionObject& x = *a[i];
        const btCollisionObject& y = *b[i];
        const std::string at = "object " + std::to_string(i) + ": ";
        if (x.getCollisionShape()->getShapeType() != y.getCollisionShape()->getShapeType() ||
            x.getCollisionFlags() != y.getCollisionFlags())
            return at + "not the same object";
        if (!SameBits(x.getWorldTransform(), y.getWorldTransform())) return at + "another pose";
        if (x.getActivationState() != y.getActivationState()) return at + "another activation state";
        if (x.getIslandTag() != y.getIslandTag()) return at + "another island";
        if (x.getCompanionId() != y.getCompanionId()) return at + "another companion";
        if (x.getHitFraction() != y.getHitFraction()) return at + "another hit fraction";
        if (!SameBits(x.getInterpolationLinearVelocity(), y.getInterpolationLinearVelocity()))
            return at + "another velocity";
        const btBroadphaseProxy* px = x.getBroadphaseHandle();
        const btBroadphaseProxy* py = y.getBroadphaseHandle();
        if (!SameBits(px->m_aabbMin, py->m_aabbMin) || !SameBits(px->m_aabbMax, py->m_aabbMax))
            return at + "another box in the broadphase";
    }
    btDispatcher& dx = *plain.world->getDispatcher();
    btDispatcher& dy = *sparse.world->getDispatcher();
    if (dx.getNumManifolds() != dy.getNumManifolds()) return "another number of contact manifolds";
    for (int m = 0; m < dx.getNumManifolds(); ++m) {
        const btPersistentManifold& mx = *dx.getManifoldByIndexInternal(m);
        const btPersistentManifold& my = *dy.getManifoldByIndexInternal(m);
        if (mx.getBody0()->getWorldArrayIndex() != my.getBody0()->getWorldArrayIndex() ||
            mx.getBody1()->getWorldArrayIndex() != my.getBody1()->getWorldArrayIndex() ||
            mx.getNumContacts() != my.getNumContacts())
            return "manifold " + std::to_string(m) + " differs";
        for (int c = 0; c < mx.getNumContacts(); ++c)
            if (!SameBits(mx.getContactPoint(c).m_positionWorldOnB, my.getContactPoint(c).m_positionWorldOnB) ||
                mx.getContactPoint(c).m_appliedImpulse != my.getContactPoint(c).m_appliedImpulse)
                return "manifold " + std::to_string(m) + " has another contact";
    }
    if (plain.world->getPairCache()->getNumOverlappingPairs() != sparse.world->getPairCache()->getNumOverlappingPairs())
        return "another number of pairs";
    return {};
}

TEST(SparseWalkWorld, EveryStepLeavesEveryObjectAsThePlainWorldDoes) {
    Rig plain(false), sparse(true);
    auto& world = static_cast<SparseWalkWorld&>(*sparse.world);
    bool sawSleep = false;
    int fewestWalked = world.getNumCollisionObjects();
    for (int step = 0; step < 700; ++step) {
        plain.Script(step);
        sparse.Script(step);
        plain.world->stepSimulation(1.0f / 50.0f, 0);
        sparse.world->stepSimulation(1.0f / 50.0f, 0);
        const std::string difference = Compare(plain, sparse);
        ASSERT_EQ(difference, "") << "at step " << step;
        sawSleep = sawSleep || sparse.bodies[0]->getActivationState() == ISLAND_SLEEPING;
        fewestWalked = std::min(fewestWalked, world.walkedCount());
    }
    // The scene did what it is for: stacks fell asleep, and the steps left the sleeping
    // static and kinematic objects out of their walks.
    EXPECT_TRUE(sawSleep);
    EXPECT_LE(fewestWalked, static_cast<int>(sparse.bodies.size()) + 1 + 3);
}

TEST(SparseWalkWorld, WalksTheObjectsInTheWorldsArrayOrderAfterRemovals) {
    Rig rig(true);
    auto& world = static_cast<SparseWalkWorld&>(*rig.world);
    for (int step = 0; step < 700; ++step) {
        rig.Script(step);
        // Objects that wake land at arbitrary places of the array: these must be walked in order too.
        if (step == 300) rig.WakeTrigger(*rig.triggers[5]);
        if (step == 310) world.removeRigidBody(rig.bodies[0].get());
        rig.world->stepSimulation(1.0f / 50.0f, 0);
        const std::vector<btCollisionObject*>& walked = world.Walked();
        for (size_t i = 1; i < walked.size(); ++i)
            ASSERT_LT(walked[i - 1]->getWorldArrayIndex(), walked[i]->getWorldArrayIndex()) << "at step " << step;
        for (btCollisionObject* object : walked) {
            const int index = object->getWorldArrayIndex();
            ASSERT_TRUE(index >= 0 && index < world.getNumCollisionObjects() &&
                        world.getCollisionObjectArray()[index] == object)
                << "a walked object is not in the world at step " << step;
        }
        // Every object that is not walked is one a step could not change.
        for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
            btCollisionObject* object = world.getCollisionObjectArray()[i];
            if (std::find(walked.begin(), walked.end(), object) != walked.end()) continue;
            ASSERT_TRUE(!btRigidBody::upcast(object) && object->isStaticOrKinematicObject() && !object->isActive())
                << "object " << i << " is left out of the walks at step " << step;
        }
    }
}

} // namespace
