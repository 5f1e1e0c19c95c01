// The quiet controllers on the city's person template: a quiet NPC turns toward its move
// point and the walk's root motion carries it there; its obstacle sensor stops it while a
// solid thing stands in front (not while it stands in a trigger volume); a hit makes it a
// fighter with the hitter as its personal target.
#include <gtest/gtest.h>

#include <string>

#include "character/factions/factions_manager.h"
#include "combat/npc/controllers/dummy_npc_sensor.h"
#include "combat/npc/controllers/simple_humanoid_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "content/layers.h"
#include "content/templates/npc_quiet_controllers.h"
#include "content/templates/npc_templates.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using ControllerType = BaseNPC::NPCControllerType;

class QuietControllers : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        GameObject* ground = ColliderBox("Ground", layers::Terrain, Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        (void)ground;
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject::Create("Factions")->AddComponent<FactionsManager>();
        content::BuildNpcTemplates(SceneManager::GetActiveScene());
        Frame();
    }

    // A civilian of the city standing at `at`, facing north (+z).
    HumanoidNPC* Civilian(const Vector3& at) {
        GameObject* copy = pool->GetFromPool(SceneManager::GetActiveScene().FindTemplate("Civilian"), at,
                                             Quaternion::identity);
        return copy ? copy->GetComponent<HumanoidNPC>() : nullptr;
    }
    static SimpleHumanoidController* Quiet(HumanoidNPC* npc) {
        return dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
    }
    static float Heading(Transform* t) {
        const Vector3 f = t->forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
    // A hitter of a faction, standing somewhere.
    HitEntity* Hitter(const char* name, Faction faction) {
        GameObject* object = GameObject::Create(name);
        auto* hitter = object->AddComponent<HitEntity>();
        hitter->Faction = faction;
        hitter->Initialization(true);
        return hitter;
    }

    PoolManager* pool = nullptr;
};

// Given a point 10 m east, the NPC turns to face it about the vertical only (the point is
// half a metre up), walks there at the walk's speed and stops within a metre of it; the turn ends once
// it faces the point.
TEST_F(QuietControllers, TurnsTowardItsMovePointAndTheWalkCarriesItThere) {
    HumanoidNPC* npc = Civilian(Vector3(0, 0, 0));
    ASSERT_NE(npc, nullptr);
    SimpleHumanoidController* quiet = Quiet(npc);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), ControllerType::Simple);
    Frames(25);
    EXPECT_FALSE(quiet->IsMoving()) << "its move point is where it stands";
    EXPECT_NEAR(npc->transform()->position().x, 0.0f, 0.05f);

    quiet->SetMovePoint(Vector3(10, 0.5f, 0));
    Frame();
    EXPECT_TRUE(quiet->IsMoving());
    EXPECT_TRUE(npc->NPCAnimator->GetBool("Walk"));
    float walkedAt = -1.0f;
    for (int frame = 0; frame < 60 * 15 && walkedAt < 0.0f; ++frame) {
        Frame(1.0f / 60.0f);
        const Vector3 up = npc->transform()->up();
        ASSERT_NEAR(up.y, 1.0f, 1e-3f) << "the NPC leans at frame " << frame;
        if (!quiet->IsMoving()) walkedAt = Time::time;
    }
    ASSERT_GT(walkedAt, 0.0f) << "it never arrived";
    const Vector3 p = npc->transform()->position();
    EXPECT_LE(Vector3::Distance(p, Vector3(10, 0.5f, 0)), 1.0f + 0.1f);
    EXPECT_GT(p.x, 6.0f);
    EXPECT_NEAR(p.z, 0.0f, 1.5f);
    EXPECT_NEAR(Heading(npc->transform()), 90.0f, 3.0f);
    EXPECT_FALSE(quiet->MovePointChanged()) << "the turn has ended";
    // About 9 m at 1.4 m/s, with the turn on the way.
    EXPECT_GT(walkedAt, 5.0f);
    EXPECT_LT(walkedAt, 10.0f);
    Frames(30);
    EXPECT_FALSE(npc->NPCAnimator->GetBool("Walk"));
    const Vector3 rest = npc->transform()->position();
    Frames(60);
    EXPECT_LT(Vector3::Distance(npc->transform()->position(), rest), 0.05f) << "it stays where it stopped";
}

// Standing within its stopping distance of a new point, the NPC still turns to face it, and
// the turn ends as soon as it faces it.
TEST_F(QuietControllers, TurnsToFaceAPointItNeedNotWalkTo) {
    HumanoidNPC* npc = Civilian(Vector3(0, 0, 0));
    SimpleHumanoidController* quiet = Quiet(npc);
    ASSERT_NE(quiet, nullptr);
    quiet->SetMovePoint(Vector3(-0.5f, 0, 0));
    for (int frame = 0; frame < 60 * 20 && quiet->MovePointChanged(); ++frame) {
        Frame(1.0f / 60.0f);
        ASSERT_FALSE(quiet->IsMoving());
    }
    EXPECT_FALSE(quiet->MovePointChanged());
    const Vector3 at = npc->transform()->position();
    EXPECT_LT(Vector3::Distance(at, Vector3(0, 0, 0)), 0.05f);
    const float toPoint = std::atan2(-0.5f - at.x, 0.0f - at.z) * 180.0f / 3.14159265f;
    // The engine's angle between rotations reads 0 below about 0.16 degrees.
    EXPECT_NEAR(Heading(npc->transform()), toPoint, 0.2f);
}

// A wall in front stops the walk; a second after it is gone, the NPC walks on. A trigger
// volume around the NPC (a zone, water) does not stop it.
TEST_F(QuietControllers, TheObstacleSensorStopsTheWalkWhileSomethingSolidStandsInFront) {
    GameObject* zone = ColliderBox("Zone", layers::IgnoreRaycast, Vector3(0, 2, 0), Vector3(60, 6, 60), true);
    (void)zone;
    HumanoidNPC* npc = Civilian(Vector3(0, 0, 0));
    SimpleHumanoidController* quiet = Quiet(npc);
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(quiet->ObstacleSensor.get(), nullptr);
    quiet->SetMovePoint(Vector3(0, 0, 20));
    Frames(30);
    EXPECT_TRUE(quiet->IsMoving()) << "the zone stands in nobody's way";

    const float z = npc->transform()->position().z;
    GameObject* wall = ColliderBox("Wall", layers::SimpleStaticObject, Vector3(0, 1, z + 0.85f), Vector3(4, 2, 0.2f));
    Frames(5);
    EXPECT_FALSE(quiet->ObstacleSensor->CanMove());
    EXPECT_FALSE(quiet->IsMoving());
    EXPECT_FALSE(npc->NPCAnimator->GetBool("Walk"));
    Frames(100);
    EXPECT_FALSE(quiet->IsMoving()) << "still blocked";
    Object::Destroy(wall);
    Frames(40);
    EXPECT_FALSE(quiet->IsMoving()) << "stopped until a second after the last contact";
    Frames(20);
    EXPECT_TRUE(quiet->IsMoving());
}

// A hit turns the quiet NPC into a fighter with the hitter as its personal target, once: the
// quiet copy went back to its pool and hears no more hits; back to quiet, a new hit turns it
// again. A hit with no hitter (a fall, the water) makes a fighter with no target.
TEST_F(QuietControllers, AHitMakesAFighterWithTheHitterAsItsPersonalTarget) {
    HumanoidNPC* npc = Civilian(Vector3(0, 0, 0));
    auto* status = npc->GetComponent<HumanoidStatusNPC>();
    SimpleHumanoidController* quiet = Quiet(npc);
    ASSERT_NE(quiet, nullptr);
    HitEntity* gangster = Hitter("Gangster", Faction::Gang);
    const int listening = status->OnHitEvent.Count();

    status->OnHit(DamageType::MeleeHit, gangster, 5.0f, Vector3::zero, Vector3::forward, 0.0f);
    ASSERT_EQ(npc->CurrentControllerType(), ControllerType::Smart);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->PersonalTargets().size(), 1u);
    EXPECT_EQ(smart->PersonalTargets().front().get(), gangster);
    EXPECT_TRUE(smart->BackToDummyArmed());
    EXPECT_FALSE(quiet->IsInited());
    EXPECT_FALSE(pool->InUse(quiet->gameObject()));
    // The quiet copy stopped listening; the fighter listens twice (its aggro, its search reset).
    EXPECT_EQ(status->OnHitEvent.Count(), listening + 1);

    HitEntity* other = Hitter("Other", Faction::Gang);
    status->OnHit(DamageType::MeleeHit, other, 5.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_EQ(npc->CurrentController(), smart) << "the fighter stays: the quiet copy no longer hears hits";

    auto* again = dynamic_cast<SimpleHumanoidController*>(npc->ChangeController(ControllerType::Simple));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(status->OnHitEvent.Count(), listening);
    EXPECT_FALSE(npc->NPCAnimator->GetBool("Walk"));
    status->OnHit(DamageType::Water, nullptr, 1.0f, Vector3::zero, Vector3::zero, 0.0f);
    ASSERT_EQ(npc->CurrentControllerType(), ControllerType::Smart);
    auto* second = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->PersonalTargets().empty());
    EXPECT_TRUE(second->TargetsInSight().empty());
}

// A walking NPC handed to the fighter stops walking: the fighter's state machine replaces
// the walk.
TEST_F(QuietControllers, AWalkerHitStopsWalking) {
    HumanoidNPC* npc = Civilian(Vector3(0, 0, 0));
    SimpleHumanoidController* quiet = Quiet(npc);
    quiet->SetMovePoint(Vector3(0, 0, 30));
    Frames(60);
    ASSERT_TRUE(quiet->IsMoving());
    // A hit from nobody (a fall): the fighter has no one to fight or flee, so it stands.
    npc->GetComponent<HumanoidStatusNPC>()->OnHit(DamageType::Collision, nullptr, 1.0f, Vector3::zero,
                                                  Vector3::forward, 0.0f);
    ASSERT_EQ(npc->CurrentControllerType(), ControllerType::Smart);
    Frames(30);
    const Vector3 at = npc->transform()->position();
    Frames(60);
    EXPECT_LT(Vector3::Distance(npc->transform()->position(), at), 0.05f);
}

} // namespace
} // namespace game
