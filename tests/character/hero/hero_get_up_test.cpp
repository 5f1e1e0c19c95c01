// The hero knocked down by a car, a blast, a fall or his own speed lies as his ragdoll and
// stands up again where it came to rest (Ragdolled, BlendToAnim, Animated), on the ground and
// clear of the walls, with his body, camera and control back. His ragdoll is the model's bone
// tree on real jointed bodies, and the pose is copied onto it bone by bone by name.
#include <functional>
#include <string>
#include <vector>

#include "combat/explosions/explosion.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

// Checks the swap between the hero and his ragdoll in both directions: the bone tree itself, the
// pose copied onto it, and the way back to a standing hero. Most tests knock him down through a
// public call, let fixed 0.02 s steps run, then read the hero, the ragdoll and the shared
// registry. While he is down his own object is inactive, so activeSelf is the sign that he is up
// again. RunUntilUp relies on that sign and leaves the last hips position in restingHips, which is
// compared with the place where he stands.
class HeroGetUp : public HeroFixture {
protected:
    // The ragdoll's get-up states as they change, frame by frame, until the hero is back
    // (or `seconds` have passed).
    std::vector<RagdollState> RunUntilUp(float seconds) {
        // He must already be down when this is called: with the hero active the loop never runs,
        // the list stays empty and restingHips keeps its old value. A limit of 15 seconds at 0.02
        // s a step allows about 750 steps.
        std::vector<RagdollState> states;
        for (int i = 0; i < static_cast<int>(seconds / Dt) && !hero->gameObject()->activeSelf(); ++i) {
            GameObject* ragdoll = hero->GetCurrentRagdoll();
            RagdollWakeUper* wakeUper = ragdoll ? ragdoll->GetComponentInChildren<RagdollWakeUper>() : nullptr;
            // A state is stored only when it differs from the last one stored, so a hundred frames
            // of Ragdolled give one entry. A state that begins and ends within a single step is
            // not seen.
            if (wakeUper && (states.empty() || states.back() != wakeUper->CurrentState))
                states.push_back(wakeUper->CurrentState);
            // Sampled before each step, because the ragdoll is no longer the current one once he
            // is up. The value kept is the hips position at the start of the step that brings him
            // back.
            if (ragdoll) restingHips = ragdoll->transform()->Find("metarig/hips")->position();
            Steps(1);
        }
        return states;
    }
    Vector3 restingHips;
};

TEST_F(HeroGetUp, TheRagdollIsTheModelsBoneTreeOnJointedBodies) {
    GameObject* ragdoll = players->PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    Transform* root = ragdoll->transform();
    EXPECT_NE(root->GetComponent<RagdollStatus>(), nullptr);
    // Each weighted bone, and the body its joint hangs from (none for the hips).
    const struct {
        const char* path;
        const char* hangsFrom;
    } bones[] = {
        {"metarig/hips", nullptr},
        {"metarig/hips/spine", "spine"},
        {"metarig/hips/spine/chest", "chest"},
        {"metarig/hips/spine/chest/neck/head", "head"},
        {"metarig/hips/spine/chest/shoulder.R/upper_arm.R", "upper_arm.R"},
        {"metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L", "forearm.L"},
        {"metarig/hips/thigh.R", "thigh.R"},
        {"metarig/hips/thigh.L/shin.L", "shin.L"},
    };
    // Matched to the rows above by index. It names the nearest ancestor that carries a body, which
    // need not be the direct parent: the head hangs from the chest although the neck lies between
    // them, and the upper arm skips the shoulder in the same way.
    const char* parentBody[] = {nullptr, "hips", "spine", "chest", "chest", "upper_arm.L", "hips", "thigh.L"};
    for (size_t i = 0; i < std::size(bones); ++i) {
        SCOPED_TRACE(bones[i].path);
        Transform* bone = root->Find(bones[i].path);
        ASSERT_NE(bone, nullptr);
        EXPECT_NE(bone->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(bone->GetComponent<Collider>(), nullptr);
        EXPECT_NE(bone->GetComponent<RagdollDamageReciever>(), nullptr);
        EXPECT_EQ(bone->gameObject()->layer, 12);
        auto* joint = bone->GetComponent<CharacterJoint>();
        if (!parentBody[i]) {
            // The hips are the root of the joint tree and have nothing to hang from. A joint here
            // would tie the whole body to something outside it.
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->connectedBody.get(), nullptr);
        EXPECT_EQ(joint->connectedBody->gameObject()->name, parentBody[i]);
    }
    // The hands and feet ride on the forearms and shins.
    EXPECT_EQ(root->Find("metarig/hips/thigh.R/shin.R/foot.R")->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(HeroGetUp, ThePoseIsCopiedBoneByBoneFromTheModel) {
    // Three bones are moved away from their usual pose, one by position and two by rotation, so a
    // ragdoll left in its template pose would fail the comparison below.
    Transform* model = hero->rootModel->transform();
    model->Find("metarig/hips")->set_localPosition(Vector3(0, 0.7f, 0.3f));
    model->Find("metarig/hips/spine/chest")->set_localRotation(Quaternion::Euler(40, 0, 0));
    model->Find("metarig/hips/thigh.L")->set_localRotation(Quaternion::Euler(-60, 0, 10));
    // The hit comes before the swap because its damage and vector supply the launch velocity
    // checked at the end. No step runs after the swap, so neither gravity nor the joints have
    // changed the copied pose when it is compared.
    hero->OnHit(DamageType::Bullet, nullptr, 50.0f, Vector3::zero, Vector3(0, 0, 1));
    GameObject* ragdoll = nullptr;
    hero->ReplaceOnRagdoll(true, ragdoll);
    ASSERT_NE(ragdoll, nullptr);
    int compared = 0;
    for (Transform* bone : model->Find("metarig")->GetComponentsInChildren<Transform>(true)) {
        std::string path;
        // Builds the path from the bone upward, putting each parent's name in front and stopping
        // below the model: "chest", then "spine/chest", then "hips/spine/chest", then
        // "metarig/hips/spine/chest". The same path must exist under the ragdoll's root.
        for (Transform* t = bone; t != model; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
        SCOPED_TRACE(path);
        Transform* copy = ragdoll->transform()->Find(path);
        ASSERT_NE(copy, nullptr);
        EXPECT_LT((copy->position() - bone->position()).magnitude(), 1e-4f);
        EXPECT_LT(Quaternion::Angle(copy->rotation(), bone->rotation()), 0.05f);
        ++compared;
    }
    // Guards against an empty pass: with few or no bones under metarig the loop would have
    // compared next to nothing.
    EXPECT_GE(compared, 20);
    // 50 damage is capped to 35 and launches every body at the hit vector × 7.
    EXPECT_EQ(ragdoll->transform()->Find("metarig/hips/spine")->GetComponent<Rigidbody>()->velocity(), Vector3(0, 0, 7));
}

TEST_F(HeroGetUp, KnockedDownHeStandsUpWhereHeCameToRest) {
    struct Case {
        const char* name;
        std::function<void()> knock;
        bool nearWall;
    };
    // The lambdas capture by reference and call Position() only when run, so each knock is placed
    // around the spot where the hero stands in that case.
    const Case cases[] = {
        {"a car from the side",
         [&] {
             // The box is 4 m long and centred 2.5 m to the side, so its near face is 0.5 m from
             // the hero. The collision is handed over by a direct call, and the box is removed
             // before any step so that it cannot block the ragdoll or the standing up.
             GameObject* car = ColliderBox("Car", 13, Position() + Vector3(2.5f, 0.8f, 0), Vector3(4, 1.5f, 1.8f));
             Collision knock;
             knock.gameObject = car;
             knock.collider = car->GetComponent<Collider>();
             knock.relativeVelocity = Vector3(-14, 0, 0);
             knock.contacts.push_back({Position() + Vector3(0.3f, 1, 0), Vector3(-1, 0, 0), nullptr, nullptr, 0.0f});
             hero->OnCollisionEnter(knock);
             Object::DestroyImmediate(car);   // it drives on
         },
         false},
        {"a blast", [&] {
             GameObject* blast = GameObject::Create("Blast");
             blast->transform()->set_position(Position() + Vector3(-1.5f, 0.2f, 0));
             auto* explosion = blast->AddComponent<Explosion>();
             explosion->AffectedLayerMask = 1 << 9;
             explosion->ExplosionRange = 5.0f;
             explosion->MaxDamage = 20.0f;
             explosion->MaxForce = 80.0f;
             explosion->ChangeHumanOnRagdoll = true;
             explosion->MinDamageToReplaceHumanOnRagdoll = 1.0f;
             // Pushes pending transform changes into the physics scene first, so that a query made
             // by Init finds the colliders at their current poses.
             Physics::SyncTransforms();
             explosion->Init(nullptr);
         },
         false},
        {"a fall", [&] { hero->OnFallImpact(Vector3(0, -16, 0)); }, false},
        {"a push against the wall",
         [&] { hero->ReplaceOnRagdoll(true, Vector3(0, 100, 300), false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One hero goes through all the cases, so the damage of earlier knocks is cleared first;
        // otherwise it could add up and kill him in a later one.
        hero->Health.Set(hero->Health.Max);
        // The wall's near face is at z = 8.5 - 0.5 = 8, so the last case starts 1.5 m from it and
        // the push toward +z drives the body against it. The others start well away from wall and
        // step.
        hero->transform()->set_position(c.nearWall ? Vector3(1, 0, 6.5f) : Vector3(1, 0, 0));
        Steps(25);
        c.knock();
        ASSERT_NE(hero->GetCurrentRagdoll(), nullptr);
        EXPECT_FALSE(hero->gameObject()->activeSelf());
        EXPECT_FALSE(hero->IsDead());
        // Taken after the knock, so the later comparison shows that lying and getting up give no
        // health back.
        const float healthDown = hero->Health.Current;

        const std::vector<RagdollState> states = RunUntilUp(15.0f);
        ASSERT_TRUE(hero->gameObject()->activeSelf()) << "he got up";
        EXPECT_EQ(states, (std::vector<RagdollState>{RagdollState::Ragdolled, RagdollState::BlendToAnim,
                                                     RagdollState::Animated}));
        EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
        EXPECT_FALSE(hero->IsDead());
        EXPECT_LE(hero->Health.Current, healthDown);
        // Where the body lay, standing on the ground, upright, clear of the wall.
        const Vector3 up = Position();
        // Only the horizontal distance counts, since the hips' height differs from that of the
        // hero's origin at his feet.
        EXPECT_LT(Vector2(up.x - restingHips.x, up.z - restingHips.z).magnitude(), 0.6f);
        EXPECT_NEAR(up.y, 0.0f, 0.05f);
        EXPECT_NEAR(hero->transform()->eulerAngles().x, 0.0f, 0.01f);
        EXPECT_NEAR(hero->transform()->eulerAngles().z, 0.0f, 0.01f);
        if (c.nearWall) {
            EXPECT_GT(restingHips.z, 7.0f) << "the body came to rest against the wall";
            // He may stand no closer than z = 7.71, even though the hips he stands up from can lie
            // nearer to the wall than that.
            EXPECT_LE(up.z, 8.0f - 0.29f) << "inside the wall";
        }
        EXPECT_TRUE(hero->collider->enabled());
        EXPECT_TRUE(hero->enabled());
        EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), hero->transform());

        // Control is back: he walks off.
        Steps(10);
        const Vector3 before = Position();
        Stick(1, 0);
        Steps(40);
        // The stick would otherwise stay held and walk him away from the start position of the
        // next case.
        ReleaseAll();
        EXPECT_GT(Position().x - before.x, 0.5f) << "he walks again";
        EXPECT_GT(Position().y, -0.05f);
    }
}


TEST_F(HeroGetUp, KilledWhileDownHeStaysDownAndTheNextKnockDownIsClean) {
    hero->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = hero->GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* status = ragdoll->GetComponent<RagdollStatus>();
    ASSERT_NE(status, nullptr);
    const size_t receivers = status->damageRecievers.size();
    EXPECT_EQ(receivers, 7u);
    // The hit goes to the ragdoll's status, not to the hero, and must still reach his health:
    // twice the maximum kills him whatever he had left.
    status->OnHit(DamageType::Bullet, nullptr, hero->Health.Max * 2.0f, Vector3::zero, Vector3::zero);
    EXPECT_TRUE(hero->IsDead());
    // The body lies still: a dead hero never gets up by himself.
    Steps(static_cast<int>(6.0f / Dt));
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_EQ(hero->GetCurrentRagdoll(), ragdoll);
    EXPECT_TRUE(hero->IsDead());

    // Brought back, then knocked down again: one set of receivers and one chest sensor.
    hero->Resurrect();
    Steps(5);
    hero->ReplaceOnRagdoll(true, false);
    // The same ragdoll object is used again, so anything added at a knock-down and not removed
    // would pile up on it. The receiver count and the sensor count below would then grow.
    ASSERT_EQ(hero->GetCurrentRagdoll(), ragdoll);
    EXPECT_EQ(status->damageRecievers.size(), receivers);
    int sensors = 0;
    for (Transform* t : ragdoll->transform()->Find("metarig/hips/spine/chest")->GetComponentsInChildren<Transform>(true))
        sensors += t->gameObject()->name.rfind("HeroBoneSource", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sensors, 1);
    // back() needs a list with at least one entry, which holds because he has just been knocked
    // down again and the ragdoll carries a get-up component.
    EXPECT_EQ(RunUntilUp(15.0f).back(), RagdollState::Animated);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(HeroGetUp, DyingWhileDownEndsTheGetUpAtOnce) {
    hero->DestroyTime = 3.0f;
    // The registry's count is compared with this starting value rather than with a fixed number,
    // so other living ragdolls do not matter.
    const int living = EntityManager::Instance().LivingRagdollsCount();
    hero->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = hero->GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // The pointer is kept from before the hit because a search through the ragdoll no longer finds
    // the component afterwards.
    RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>();
    ASSERT_NE(wakeUper, nullptr);
    ASSERT_EQ(EntityManager::Instance().LivingRagdollsCount(), living + 1);
    // A bullet in the hero himself (not in the ragdoll's bones) while he lies there.
    hero->OnHit(DamageType::Bullet, nullptr, hero->Health.Max * 2.0f, Vector3::zero, Vector3::zero);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_EQ(wakeUper->mainObject.get(), nullptr) << "the get-up component let go of the dead hero";
    EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "and went back to its pool";
    EXPECT_EQ(EntityManager::Instance().LivingRagdollsCount(), living) << "a dead body is no living ragdoll";
    EXPECT_NEAR(hero->DestroyRagdollTime, Time::time + 3.0f, 0.05f) << "the body is cleared after its destroy time";
    EXPECT_EQ(hero->GetCurrentRagdoll(), ragdoll) << "it stays down meanwhile";
}

TEST_F(HeroGetUp, ResettingTheRagdollStandsTheHeroWhereItsHipsLay) {
    const int living = EntityManager::Instance().LivingRagdollsCount();
    hero->ReplaceOnRagdoll(true, Vector3(0, 50, 400), false);
    Steps(40);
    GameObject* ragdoll = hero->GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // Read before the reset, while the ragdoll is still the current one. The hero's own transform
    // stays behind as the body flies off, which the distance check confirms; without that gap the
    // final position check would prove nothing.
    const Vector3 hips = hero->GetRagdollHips()->position();
    ASSERT_GT(Vector3::Distance(hips, Position()), 1.0f) << "the body was pushed away";
    hero->ResetRagdoll();
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(EntityManager::Instance().LivingRagdollsCount(), living);
    EXPECT_LT(Vector2(Position().x - hips.x, Position().z - hips.z).magnitude(), 0.05f);
    EXPECT_FALSE(hero->IsDead());
    hero->ResetRagdoll();   // nothing in use: nothing happens
    EXPECT_TRUE(hero->gameObject()->activeSelf());
}

// The copy runs the other way here, from the ragdoll's bones to the model, with no knock-down.
// World poses are compared, so an error in a parent bone would also show in its children.
TEST_F(HeroGetUp, TheModelTakesThePoseOfAnotherBoneTree) {
    GameObject* pose = players->PlayerRagdoll();
    ASSERT_NE(pose, nullptr);
    pose->transform()->set_position(Position());
    pose->transform()->Find("metarig/hips/spine/chest")->set_localRotation(Quaternion::Euler(35, 10, 0));
    pose->transform()->Find("metarig/hips/thigh.L")->set_localRotation(Quaternion::Euler(-50, 0, 5));
    hero->BakeRootModelOnPose(pose);
    Transform* model = hero->rootModel->transform();
    for (const char* bone : {"metarig/hips/spine/chest", "metarig/hips/thigh.L", "metarig/hips"}) {
        SCOPED_TRACE(bone);
        EXPECT_LT(Quaternion::Angle(model->Find(bone)->rotation(), pose->transform()->Find(bone)->rotation()), 0.05f);
        EXPECT_LT(Vector3::Distance(model->Find(bone)->position(), pose->transform()->Find(bone)->position()), 1e-4f);
    }
    hero->BakeRootModelOnPose(nullptr);   // no pose: nothing
}

} // namespace
} // namespace game::testing
