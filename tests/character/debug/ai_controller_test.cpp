// The point-and-click controller on a fixture navigation mesh: a click sends the character
// round a wall to the point, a click on an entity attacks it, small changes of the point are
// ignored.
#include <gtest/gtest.h>

#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/debug/ai_controller.h"
#include "character/hero/player.h"
#include "combat/registry/entity_manager.h"
#include "content/layers.h"
#include "content/samples/sample_stage.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class AIControllerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        SceneManager::RegisterScene("ClickToMove", 0, [](Scene& scene) {
            // A wall 10 m wide between the character and the point it is sent to.
            GameObject* wall = GameObject::Create("Wall");
            wall->layer = 11;
            wall->transform()->set_position(Vector3(0, 2, 5));
            wall->transform()->set_localScale(Vector3(10, 4, 1));
            wall->AddComponent<BoxCollider>();
            wall->AddComponent<NavMeshSource>();
            GameObject* hero = content::samples::SampleHero(scene, Vector3::zero);
            content::samples::BuildStage(hero->transform());
            content::samples::HeroManagers(hero);
        });
        SceneManager::LoadScene("ClickToMove");
        Frames(5);
        hero = FindObjectOfType<Player>();
        ASSERT_NE(hero, nullptr);
        hero->set_enabled(false);   // the controller drives the character instead of the hero's own loop
        controller = hero->gameObject()->AddComponent<AIController>();
        controller->Activate(true);   // the hero keeps its agent off until something needs it
        input = InputManager::Instance();
        ASSERT_NE(input, nullptr);
        // The custom preset's table is never cleared: what a test writes stays valid.
        input->SetInputPreset(InputPreset::Custom);
        Frame();
    }
    void Click(const Vector3& point) {
        InputManager::Input& slot = input->GetInput(InputType::WaypointPos);
        slot.Value = point;
        slot.Valid = true;
    }

    Player* hero = nullptr;
    AIController* controller = nullptr;
    InputManager* input = nullptr;
};

TEST_F(AIControllerTest, AClickSendsTheCharacterRoundTheWallToThePoint) {
    const Vector3 point(0, 0, 12);
    Click(point);
    Frame();
    EXPECT_EQ(controller->targetPos, point);
    NavMeshAgent* agent = controller->agent.get();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->isOnNavMesh());
    Frames(3);   // the crowd plans the path over the next steps
    ASSERT_TRUE(agent->hasPath()) << agent->pathPending();
    // The first corner lies beside the wall, so the move heads off the straight line.
    const Vector3 corner = agent->steeringTarget();
    EXPECT_GT(std::abs(corner.x), 4.0f) << "round the wall's end";
    const Vector3 move = controller->LastMove();
    EXPECT_GT(move.magnitude(), 0.05f);
    EXPECT_GT(move.x * corner.x, 0.0f) << "towards the corner's side";

    const float before = Vector3::Distance(hero->transform()->position(), point);
    Frames(200);
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), point), before) << "it walks there";
}

TEST_F(AIControllerTest, APointCloserThanTheToleranceKeepsTheTarget) {
    Click(Vector3(8, 0, 0));
    Frame();
    Click(Vector3(8.5f, 0, 0.5f));   // 0.7 from the last target: within the tolerance of 1
    Frame();
    EXPECT_EQ(controller->targetPos, Vector3(8, 0, 0));
    Click(Vector3(10, 0, 0));
    Frame();
    EXPECT_EQ(controller->targetPos, Vector3(10, 0, 0));
}

TEST_F(AIControllerTest, AClickOnAnEntityMakesItTheEnemyAndADeadOneIsDropped) {
    GameObject* dummy = GameObject::Create("Dummy");
    dummy->transform()->set_position(Vector3(3, 0, 0));
    auto* enemy = dummy->AddComponent<HitEntity>();
    enemy->Health.Setup(100.0f, 100.0f);
    EntityManager::Instance().Register(enemy);
    Frame();
    Click(Vector3(3.5f, 0, 0));
    Frame();
    EXPECT_EQ(controller->enemyTarget.get(), enemy);
    EXPECT_TRUE(controller->attackEnemy) << "3 m away: within the attack distance of 5";
    enemy->Die();
    Frame();
    EXPECT_FALSE(controller->enemyTarget);
    EXPECT_FALSE(controller->attackEnemy);
}

TEST_F(AIControllerTest, ActivateSwitchesTheControllerAndItsAgent) {
    controller->Activate(false);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(controller->agent->enabled());
    EXPECT_EQ(controller->targetPos, hero->transform()->position());
    controller->Activate(true);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(controller->agent->enabled());
}

} // namespace
} // namespace game
