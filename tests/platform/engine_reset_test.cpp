#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame/reset_hooks.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_all.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Two resets registered the way owners of process-wide state register theirs; the first
// fails when asked to, so that the test can see the second still run.
std::vector<std::string> journal;
bool firstFails = false;
const ResetHook first([] {
    journal.push_back("first");
    if (firstFails) throw Failure("the first reset failed on purpose");
});
const ResetHook second([] { journal.push_back("second"); });

class EngineReset : public fixtures::EngineTest {};

TEST_F(EngineReset, ForgetsLayerNamesTagsAndTheSharedRandomStream) {
    LayerMask::SetLayerName(8, "Terrain");
    LayerMask::SetLayerName(4, "Lava");
    Tags::Register("Robot");
    Random::InitState(1234);
    Random::value();
    GameObject::Create("Thing");

    Engine::Instance().Reset();

    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    EXPECT_FALSE(Tags::IsDefined("Robot"));
    EXPECT_TRUE(Tags::IsDefined("Player"));   // built in
    RandomGenerator startUp(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Random::shared().NextUInt(), startUp.NextUInt()) << i;
    EXPECT_EQ(GameObject::Find("Thing"), nullptr);
}

TEST_F(EngineReset, RunsEveryRegisteredResetInOrderAndGoesOnPastAFailingOne) {
    journal.clear();
    firstFails = true;
    Engine::Instance().Reset();
    firstFails = false;
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "the first reset failed on purpose")) << "the failure is logged";
}

TEST_F(EngineReset, EachTestStartsWithAnEmptyInMemoryStore) {
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("left by another test"));
    // Left for the next test to find, were the store kept between tests.
    PlayerPrefs::SetString("left by another test", "x");
    PlayerPrefs::Save();
}

TEST_F(EngineReset, EachTestStartsWithAnEmptyInMemoryStoreAgain) {
    EXPECT_FALSE(PlayerPrefs::HasKey("left by another test"));
    PlayerPrefs::SetString("left by another test", "x");
    PlayerPrefs::Save();
}

// A process that ends with its scene still loaded (a tool or benchmark that never resets the
// engine) exits cleanly: the engine's own state is not torn down by the exit after the
// process-wide state it uses is gone.
TEST(EngineExit, AProcessLeavingAPhysicalSceneAndAssetsLoadedExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Engine::Instance().Frame(0.0f);   // the engine first, as a process that starts with it
            auto* rubber = ScriptableObject::CreateInstance<PhysicMaterial>("Rubber");
            GameObject* ground = GameObject::Create("Ground");
            ground->AddComponent<BoxCollider>()->set_size(Vector3(20, 1, 20));
            GameObject* ball = GameObject::Create("Ball");
            ball->transform()->set_position(Vector3(0, 2, 0));
            ball->AddComponent<SphereCollider>()->set_sharedMaterial(rubber);
            ball->AddComponent<Rigidbody>();
            for (int i = 0; i < 10; ++i) Engine::Instance().Frame(0.02f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
