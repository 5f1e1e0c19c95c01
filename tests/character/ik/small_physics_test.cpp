#include "character/hero/player.h"
#include "character/ik/my_custom_ik.h"
#include "character/ik/rigid_body_slow_down.h"
#include "character/ik/tie_init.h"
#include <cmath>

#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

using SmallPhysics = fixtures::EngineTest;

// A straight arm along +x from the shoulder at (0, 1.5, 0): upper arm 0.3, forearm 0.25.
struct Arm {
    MyCustomIK* ik = nullptr;
    Transform* upper = nullptr;
    Transform* fore = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    Transform* elbow = nullptr;

    Arm() {
        GameObject* body = GameObject::Create("Body");
        Transform* shoulder = GameObject::Create("shoulder", body->transform())->transform();
        shoulder->set_localPosition(Vector3(0, 1.5f, 0));
        upper = GameObject::Create("upper", shoulder)->transform();
        fore = GameObject::Create("fore", upper)->transform();
        fore->set_localPosition(Vector3(0.3f, 0, 0));
        hand = GameObject::Create("hand", fore)->transform();
        hand->set_localPosition(Vector3(0.25f, 0, 0));
        target = GameObject::Create("target")->transform();
        elbow = GameObject::Create("elbowTarget")->transform();
        ik = body->AddComponent<MyCustomIK>();
        MyCustomIK::Limb limb;
        limb.LimbName = "RightArm";
        limb.upperArm = upper;
        limb.forearm = fore;
        limb.hand = hand;
        limb.target = target;
        limb.elbowTarget = elbow;
        ik->Limbs.push_back(limb);
    }
};

TEST_F(SmallPhysics, TheLimbSolverReachesATargetInReachAndStretchesTowardOneOutOfReach) {
    Arm arm;
    arm.target->set_position(Vector3(0.55f, 1.5f, 0));   // the arm's own reach: the start pose
    arm.elbow->set_position(Vector3(0.3f, 1.5f, -0.5f));
    Frame();
    // The four pivots, chained under the solver's object.
    for (const char* path : {"IK_RightArm", "IK_RightArm/upperArmAxisCorrection_RightArm",
                             "IK_RightArm/upperArmAxisCorrection_RightArm/forearmAxisCorrection_RightArm",
                             "IK_RightArm/upperArmAxisCorrection_RightArm/forearmAxisCorrection_RightArm/handAxisCorrection_RightArm"})
        EXPECT_NE(arm.ik->transform()->Find(path), nullptr) << path;

    struct Case {
        Vector3 target;
        float reach;   // where the hand should end, along the line to the target
    } cases[] = {
        {Vector3(0.35f, 1.5f, 0.2f), -1.0f},   // within reach: the hand at the target
        {Vector3(0.0f, 1.5f, 0.4f), -1.0f},
        {Vector3(2.0f, 1.5f, 0.0f), 0.55f - 0.0001f},   // out of reach: full stretch
        {Vector3(0.0f, 1.5f, -3.0f), 0.55f - 0.0001f},
    };
    const Vector3 shoulder(0, 1.5f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x + c.target.z);
        arm.target->set_position(c.target);
        arm.target->set_rotation(Quaternion::Euler(0, 40, 0));
        Frame();
        if (c.reach < 0) {
            EXPECT_NEAR(Vector3::Distance(arm.hand->position(), c.target), 0.0f, 2e-3f);
        } else {
            // Stretched toward the target, the elbow a hair off the line.
            EXPECT_NEAR(Vector3::Distance(arm.hand->position(), shoulder), c.reach, 2e-3f);
            EXPECT_LT(Vector3::Angle(arm.hand->position() - shoulder, c.target - shoulder), 1.0f);
        }
        EXPECT_NEAR(Vector3::Distance(arm.upper->position(), arm.fore->position()), 0.3f, 1e-4f);   // bones keep their lengths
        EXPECT_NEAR(Vector3::Distance(arm.fore->position(), arm.hand->position()), 0.25f, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(arm.hand->rotation(), arm.target->rotation()), 0.0f, 0.05f);
        EXPECT_EQ(arm.hand->parent(), arm.fore);   // the bones are back in their own tree
        EXPECT_EQ(arm.fore->parent(), arm.upper);
    }
}

TEST_F(SmallPhysics, ALimbWithoutATargetOrWithABoneOfNoLengthIsLeftAlone) {
    Arm arm;
    arm.ik->Limbs[0].target = nullptr;
    Frame();
    Frame();
    EXPECT_EQ(arm.ik->Limbs[0].targetRelativeStartPosition, Vector3::zero);
    EXPECT_NEAR(Vector3::Distance(arm.hand->position(), Vector3(0.55f, 1.5f, 0)), 0.0f, 1e-4f);

    Arm folded;
    folded.hand->set_localPosition(Vector3::zero);   // a forearm of no length
    folded.target->set_position(Vector3(0.1f, 1.7f, 0.2f));
    Frame();
    Frame();
    Vector3 p = folded.hand->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(Vector3::Distance(p, Vector3(0.3f, 1.5f, 0)), 0.0f, 1e-4f);
}

TEST_F(SmallPhysics, ALooseSegmentFollowsTheMainBodyAndIsPutBackAtItsRestDistance) {
    GameObject* main = GameObject::Create("Hero");
    auto* mainBody = main->AddComponent<Rigidbody>();
    mainBody->set_isKinematic(true);
    GameObject* cape = GameObject::Create("Cape", main->transform());
    cape->transform()->set_localPosition(Vector3(0, 1.0f, -0.5f));
    auto* body = cape->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* limiter = cape->AddComponent<RigidBodySlowDown>();
    limiter->MainRigidbody = mainBody;
    Frame();
    const float rest = std::sqrt(1.0f + 0.25f);
    EXPECT_NEAR(limiter->StartDistanceToParant, rest, 1e-4f);

    // Flung away: back on the line from the parent at exactly its rest distance, that frame.
    Vector3 flung = Vector3(0, 1.0f, -0.5f) * 2.0f;
    cape->transform()->set_position(flung);
    body->set_position(flung);
    body->set_velocity(Vector3(0, 0, -10));
    Frame();
    EXPECT_NEAR(Vector3::Distance(cape->transform()->position(), Vector3::zero), rest, 0.05f);
    EXPECT_GT(Vector3::Dot(cape->transform()->position().normalized(), flung.normalized()), 0.99f);
    EXPECT_NEAR((body->velocity() - mainBody->velocity()).magnitude(), 0.0f, 0.5f);   // too fast apart: it follows
}

TEST_F(SmallPhysics, ClothIsSwitchedOnOnlyForClothesTheHeroWears) {
    GameObject* hero = GameObject::Create("Hero");
    hero->AddComponent<CapsuleCollider>();
    hero->AddComponent<Player>();
    GameObject* tie = GameObject::Create("Tie", hero->transform());
    auto* heroCloth = tie->AddComponent<Cloth>();
    heroCloth->set_enabled(false);
    tie->AddComponent<TieInit>();
    GameObject* npc = GameObject::Create("Npc");
    GameObject* scarf = GameObject::Create("Scarf", npc->transform());
    auto* npcCloth = scarf->AddComponent<Cloth>();
    npcCloth->set_enabled(false);
    scarf->AddComponent<TieInit>();
    Frame();
    EXPECT_TRUE(heroCloth->enabled());
    EXPECT_FALSE(npcCloth->enabled());
}

} // namespace
} // namespace game::testing
