/*
 * Tests the hero's kick from the moment its trigger finds a target to the blow half a second
 * later. A press starts the kick if KickConditions holds: a target in reach, enough stamina, the
 * cooldown over and no transformation of a robot hero under way. The target is struck after the
 * wait, so it may be gone by then. Tests that kick in a loop reset the timer and target fields for
 * each round, because these outlast a single kick.
 */
#include "character/abilities/super_kick.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "content/templates/car.h"
#include "core/pool/pool_manager.h"
#include "core/world/pseudo_dynamic_object.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "tests/fixtures/motorcycle_rider.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "tests/character/hero/hero_fixture.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

namespace game::testing {
namespace {

// The hero's kick trigger is a ball 1 m ahead at hip height; targets stand in it.
class Kick : public HeroFixture {
protected:
    static constexpr Vector3 InFront = Vector3(0, 1.0f, 1.4f);

    void SetUp() override {
        HeroFixture::SetUp();
        kick = hero->GetComponentInChildren<SuperKick>();
    }
    // The button is down for exactly one frame. Up is set without running another, so the release
    // is seen with the caller's next step.
    void Press() {
        CrossPlatformInputManager::SetButtonDown(SuperKick::SuperKickAxisName);
        Frame(Dt);
        CrossPlatformInputManager::SetButtonUp(SuperKick::SuperKickAxisName);
    }
    // Waits for the trigger to pick the target, kicks and lets the blow land.
    void KickAndLand() {
        Steps(3);
        Press();
        Steps(2);
        EXPECT_TRUE(SuperKick::isInKickState);
        // 26 steps of 0.02 s are 0.52 s; with the press frame and the two steps before, 0.58 s
        // have passed since the press.
        Steps(26);   // past the 0.5 s wait
    }
public:
    // Public, because the table's lambdas call it through a Kick&, where protected access would
    // not compile. Gravity is off, so the body hangs at hip height until it is hit.
    Rigidbody* LooseBody(const char* name, int layer, float mass) {
        GameObject* box = ColliderBox(name, layer, InFront, Vector3(0.5f, 0.5f, 0.5f));
        auto* body = box->AddComponent<Rigidbody>();
        body->set_mass(mass);
        body->useGravity = false;
        return body;
    }

protected:
    SuperKick* kick = nullptr;
};

TEST_F(Kick, TheButtonShowsWithATargetCloseAndEnoughStaminaAndAKickCostsIt) {
    ASSERT_TRUE(kick);
    GameObject* button = GameObject::Create("KickButton");
    button->SetActive(false);
    kick->SuperKickButton = button;
    Steps(5);
    EXPECT_FALSE(button->activeSelf());   // nothing in reach
    LooseBody("Crate", 12, 10);
    hero->stats.stamina.Current = 49;
    Steps(5);
    EXPECT_FALSE(button->activeSelf());   // 49 < 50
    hero->stats.stamina.Current = 50;
    // Without regeneration the stamina stays at exactly 50, the price of one kick, so the press
    // takes it to 0.
    hero->stats.stamina.RegenPerSecond = 0;
    Steps(2);
    EXPECT_TRUE(kick->KickConditions());
    EXPECT_TRUE(button->activeSelf());
    Press();
    EXPECT_NEAR(hero->stats.stamina.Current, 0.0f, 0.01f);
    EXPECT_FALSE(button->activeSelf() && kick->KickConditions());
}

TEST_F(Kick, EachKindOfTargetTakesItsOwnBlow) {
    struct Case {
        const char* kind;
        std::function<void(Kick&)> place;
        std::function<void(Kick&)> check;
    };
    PoolManager* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* carTemplate = content::BuildCarTemplates(SceneManager::GetActiveScene());
    // The props are placed under a name and their checks find them again by that name, so the
    // stage has to be cleared after each case or a later Find could return an old object.
    const Case cases[] = {
        {"a pseudo-dynamic prop", [](Kick&) {
             GameObject* bin = ColliderBox("Bin", 10, InFront, Vector3(0.6f, 1.0f, 0.6f));
             bin->AddComponent<PseudoDynamicObject>()->BodyMass = 20;
         },
         [](Kick&) {
             auto* pseudo = GameObject::Find("Bin")->GetComponent<PseudoDynamicObject>();
             // The prop must have turned dynamic before its body's speed is read. A failed ASSERT
             // leaves just this lambda, so the loop still clears the stage. The push alone gives
             // 700 x 0.02 = 14 m/s, well above the 8 asked for.
             ASSERT_TRUE(pseudo->IsDynamic());
             // Mass ignored: 700 N per kg for one 0.02 s step, plus the lift.
             EXPECT_GT(pseudo->Body()->velocity().z, 8.0f);
         }},
        {"a loose body", [](Kick& t) { t.LooseBody("Crate", 12, 10); },
         [](Kick&) {
             Rigidbody* body = GameObject::Find("Crate")->GetComponent<Rigidbody>();
             EXPECT_GT(body->velocity().z, 8.0f);
             EXPECT_GT(body->velocity().y, 2.0f);
         }},
        {"a ragdoll part", [](Kick& t) {
             GameObject* root = GameObject::Create("RagdollRoot");
             auto* status = root->AddComponent<RagdollStatus>();
             status->Health.Setup(2000, 2000);
             Rigidbody* part = t.LooseBody("Shin", 12, 5);
             auto* reciever = part->gameObject()->AddComponent<RagdollDamageReciever>();
             reciever->RdStatus = status;
             reciever->rootParent = root->transform();
         },
         [](Kick&) {
             // A ragdoll part passes the blow on as damage, 2000 - 1000 = 1000, and is not pushed:
             // the loose body had to exceed 8 m/s where this one stays under 3.
             EXPECT_NEAR(GameObject::Find("RagdollRoot")->GetComponent<RagdollStatus>()->Health.Current, 1000.0f, 0.5f);
             EXPECT_LT(GameObject::Find("Shin")->GetComponent<Rigidbody>()->velocity().z, 3.0f);   // no kick push
         }},
        {"a person's body part", [](Kick&) {
             GameObject* npc = GameObject::Create("Npc");
             auto* status = npc->AddComponent<HumanoidStatusNPC>();
             status->Ragdollable = false;
             status->Health.Setup(80, 80);
             GameObject* part = ColliderBox("Chest", 9, InFront, Vector3(0.5f, 0.5f, 0.5f));
             // The collider sits on an object of its own; its receiver reroutes the blow to
             // status, so the health to check is the one on Npc.
             part->AddComponent<BodyPartDamageReciever>()->RerouteEntity = status;
         },
         [](Kick&) {
             auto* status = GameObject::Find("Npc")->GetComponent<HumanoidStatusNPC>();
             EXPECT_LE(status->Health.Current, 0.0f);
             EXPECT_EQ(status->KilledByAbillity, WeaponNameList::Ability);
         }},
        {"a parked car", [&](Kick&) {
             auto* car = pool->GetFromPool<DrivableCar>(carTemplate);
             car->transform()->set_position(Vector3(0, 0.5f, 3.3f));   // its back 1.3 m ahead, facing away
             // The brakes are put on first, or a torque of 0 afterwards would prove nothing.
             for (const Ref<WheelCollider>& wheel : car->wheels)
                 if (wheel) wheel->brakeTorque = 500;
         },
         [](Kick&) {
             auto* car = FindObjectOfType<DrivableCar>();
             for (const Ref<WheelCollider>& wheel : car->wheels)
                 if (wheel) {
                     EXPECT_EQ(wheel->brakeTorque, 0.0f);
                 }
             // Its brakes off, it rolls away from the hero.
             EXPECT_GT(car->MainRigidbody()->velocity().z, 3.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Full stamina, no cooldown and no remembered target: otherwise the kick before would
        // decide whether this one may start.
        hero->stats.stamina.Current = hero->stats.stamina.Max;
        kick->kickTimer = -1;
        kick->isAbleToKick = false;
        kick->lastTarget = nullptr;
        c.place(*this);
        Physics::SyncTransforms();
        KickAndLand();
        EXPECT_FALSE(SuperKick::isInKickState);
        c.check(*this);
        // Clear the stage for the next kind.
        for (const char* name : {"Bin", "Crate", "Shin", "RagdollRoot", "Npc", "Chest"})
            if (GameObject* o = GameObject::Find(name)) Object::DestroyImmediate(o);
        if (auto* car = FindObjectOfType<DrivableCar>()) pool->ReturnToPool(car->gameObject());
        Steps(2);
    }
}

TEST_F(Kick, TheNextKickWaitsThreeSeconds) {
    LooseBody("Crate", 12, 10);
    KickAndLand();
    // 0.58 s of the 3 s are gone, so about 2.4 s remain.
    EXPECT_GT(kick->kickTimer, 2.0f);
    // The kicked crate has flown off, so a fresh one takes its place. The target flag and the
    // stamina are renewed while kickTimer is left alone, which leaves the cooldown as the reason
    // for a refusal.
    Object::DestroyImmediate(GameObject::Find("Crate"));
    LooseBody("Crate", 12, 10);
    kick->isAbleToKick = false;
    hero->stats.stamina.Current = hero->stats.stamina.Max;
    Steps(5);
    EXPECT_FALSE(kick->KickConditions());   // about 0.7 s after the press
    // 34 steps have run since the press, 0.68 s; 120 more bring it to 3.08 s, just past the
    // cooldown.
    Steps(120);
    EXPECT_TRUE(kick->KickConditions());   // 3 s after the press
}

TEST_F(Kick, ATargetGoneDuringTheWaitOnlyEndsTheKick) {
    struct Case {
        const char* how;
        std::function<void(GameObject*)> remove;
    };
    for (const Case& c : {Case{"destroyed", [](GameObject* o) { Object::Destroy(o); }},
                          Case{"moved away", [](GameObject* o) { o->transform()->set_position(Vector3(0, 1, 30)); }}}) {
        SCOPED_TRACE(c.how);
        kick->kickTimer = -1;
        kick->isAbleToKick = false;
        kick->lastTarget = nullptr;
        hero->stats.stamina.Current = hero->stats.stamina.Max;
        Rigidbody* body = LooseBody("Crate", 12, 10);
        Steps(3);
        Press();
        // Without a kick under way, removing the target would show nothing.
        ASSERT_TRUE(SuperKick::isInKickState);
        c.remove(body->gameObject());
        Physics::SyncTransforms();
        // 0.6 s, long enough for the 0.5 s wait to run out with the target gone.
        Steps(30);
        EXPECT_FALSE(SuperKick::isInKickState);
        EXPECT_TRUE(std::isfinite(Position().x));
        // Found in the moved case; the destroyed crate skips the speed check.
        if (GameObject* o = GameObject::Find("Crate")) {
            EXPECT_LT(o->GetComponent<Rigidbody>()->velocity().magnitude(), 0.1f);   // not pushed from 30 m
            Object::DestroyImmediate(o);
        }
    }
}

TEST_F(Kick, AKickedMotorcycleThrowsItsRiderOff) {
    fixtures::MotorcycleRider made = fixtures::MotorcycleRider::Build(Vector3(0, 0.5f, 2.2f));
    Physics::SyncTransforms();
    KickAndLand();
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_FALSE(made.rider->HaveDriver());
    EXPECT_FALSE(made.bike->DummyDriver) << "the seat is empty";
    EXPECT_EQ(made.body->constraints(), RigidbodyConstraints::None) << "free to fall over";
    // Pushed hard above its centre, an unheld bike tumbles away.
    EXPECT_GT(Vector3::Distance(made.bike->transform()->position(), Vector3(0, 0.5f, 2.2f)), 1.0f);
    // The rider lies beside it as a ragdoll that does not get up.
    RagdollStatus* ragdoll = nullptr;
    // Ragdolls that are inactive in the scene are passed over, so the one kept is the rider now
    // lying there.
    for (RagdollStatus* r : FindObjectsOfType<RagdollStatus>())
        if (r->gameObject()->activeInHierarchy()) ragdoll = r;
    ASSERT_NE(ragdoll, nullptr);
    Transform* hips = ragdoll->transform()->Find("metarig/hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_NE(hips->GetComponent<RagdollMark>(), nullptr);
    EXPECT_TRUE(std::isfinite(hips->position().y));
}

TEST_F(Kick, ARobotHeroCannotKickWhileItTransforms) {
    auto* robot = hero->gameObject()->AddComponent<Transformer>();
    hero->IsTransformer = true;
    hero->Transformer = robot;
    LooseBody("Crate", 12, 10);
    hero->stats.stamina.Current = hero->stats.stamina.Max;
    Steps(3);
    // True before the flag is set, so the refusal that follows is due to transformating alone.
    ASSERT_TRUE(kick->KickConditions());
    robot->transformating = true;
    EXPECT_FALSE(kick->KickConditions());
    Press();
    EXPECT_FALSE(SuperKick::isInKickState) << "the press is refused";
    robot->transformating = false;
    // The refused press cost no stamina and started no cooldown, or this would be false.
    EXPECT_TRUE(kick->KickConditions());
    // Only a robot hero waits for it.
    hero->IsTransformer = false;
    robot->transformating = true;
    EXPECT_TRUE(kick->KickConditions());
}

} // namespace
} // namespace game::testing
