/*
 * Builds small scenes around the debug helpers and checks what they work out: the bend of a
 * two-bone arm, the physics query probes, the matrix for a collider gizmo and, in development
 * builds, the kill key. Each test makes its own objects, fills the component's public fields, then
 * steps frames or calls the component directly and reads the result. Where the fields must be
 * ready before the component wakes, it is added to an inactive object that is switched on last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/debug/physics_probes.h"
#include "character/debug/player_killer.h"
#include "character/debug/real_fixed_joint.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class DebugToolsTest : public fixtures::EngineTest {
protected:
    // An arm along +y from the origin, as rigs build bones: upper arm 1, forearm 1.
    RealFixedJoint* Arm(const Vector3& targetAt) {
        GameObject* upper = GameObject::Create("upper_arm");
        GameObject* forearm = GameObject::Create("forearm");
        GameObject* hand = GameObject::Create("hand");
        // Passing false keeps local poses, so with the offsets below the forearm sits at height 1
        // and the hand at height 2.
        forearm->transform()->SetParent(upper->transform(), false);
        hand->transform()->SetParent(forearm->transform(), false);
        forearm->transform()->set_localPosition(Vector3(0, 1, 0));
        hand->transform()->set_localPosition(Vector3(0, 1, 0));
        target = GameObject::Create("target")->transform();
        target->set_position(targetAt);
        // Inactive while the joint is added, so that it wakes only after its bones, target and
        // offsets are set.
        upper->SetActive(false);
        auto* joint = upper->AddComponent<RealFixedJoint>();
        joint->Forearm = forearm->transform();
        joint->Hand = hand->transform();
        joint->Target = target;
        joint->OfsetRotation = joint->ForearmOfsetRotation = joint->HandOfsetRotation = Vector3::zero;
        joint->Transition = 1.0f;
        upper->SetActive(true);
        handTransform = hand->transform();
        return joint;
    }
    Transform* target = nullptr;
    // Set by Arm, for tests that measure where the hand ended up.
    Transform* handTransform = nullptr;
};

TEST_F(DebugToolsTest, ArmBendFollowsTheLawOfCosines) {
    RealFixedJoint* joint = Arm(Vector3(0, 0, 5));
    Frame();
    EXPECT_FLOAT_EQ(joint->armLength, 2.0f);
    struct Case {
        float distance;
        float angle;
    };
    // With both bones 1 long, the cosine of the shoulder angle at distance d is (1 + d² - 1) / 2d
    // = d / 2: 0.5 gives 60 degrees at d = 1. A distance of 5 is cut to 2 - 0.1 = 1.9, hence the
    // same angle in the last two rows.
    const Case cases[] = {
        {1.0f, 60.0f},                 // an equilateral triangle
        {std::sqrt(2.0f), 45.0f},      // a right angle at the elbow
        {1.9f, std::acos(0.95f) * Mathf::Rad2Deg},
        {5.0f, std::acos(0.95f) * Mathf::Rad2Deg},   // out of reach: the arm's length less 0.1
    };
    for (const Case& c : cases) EXPECT_NEAR(joint->BendAngle(c.distance), c.angle, 1e-3f) << c.distance;
    // At distance 0 that fraction is 0 / 0, which is not a number.
    EXPECT_TRUE(std::isnan(joint->BendAngle(0.0f))) << "no triangle at the shoulder";
}

TEST_F(DebugToolsTest, ArmReachesATargetWithinItsLength) {
    // The target is sqrt(1 + 1 + 0.25) = 1.5 away, inside the 1.9 the arm can stretch to.
    Arm(Vector3(1.0f, 1.0f, 0.5f));
    Frames(2);
    const float reach = Vector3::Distance(handTransform->position(), target->position());
    EXPECT_LT(reach, 0.05f) << "the hand meets a reachable target";
    const Vector3 p = handTransform->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(DebugToolsTest, ProbesRunTheirQueriesAndReportOverlaps) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->set_size(Vector3(4, 4, 4));
    auto* probe = GameObject::Create("Probe")->AddComponent<TestOverlapLineCast>();
    probe->Target = wall->transform();
    Frame();
    EXPECT_EQ(probe->QueriesRun, 100);
    // The counter runs on across modes, so 200 means the overlap mode also made 100 queries in its
    // frame.
    probe->IsLineCast = false;
    Frame();
    EXPECT_EQ(probe->QueriesRun, 200);

    // Created at the origin, in the middle of the wall, which spans -2 to 2 on each axis.
    GameObject* inside = GameObject::Create("Inside");
    inside->AddComponent<ColliederInside>();
    Frames(2);
    EXPECT_TRUE(log.Contains("Yes"));
    // Without this the earlier "Yes" would still be in the log and the last check could not pass.
    log.Clear();
    inside->transform()->set_position(Vector3(50, 0, 0));
    Frames(2);
    EXPECT_FALSE(log.Contains("Yes"));
}

TEST_F(DebugToolsTest, GizmoSitsOnBoxesAndMeshesOnly) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->set_position(Vector3(1, 2, 3));
    auto* boxCollider = box->AddComponent<BoxCollider>();
    boxCollider->set_size(Vector3(2, 4, 6));
    auto* gizmo = box->AddComponent<ColliderValueGizmo>();
    EXPECT_FALSE(gizmo->GizmoMatrix()) << "no collider";
    gizmo->collider = boxCollider;
    EXPECT_FALSE(gizmo->GizmoMatrix()) << "no mesh";
    gizmo->mesh = Mesh::Primitive(PrimitiveType::Cube);
    Frame();
    auto matrix = gizmo->GizmoMatrix();
    ASSERT_TRUE(matrix);
    // The cube mesh's corner at 0.5 is scaled by the box size to (1, 2, 3), then moved by the
    // object's position (1, 2, 3) to (2, 4, 6).
    const Vector3 corner = matrix->MultiplyPoint(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(corner.x, 2.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 4.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 6.0f, 1e-4f);
    // The mesh is still set, so the empty result comes from the kind of collider alone.
    gizmo->collider = box->AddComponent<SphereCollider>();
    EXPECT_FALSE(gizmo->GizmoMatrix()) << "nothing for other colliders";
}

#if CITY_DEV_BUILD
TEST_F(DebugToolsTest, KillKeyWithoutAHeroOnlyWarns) {
    GameObject* button = GameObject::Create("KillButton");
    // Hidden first, so that finding it shown proves the killer switched it on.
    button->SetActive(false);
    GameObject* killerObject = GameObject::Create("Killer");
    killerObject->SetActive(false);
    auto* killer = killerObject->AddComponent<PlayerKiller>();
    killer->KillButton = button;
    killerObject->SetActive(true);
    EXPECT_TRUE(button->activeSelf()) << "shown in a development build";
    Input::TapKey(KeyCode::KeypadMinus);
    Frames(2);
    EXPECT_TRUE(log.ContainsSubstring("no hero to kill"));
}
#endif

} // namespace
} // namespace game
