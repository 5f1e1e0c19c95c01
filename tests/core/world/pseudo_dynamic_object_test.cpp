/*
 * Drives a static prop through its change into a physics body and back. Tests feed it artificial
 * collisions from a car, or call ReplaceOnDynamic directly, then look at the body it gained, the
 * car's velocity and the log. Frames are advanced where the result depends on time, such as the
 * speed clamp or the delayed removal of the body. Switching the object off ends the dynamic phase
 * and restores the starting pose, after which a new phase can begin.
 */
#include "core/world/pseudo_dynamic_object.h"

#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_testing.h"
#include "platform/physics/rigidbody.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// Holds one prop at a tilted, off-origin pose, so a restored pose cannot be mistaken for a default
// one, and one car that acts as the hitting body.
class PseudoDynamicObjectTest : public fixtures::EngineTest {
protected:
    GameObject* propObject = nullptr;
    PseudoDynamicObject* prop = nullptr;
    Rigidbody* car = nullptr;
    BoxCollider* carCollider = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        propObject = GameObject::Create("Bench");
        // Kept inactive while it is assembled, so the prop wakes once with its pose and collider
        // already in place.
        propObject->SetActive(false);
        propObject->transform()->set_position({10, 0, 5});
        propObject->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
        propObject->AddComponent<BoxCollider>();
        prop = propObject->AddComponent<PseudoDynamicObject>();
        propObject->SetActive(true);

        GameObject* carObject = GameObject::Create("Car");
        // Far above the prop, and without gravity below, so the two do not touch by themselves and
        // the car's velocity changes just through the hits a test raises.
        carObject->transform()->set_position({0, 50, 0});
        carCollider = carObject->AddComponent<BoxCollider>();
        car = carObject->AddComponent<Rigidbody>();
        car->useGravity = false;
    }

    // Raises the collision callback directly without a physics step, so the impulse the prop sees
    // is exactly the given number, along x.
    void Hit(float impulse, Vector3 relativeVelocity = {0, 0, 12}) {
        Collision c = PhysicsTesting::MakeCollision(carCollider, relativeVelocity, Vector3(impulse, 0, 0));
        PhysicsTesting::RaiseCollisionEnter(*prop, c);
    }

    // Counts the components on the object and does not ask Body(), which would hide a doubled or
    // left-over Rigidbody.
    int BodiesOnProp() const { return static_cast<int>(propObject->GetComponents<Rigidbody>().size()); }
};

TEST_F(PseudoDynamicObjectTest, AHitAsStrongAsStayImpulseSetsItMoving) {
    struct Case {
        float impulse;
        bool moves;
    };
    // The rows share one prop, so the strong hit has to come last: once dynamic, it would no
    // longer show that weaker hits are refused. The limit is inclusive, as 1000 moves it and 999.9
    // does not.
    const Case cases[] = {{999.9f, false}, {0.0f, false}, {1000.0f, true}};
    for (const Case& c : cases) {
        Hit(c.impulse);
        EXPECT_EQ(prop->IsDynamic(), c.moves) << c.impulse;
        EXPECT_EQ(BodiesOnProp(), c.moves ? 1 : 0) << c.impulse;
    }
    ASSERT_NE(prop->Body(), nullptr);
    EXPECT_FLOAT_EQ(prop->Body()->mass(), 100.0f);
    // The hitting body carries on at the collision's relative velocity.
    EXPECT_EQ(car->velocity(), Vector3(0, 0, 12));
}

TEST_F(PseudoDynamicObjectTest, HitsByBodilessCollidersAreIgnored) {
    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<BoxCollider>();
    // The impulse is five times the limit, so the missing Rigidbody on the wall is what keeps the
    // prop static.
    Collision c = PhysicsTesting::MakeCollision(wallCollider, Vector3(0, 0, 30), Vector3(5000, 0, 0));
    PhysicsTesting::RaiseCollisionEnter(*prop, c);
    EXPECT_FALSE(prop->IsDynamic());
}

TEST_F(PseudoDynamicObjectTest, DebugModeLogsTheImpulse) {
    prop->IsDebug = true;
    Hit(250.5f);
    EXPECT_TRUE(log.Contains(LogType::Log, "PDO collision impule = 250.5"));
    prop->IsDebug = false;
    // Without this the message of the first hit would still be found. Both hits stay below the
    // limit, so the prop is static for each.
    log.Clear();
    Hit(250.5f);
    EXPECT_FALSE(log.ContainsSubstring("PDO collision"));
}

TEST_F(PseudoDynamicObjectTest, ASecondHitIsIgnoredButAPushStillPushes) {
    Hit(2000.0f);
    Rigidbody* body = prop->Body();
    ASSERT_NE(body, nullptr);
    // Taken once the first hit has started its routine, so a second push that started another one
    // would show as a higher count.
    const int routines = Engine::Instance().RoutineCount();
    // The first hit left the car at (0, 0, 12); zeroing it makes any reaction to the second hit
    // visible.
    car->set_velocity(Vector3::zero);
    Hit(5000.0f, {0, 0, 40});
    EXPECT_EQ(car->velocity(), Vector3::zero);   // the dynamic prop ignored it

    // On a prop that is already dynamic, the call adds its impulses to the existing body and
    // creates nothing new.
    prop->ReplaceOnDynamic({300, 0, 0}, {0, 7, 0});
    EXPECT_EQ(prop->Body(), body);
    EXPECT_EQ(BodiesOnProp(), 1);
    EXPECT_EQ(Engine::Instance().RoutineCount(), routines);
    EXPECT_EQ(PhysicsTesting::PendingImpulse(*body), Vector3(300, 0, 0));
    EXPECT_EQ(PhysicsTesting::PendingAngularImpulse(*body), Vector3(0, 7, 0));
}

TEST_F(PseudoDynamicObjectTest, SpeedIsClampedAtTheEndOfEachFrameForFiveSeconds) {
    prop->ReplaceOnDynamic(Vector3::zero, Vector3::zero);
    Rigidbody* body = prop->Body();
    ASSERT_NE(body, nullptr);
    // Gravity would add a downward part and spoil the exact speeds checked below.
    body->useGravity = false;
    body->set_velocity({100, 0, 0});
    Frame();
    // 100 is cut to 75 and the direction is kept, so x carries the whole speed.
    EXPECT_NEAR(body->velocity().magnitude(), 75.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 75.0f, 1e-3f);

    body->set_velocity({0, 0, -60});   // under the limit: untouched
    Frame();
    EXPECT_NEAR(body->velocity().z, -60.0f, 1e-3f);

    // A frame is 0.02 s, so with the two frames above 252 frames make 5.04 s. After that the clamp
    // has ended and 100 stays.
    Frames(250);   // past the 5 s
    body->set_velocity({100, 0, 0});
    Frame();
    EXPECT_GT(body->velocity().magnitude(), 99.0f);
}

TEST_F(PseudoDynamicObjectTest, SwitchingTheObjectOffPutsThePropBack) {
    auto* legacy = propObject->AddComponent<Animation>();
    prop->isAnimated = true;
    Hit(1500.0f);
    EXPECT_FALSE(legacy->enabled());
    Rigidbody* body = prop->Body();
    ASSERT_NE(body, nullptr);
    body->set_velocity({5, 0, 0});
    Frames(10);
    // The prop must really have moved, or the restored position below would prove nothing.
    EXPECT_NE(propObject->transform()->position(), Vector3(10, 0, 5));

    propObject->SetActive(false);
    EXPECT_FALSE(prop->IsDynamic());
    EXPECT_EQ(prop->Body(), nullptr);
    EXPECT_EQ(propObject->transform()->position(), Vector3(10, 0, 5));
    EXPECT_TRUE(propObject->transform()->rotation() == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(legacy->enabled());
    // Body() is null at once, but the component is removed at the end of the frame, so the count
    // is read after it.
    Frame();
    EXPECT_EQ(BodiesOnProp(), 0);

    // Static again: the next strong hit starts a new dynamic phase.
    propObject->SetActive(true);
    Hit(1500.0f);
    EXPECT_TRUE(prop->IsDynamic());
    EXPECT_EQ(BodiesOnProp(), 1);
}

// The dynamic state ends with the object's deactivation, not with the component's own enabled
// flag.
TEST_F(PseudoDynamicObjectTest, DisablingTheComponentAloneChangesNothing) {
    Hit(1500.0f);
    prop->set_enabled(false);
    EXPECT_TRUE(prop->IsDynamic());
    EXPECT_NE(prop->Body(), nullptr);
}

TEST_F(PseudoDynamicObjectTest, AnObjectThatRefusesABodyStaysMarkedDynamic) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->set_position({3, 0, 3});
    // An object holds one Rigidbody, so the prop cannot add its own. It counts as dynamic with a
    // null Body(), and the push does not reach the existing body.
    auto* own = crate->AddComponent<Rigidbody>();
    own->set_isKinematic(true);
    auto* crateProp = crate->AddComponent<PseudoDynamicObject>();
    crateProp->ReplaceOnDynamic({100, 0, 0}, Vector3::zero);
    EXPECT_TRUE(crateProp->IsDynamic());
    EXPECT_EQ(crateProp->Body(), nullptr);
    EXPECT_EQ(crate->GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(PhysicsTesting::PendingImpulse(*own), Vector3::zero);

    // Without a body of its own the prop has nothing to undo: the new position stays and so does
    // the dynamic mark.
    crate->transform()->set_position({8, 0, 8});
    crate->SetActive(false);
    EXPECT_EQ(crate->transform()->position(), Vector3(8, 0, 8));
    EXPECT_TRUE(crateProp->IsDynamic());
}

TEST_F(PseudoDynamicObjectTest, AMeshColliderIsMadeConvexWhenThePropWakes) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->SetActive(false);
    auto* mesh = lamp->AddComponent<MeshCollider>();
    lamp->AddComponent<PseudoDynamicObject>();
    EXPECT_FALSE(mesh->convex());
    // The switch happens on waking, before any hit, because a non-kinematic body needs convex mesh
    // colliders.
    lamp->SetActive(true);
    EXPECT_TRUE(mesh->convex());
}

} // namespace
} // namespace game
