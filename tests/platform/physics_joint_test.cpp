// Joints: a ragdoll chain, hinges with limits, motors and springs, fixed and breaking
// joints, spring joints, a configurable slider, joints in copied templates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_testing.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/spring_joint.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Counts "OnJointBreak" messages.
class BreakListener : public Behaviour {
    COMPONENT(BreakListener)
public:
    int breaks = 0;
    float force = 0.0f;
    // Runs when the joint on the same object breaks. It keeps a count as well as the latest force,
    // so a test can tell one break from repeated messages.
    void OnJointBreak(float f) {
        ++breaks;
        force = f;
    }
};
// Registers the handler under its string name, which must match the message "OnJointBreak" for the
// call to arrive.
METHODS(BreakListener, {"OnJointBreak", &BreakListener::OnJointBreak});

// Shared helpers for the joint tests. Links are 1 m long from pivot to pivot, and both Chain and
// End rely on that length.
class JointTest : public fixtures::EngineTest {
protected:
    // A horizontal chain of `count` capsule links along +x from the origin, each a child of
    // the one before: the first hangs from the world on a free hinge about z, the others
    // from their parent on character joints.
    std::vector<Rigidbody*> Chain(Transform* parent, int count) {
        std::vector<Rigidbody*> links;
        for (int i = 0; i < count; ++i) {
            GameObject* link = GameObject::Create("Link" + std::to_string(i), parent);
            // The centre sits half a link past the near pivot: link 2 is at x = 2.5 and spans x =
            // 2 to 3. This is a world position, so nesting under the previous link does not add up
            // the offsets.
            link->transform()->set_position({i * 1.0f + 0.5f, 0, 0});
            auto* capsule = link->AddComponent<CapsuleCollider>();
            capsule->set_direction(0);
            // A 0.8 m capsule centred on a 1 m link stops 0.1 m short of each pivot, so neighbours
            // start 0.2 m apart and have room to bend without their ends colliding.
            capsule->set_height(0.8f);
            capsule->set_radius(0.1f);
            Rigidbody* body = link->AddComponent<Rigidbody>();
            // Drag takes the energy out of the swing, so the chain can come to rest within a
            // test's frame count.
            body->drag = 1.0f;
            body->angularDrag = 2.0f;
            if (i == 0) {
                // No connected body is set, so this hinge pins the link to the world at its near
                // end.
                auto* hinge = link->AddComponent<HingeJoint>();
                hinge->anchor = {-0.5f, 0, 0};
                hinge->axis = Vector3::forward;
            } else {
                auto* joint = link->AddComponent<CharacterJoint>();
                // The current body is pushed onto the list further down, so back() is still the
                // previous link here.
                joint->connectedBody = links.back();
                joint->anchor = {-0.5f, 0, 0};
                // Twist runs along the link's own length and swing is measured from the up axis
                // across it.
                joint->axis = Vector3::right;
                joint->swingAxis = Vector3::up;
            }
            links.push_back(body);
            parent = link->transform();
        }
        return links;
    }
    // World position of a link's end: side -1 gives the near pivot, +1 the far end where the next
    // link attaches.
    static Vector3 End(const Rigidbody* link, float side) { return link->transform()->TransformPoint({side * 0.5f, 0, 0}); }
};

TEST_F(JointTest, RagdollChainHangsTogether) {
    auto links = Chain(nullptr, 5);
    Frames(400);
    // The top hangs where it was pinned; every link stays joined to the next.
    EXPECT_NEAR(Vector3::Distance(End(links[0], -1), Vector3::zero), 0.0f, 0.02f);
    for (size_t i = 1; i < links.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(End(links[i], -1), End(links[i - 1], 1)), 0.0f, 0.03f) << "link " << i;
        // Bends stay within the swing limits (40 degrees, plus a little give).
        const float bend = Vector3::Angle(links[i]->transform()->right(), links[i - 1]->transform()->right());
        EXPECT_LT(bend, 45.0f) << "link " << i;
    }
    // It swung down and came to rest below its pin.
    EXPECT_LT(End(links.back(), 1).y, -4.5f);
    EXPECT_NEAR(End(links.back(), 1).x, 0.0f, 0.2f);
    EXPECT_NEAR(End(links.back(), 1).z, 0.0f, 0.05f);
    for (Rigidbody* link : links) EXPECT_LT(link->velocity().magnitude(), 0.1f);
}

TEST_F(JointTest, RagdollCopiesJoinTheirOwnLinks) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* prefab = scene.CreateTemplate("Rope");
    Chain(prefab->transform(), 3);
    // The copies stand 10 m apart along z, so they cannot touch, and a link joined to the wrong
    // copy would show up in its z position.
    GameObject* a = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity);
    GameObject* b = Instantiate(prefab, Vector3(0, 0, 10), Quaternion::identity);
    auto* second = b->transform()->Find("Link0/Link1")->GetComponent<CharacterJoint>();
    // The reference inside the template must be remapped to the copy's own Link0. If it still
    // named the template's body or the other copy's, the rope would not hang together.
    EXPECT_EQ(second->connectedBody.get(), b->transform()->Find("Link0")->GetComponent<Rigidbody>());
    Frames(200);
    for (GameObject* copy : {a, b}) {
        const Vector3 pin = copy->transform()->position();
        Rigidbody* last = copy->transform()->Find("Link0/Link1/Link2")->GetComponent<Rigidbody>();
        EXPECT_LT(End(last, 1).y, pin.y - 2.5f);
        EXPECT_NEAR(End(last, 1).z, pin.z, 0.05f) << "each hangs from its own pin";
    }
}

class Door : public JointTest {
protected:
    // Builds a 1 x 2 m door centred at x = 0.5 with its hinge anchor half a width to the left, so
    // the hinge line is the world's vertical axis through x = 0. With gravity off, the door moves
    // just by what each test applies.
    void SetUp() override {
        JointTest::SetUp();
        Physics::gravity = Vector3::zero;
        GameObject* go = GameObject::Create("Door");
        go->transform()->set_position({0.5f, 1, 0});
        go->AddComponent<BoxCollider>()->set_size({1, 2, 0.1f});
        body = go->AddComponent<Rigidbody>();
        body->set_mass(10.0f);
        hinge = go->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = Vector3::up;
    }
    Rigidbody* body = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST_F(Door, TurnsAboutItsHingeOnly) {
    Frame();
    // Pushes the middle of the free edge, 1 m from the hinge line, so the impulse has a full lever
    // arm. The hinge has to cancel the sideways motion that it would otherwise give the door.
    body->AddForceAtPosition({0, 0, 20}, {1, 1, 0}, ForceMode::Impulse);
    Frames(25);
    // The free edge moved, the hinged edge did not.
    EXPECT_NEAR(Vector3::Distance(body->transform()->TransformPoint({-0.5f, 0, 0}), {0, 1, 0}), 0.0f, 0.01f);
    EXPECT_GT(std::fabs(hinge->angle()), 10.0f);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.01f);
    EXPECT_NE(hinge->velocity(), 0.0f);
    // Turning about +up swings the +x edge towards -z in this engine's rotation sense: a
    // push towards +z turns it the negative way.
    EXPECT_LT(hinge->angle(), 0.0f);
}

TEST_F(Door, LimitsStopIt) {
    hinge->useLimits = true;
    hinge->limits.min = -30.0f;
    hinge->limits.max = 30.0f;
    Frame();
    // 3 rad/s is about 172 degrees per second, so the door reaches 30 degrees in under 0.2 s. The
    // rest of the 100 frames shows that it stays at the stop.
    body->set_angularVelocity({0, 3, 0});
    Frames(100);
    EXPECT_NEAR(hinge->angle(), 30.0f, 3.0f);
    // Sends it back through the whole 60 degree range to check the lower limit as well.
    body->set_angularVelocity({0, -3, 0});
    Frames(100);
    EXPECT_NEAR(hinge->angle(), -30.0f, 3.0f);
}

TEST_F(Door, MotorDrivesAndSpringReturns) {
    hinge->useMotor = true;
    hinge->motor.targetVelocity = 90.0f;
    hinge->motor.force = 100.0f;
    // At 90 degrees per second, 50 frames (1 s) carry the door to roughly 90 degrees, well past
    // the spring's 45 degree target, so the spring has to pull it back.
    Frames(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 5.0f);
    // The motor goes off first so it does not fight the spring. The joint is already running, so
    // this also checks that changed settings take effect.
    hinge->useMotor = false;
    hinge->useSpring = true;
    hinge->spring.spring = 50.0f;
    hinge->spring.damper = 10.0f;
    hinge->spring.targetPosition = 45.0f;
    Frames(400);
    EXPECT_NEAR(hinge->angle(), 45.0f, 3.0f);
    // Near-zero velocity shows the door has settled, not merely swung through 45 degrees at this
    // moment.
    EXPECT_NEAR(hinge->velocity(), 0.0f, 2.0f);
}

TEST_F(JointTest, FixedJointHoldsAndBreaks) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->set_size({20, 1, 20});
    ground->transform()->set_position({0, -0.5f, 0});
    GameObject* lower = GameObject::Create("Lower");
    lower->transform()->set_position({0, 3, 0});
    lower->AddComponent<BoxCollider>();
    Rigidbody* lowerBody = lower->AddComponent<Rigidbody>();
    GameObject* upper = GameObject::Create("Upper");
    // The upper box is shifted and turned on purpose: the joint must keep the pose the two had at
    // the start, not line them up.
    upper->transform()->set_position({0.3f, 4, 0});
    upper->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
    upper->AddComponent<BoxCollider>();
    upper->AddComponent<Rigidbody>();
    auto* glue = upper->AddComponent<FixedJoint>();
    glue->connectedBody = lowerBody;
    Frames(150);
    // Landed together, the pose between them kept.
    EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);
    // Measured in the lower box's space, so the check still holds if the pair shifts or turns
    // together on landing.
    const Vector3 offset = lower->transform()->InverseTransformPoint(upper->transform()->position());
    EXPECT_NEAR(Vector3::Distance(offset, {0.3f, 1, 0}), 0.0f, 0.03f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Inverse(lower->transform()->rotation()) * upper->transform()->rotation(),
                                  Quaternion::Euler(0, 30, 0)),
                0.0f, 1.0f);
    EXPECT_TRUE(glue->isConnected());
    EXPECT_GT(glue->currentForce().magnitude(), 1.0f) << "it carries the upper box";

    // A weak joint to the world breaks under a heavy body.
    GameObject* hanging = GameObject::Create("Hanging");
    hanging->transform()->set_position({10, 5, 0});
    hanging->AddComponent<BoxCollider>();
    hanging->AddComponent<Rigidbody>()->set_mass(50.0f);
    auto* listener = hanging->AddComponent<BreakListener>();
    auto* weak = hanging->AddComponent<FixedJoint>();
    weak->breakForce = 100.0f;   // less than its weight of 490 N
    // Taken before the break, so the test can ask whether the joint still exists without touching
    // the raw pointer.
    Ref<FixedJoint> ref(weak);
    Frames(3);
    EXPECT_EQ(listener->breaks, 1);
    EXPECT_GE(listener->force, 99.0f) << "at least the break force";
    EXPECT_FALSE(ref) << "a broken joint is destroyed";
    Frames(20);
    // Free fall for 20 frames (0.4 s) drops it about 0.8 m from y = 5, still clear of the ground.
    EXPECT_LT(hanging->transform()->position().y, 4.5f) << "and the body falls";
}

TEST_F(JointTest, SpringJointStretchesUnderLoad) {
    GameObject* weight = GameObject::Create("Weight");
    weight->AddComponent<SphereCollider>()->set_radius(0.2f);
    Rigidbody* body = weight->AddComponent<Rigidbody>();
    body->set_mass(2.0f);
    body->drag = 1.0f;
    // With no connected body and default anchors, the spring ties the weight to the world at its
    // starting point, the origin.
    auto* spring = weight->AddComponent<SpringJoint>();
    spring->spring = 100.0f;
    spring->damper = 5.0f;
    spring->maxDistance = 0.5f;
    Frames(400);
    // Hangs where the spring beyond its slack carries the weight: 0.5 + 2 * 9.81 / 100.
    EXPECT_NEAR(weight->transform()->position().y, -(0.5f + 2.0f * 9.81f / 100.0f), 0.03f);
    EXPECT_NEAR(weight->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(JointTest, ConfigurableSliderMovesAlongItsAxisWithinLimits) {
    GameObject* go = GameObject::Create("Slider");
    go->AddComponent<BoxCollider>();
    Rigidbody* body = go->AddComponent<Rigidbody>();
    auto* joint = go->AddComponent<ConfigurableJoint>();
    // The joint's x axis now points along world up, so xMotion governs vertical travel, while
    // yMotion and zMotion govern the horizontal directions.
    joint->axis = Vector3::up;
    joint->xMotion = ConfigurableJointMotion::Limited;
    joint->linearLimit.limit = 1.0f;
    joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    Frame();
    // VelocityChange ignores mass. Unlocked, these speeds would carry the box 6 m in x and 4 m in
    // z over the 100 frames (2 s), so staying near zero proves the locks hold.
    body->AddForce({3, 0, 2}, ForceMode::VelocityChange);
    Frames(100);
    EXPECT_NEAR(go->transform()->position().y, -1.0f, 0.03f) << "slid down to its limit";
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 0.02f);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity), 0.0f, 1.0f);
}

TEST_F(JointTest, JointWaitsForItsConnectedBody) {
    // The arm is held by nothing while the base is inactive. Under gravity it would drop during
    // that frame and upset the exact anchor comparison below.
    Physics::gravity = Vector3::zero;
    GameObject* base = GameObject::Create("Base");
    base->SetActive(false);
    base->AddComponent<BoxCollider>();
    Rigidbody* baseBody = base->AddComponent<Rigidbody>();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->set_position({2, 0, 0});
    arm->AddComponent<BoxCollider>();
    arm->AddComponent<Rigidbody>();
    auto* joint = arm->AddComponent<FixedJoint>();
    joint->connectedBody = baseBody;
    Frame();
    EXPECT_FALSE(joint->isConnected());
    base->SetActive(true);
    Frame();
    EXPECT_TRUE(joint->isConnected());
    // The arm's own anchor is its centre, 2 m along x from the base at the origin, which gives (2,
    // 0, 0).
    EXPECT_EQ(joint->connectedAnchor, Vector3(2, 0, 0)) << "written back in the connected body's space";
    // A push on the base moves the pair as one: their middle at half the speed, 2 m apart.
    baseBody->set_velocity({0, 0, 1});
    // Both bodies have equal default mass, so the base's 1 m/s is shared and the middle moves at
    // 0.5 m/s, giving 0.5 m in 50 frames (1 s). The push is off-centre and also spins the pair,
    // hence the distance check instead of a fixed offset.
    Frames(50);
    const Vector3 middle = (base->transform()->position() + arm->transform()->position()) * 0.5f;
    EXPECT_NEAR(middle.z, 0.5f, 0.02f);
    EXPECT_NEAR(Vector3::Distance(base->transform()->position(), arm->transform()->position()), 2.0f, 0.01f);
    // Clearing the body while connected must rebuild the joint against the world, not leave it
    // waiting as it did for the inactive base.
    joint->connectedBody = nullptr;
    Frame();
    EXPECT_TRUE(joint->isConnected()) << "now held by the world";
    Object::DestroyImmediate(joint);
    // No frame runs in between, so immediate destruction has to take the joint out of the physics
    // world at once.
    EXPECT_EQ(SceneManager::GetActiveScene().Service<PhysicsWorld>().jointCount(), 0);
}

} // namespace
