// The fighting controller's movement on the city's gang template: standing it grips the
// ground, on the move it slides; a coward's flight carries it away from what it flees at a
// sprint, the clips' root motion moving the body.
#include <gtest/gtest.h>

#include <cmath>

#include "character/factions/factions_manager.h"
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/npc_links.h"
#include "content/layers.h"
#include "content/templates/npc_templates.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class SmartMovement : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        ColliderBox("Ground", layers::Terrain, Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject::Create("Factions")->AddComponent<FactionsManager>();
        content::BuildNpcTemplates(SceneManager::GetActiveScene());
        Frame();
    }

    PoolManager* pool = nullptr;
};

TEST_F(SmartMovement, StandingItGripsTheGroundAndFleeingItSprintsAwayOnItsClips) {
    GameObject* copy = pool->GetFromPool(SceneManager::GetActiveScene().FindTemplate("GangMember"), Vector3::zero,
                                         Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    auto* npc = copy->GetComponent<HumanoidNPC>();
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(smart, nullptr);
    SmartHumanoidAnimationController* animation = smart->AnimationController.get();
    ASSERT_NE(animation, nullptr);
    Frames(20);
    Collider* body = animation->MainCollider();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(animation->OnGround());
    EXPECT_EQ(body->sharedMaterial(), animation->HighFrictionMaterial.get()) << "standing still";

    // Turned coward, it runs from a stranger 5 m south of it.
    smart->NPCActionType = ActionType::Coward;
    GameObject* strangerObject = GameObject::Create("Stranger");
    strangerObject->transform()->set_position(Vector3(0, 0, -5));
    auto* stranger = strangerObject->AddComponent<HitEntity>();
    stranger->Faction = Faction::Police;
    stranger->Initialization(true);
    smart->AddPersonalTarget(stranger);
    Frames(60);   // 1.2 s of sprinting
    EXPECT_EQ(smart->CurrentActionState(), SmartHumanoidController::ActionState::RunOut);
    EXPECT_EQ(body->sharedMaterial(), animation->ZeroFrictionMaterial.get()) << "on the move";
    const Vector3 at = npc->transform()->position();
    EXPECT_GT(at.z, 2.0f) << "away from the stranger, north";
    EXPECT_LT(std::fabs(at.x), 1.0f);
    EXPECT_GT(animation->ForwardAmount(), 1.0f) << "at a sprint";
}

} // namespace
} // namespace game
