#include "character/hero/player.h"
#include "character/ik/my_custom_ik.h"
#include "character/ik/rigid_body_slow_down.h"
#include "character/ik/tie_init.h"
#include <cmath>
#include <vector>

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

// A rider's arm as the rigs have it: a turned and scaled body, a shoulder with another bone
// beside the arm, a sleeve beside the forearm, a watch beside the hand and fingers on the hand.
struct RiggedArm {
    MyCustomIK* ik = nullptr;
    std::vector<Transform*> bones;   // every transform of the rig, in the order made
    Transform* target = nullptr;

    RiggedArm() {
        const float x = 0.0f;
        GameObject* body = GameObject::Create("Rider");
        body->transform()->set_position(Vector3(x, 0.3f, -2.0f));
        body->transform()->set_rotation(Quaternion::Euler(5, 130, -8));
        body->transform()->set_localScale(Vector3(1.15f, 1.15f, 1.15f));
        auto bone = [&](const char* name, Transform* parent, Vector3 at, Vector3 turn) {
            Transform* t = GameObject::Create(name, parent)->transform();
            t->set_localPosition(at);
            t->set_localRotation(Quaternion::Euler(turn));
            bones.push_back(t);
            return t;
        };
        bones.push_back(body->transform());
        Transform* chest = bone("chest", body->transform(), Vector3(0, 1.3f, 0), Vector3(10, 0, 0));
        Transform* upper = bone("upper", chest, Vector3(0.18f, 0.2f, 0), Vector3(0, 0, -70));
        bone("collar", chest, Vector3(-0.18f, 0.2f, 0), Vector3(0, 0, 70));
        Transform* fore = bone("fore", upper, Vector3(0.3f, 0, 0), Vector3(0, 15, 0));
        bone("sleeve", upper, Vector3(0.15f, 0.02f, 0), Vector3::zero);
        Transform* hand = bone("hand", fore, Vector3(0.25f, 0, 0), Vector3(0, 0, 12));
        bone("watch", fore, Vector3(0.2f, 0.03f, 0), Vector3::zero);
        bone("finger", hand, Vector3(0.08f, 0, 0.01f), Vector3(0, 0, 20));
        bone("thumb", hand, Vector3(0.04f, 0, 0.03f), Vector3(0, 30, 0));
        Transform* helm = GameObject::Create("Helm")->transform();
        helm->set_position(Vector3(x, 1.2f, -1.5f));
        helm->set_rotation(Quaternion::Euler(0, 100, 25));
        target = GameObject::Create("Grip", helm)->transform();
        target->set_localPosition(Vector3(0.35f, 0, 0));
        Transform* elbow = GameObject::Create("Elbow", body->transform())->transform();
        elbow->set_localPosition(Vector3(0.6f, 1.2f, -0.3f));
        bones.push_back(target);
        bones.push_back(elbow);
        ik = body->AddComponent<MyCustomIK>();
        MyCustomIK::Limb limb;
        limb.LimbName = "RightArm";
        limb.upperArm = upper;
        limb.forearm = fore;
        limb.hand = hand;
        limb.target = target;
        limb.elbowTarget = elbow;
        limb.IsEnabled = false;   // solved by hand below
        ik->Limbs.push_back(limb);
    }
};

// The two local poses and the order of the children, to the bit.
void ExpectSamePose(const Transform* a, const Transform* b) {
    SCOPED_TRACE(a->gameObject()->name);
    const Vector3 pa = a->localPosition(), pb = b->localPosition(), sa = a->localScale(), sb = b->localScale();
    const Quaternion ra = a->localRotation(), rb = b->localRotation();
    EXPECT_EQ(pa.x, pb.x);
    EXPECT_EQ(pa.y, pb.y);
    EXPECT_EQ(pa.z, pb.z);
    EXPECT_EQ(ra.x, rb.x);
    EXPECT_EQ(ra.y, rb.y);
    EXPECT_EQ(ra.z, rb.z);
    EXPECT_EQ(ra.w, rb.w);
    EXPECT_EQ(sa.x, sb.x);
    EXPECT_EQ(sa.y, sb.y);
    EXPECT_EQ(sa.z, sb.z);
    ASSERT_EQ(a->childCount(), b->childCount());
    for (int i = 0; i < a->childCount(); ++i) EXPECT_EQ(a->GetChild(i)->gameObject()->name, b->GetChild(i)->gameObject()->name);
}

TEST_F(SmallPhysics, SolvingInPlaceGivesThePoseOfReparentingTheBonesToTheBit) {
    RiggedArm inPlace, reparented;   // one on the other: the same world, to the bit
    Frame();   // both set up at start
    struct Case {
        Vector3 grip;   // where the grip moves before the frame, from the helm
        Vector3 turn;   // and how the helm turns
    } cases[] = {
        {Vector3(0.35f, 0, 0), Vector3(0, 100, 25)},    // in reach
        {Vector3(0.1f, 0.2f, 0.3f), Vector3(30, 60, 0)},
        {Vector3(2.5f, -0.4f, 0.2f), Vector3(0, 190, 5)},   // out of reach: stretched
        {Vector3(-0.2f, 0.1f, -0.1f), Vector3(-20, 0, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip.x);
        for (RiggedArm* arm : {&inPlace, &reparented}) {
            arm->target->set_localPosition(c.grip);
            arm->target->parent()->set_rotation(Quaternion::Euler(c.turn));
        }
        // Twice each: the second solve starts from the pose the first left.
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(inPlace.ik->Limbs[0].Calculate(*inPlace.ik->transform()));
            ASSERT_TRUE(reparented.ik->Limbs[0].Calculate(*reparented.ik->transform(), MyCustomIK::Limb::Solve::Reparenting));
            for (std::size_t i = 0; i < inPlace.bones.size(); ++i) ExpectSamePose(inPlace.bones[i], reparented.bones[i]);
            // The pivots the next solve starts from.
            for (auto pivot : {&MyCustomIK::Limb::parentForAxis, &MyCustomIK::Limb::upperArmAxisCorrection,
                               &MyCustomIK::Limb::forearmAxisCorrection})
                ExpectSamePose((inPlace.ik->Limbs[0].*pivot)->transform(), (reparented.ik->Limbs[0].*pivot)->transform());
        }
        // And the limb was solved: the hand turned as the grip.
        EXPECT_NEAR(Quaternion::Angle(inPlace.bones[6]->rotation(), inPlace.target->rotation()), 0.0f, 0.05f);
    }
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
