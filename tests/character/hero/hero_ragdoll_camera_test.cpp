// The hero's camera follows his ragdoll's hips while he lies knocked down, and follows him
// again once he is up, standing upright.
#include "camera_input/camera/camera_manager.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using HeroRagdollCamera = HeroFixture;

TEST_F(HeroRagdollCamera, TheCameraFollowsTheHipsWhileDownAndTheHeroOnceUp) {
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    cameras->SetCameraTarget(hero->transform());
    hero->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = hero->GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    Transform* hips = cameras->CameraTarget.get();
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->gameObject()->name, "hips");
    EXPECT_TRUE(hips->IsChildOf(ragdoll->transform())) << "the ragdoll's own hips";

    // The hero template has no wake-up template of its own: the ragdoll gets one here.
    auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true);
    if (!wakeUper) {
        wakeUper = hips->gameObject()->AddComponent<RagdollWakeUper>();
        wakeUper->Init(hero->gameObject(), hero->Health.Max, hero->Health.Current, hero->Defence, hero->Faction);
    }
    hero->transform()->set_rotation(Quaternion::Euler(30, 75, 10));
    wakeUper->DeInitRagdoll(false, false, true);
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_EQ(cameras->CameraTarget.get(), hero->transform());
    // Upright again, heading kept.
    EXPECT_NEAR(hero->transform()->eulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(hero->transform()->eulerAngles().z, 0.0f, 0.01f);
}

} // namespace
} // namespace game::testing
