// The demo city's preview room holds a firearm with both hands: the dummy's left hand goes to
// the grip of the gun on show and its elbow bends toward the gun's hint point; a melee weapon,
// or anything else shown after the gun, leaves the hand to the animation.
#include <gtest/gtest.h>

#include <string>

#include "content/templates/weapons.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_manager.h"
#include "ui/shop_room/preview_hand_target.h"
#include "ui/shop_room/preview_ik_handler.h"
#include "ui/shop_room/preview_manager.h"

using namespace game;

namespace {

constexpr const char* kShop = "UI/Canvas/Shop/";

class DemoCityPreviewGrip : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Tap("UI/Canvas/Game/Pause");
        Tap("UI/Canvas/Pause/Shop");
        Frames(5);   // the preview room's load completes
        room = PreviewManager::Instance();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->PreviewDummy, nullptr);
        ik = room->PreviewDummy->GetComponent<PreviewIKHandler>();
        ASSERT_NE(ik, nullptr);
        ASSERT_NE(ik->animator, nullptr);
    }
    void Show(const std::string& category, const std::string& item) {
        Tap(kShop + std::string("Categories/") + category);
        Tap(kShop + std::string("Elements/") + category + "/Viewport/Content/" + item);
    }
    Animator& Anim() { return *ik->animator; }

    PreviewManager* room = nullptr;
    PreviewIKHandler* ik = nullptr;
};

TEST_F(DemoCityPreviewGrip, TheLeftHandTakesTheGripOfTheGunOnShowAndLetsGoAfter) {
    Show("Weapons", "Rifle");
    ASSERT_NE(room->currentPreviewObject, nullptr);
    auto* grip = room->currentPreviewObject->GetComponentInChildren<IKanimations::PreviewHandTarget>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(ik->DoIKAnimation);
    Frames(2);
    const Vector3 gripAt = grip->transform()->position();
    EXPECT_LT(Vector3::Distance(Anim().GetIKPosition(AvatarIKGoal::LeftHand), gripAt), 1e-4f);
    EXPECT_FLOAT_EQ(Anim().GetIKPositionWeight(AvatarIKGoal::LeftHand), ik->ikWeightHand);
    EXPECT_FLOAT_EQ(Anim().GetIKRotationWeight(AvatarIKGoal::LeftHand), ik->ikWeightHand);
    ASSERT_NE(grip->LeftHandHintOnWeapon, nullptr);
    EXPECT_LT(Vector3::Distance(Anim().GetIKHintPosition(AvatarIKHint::LeftElbow), grip->LeftHandHintOnWeapon->position()),
              1e-4f);
    EXPECT_FLOAT_EQ(Anim().GetIKHintPositionWeight(AvatarIKHint::LeftElbow), ik->ikWeightElbow);

    // Turning the dummy turns the gun in its hand: the hand follows the grip.
    room->PreviewDummy->transform()->Rotate(Vector3(0, 90, 0));
    Frames(2);
    EXPECT_LT(Vector3::Distance(Anim().GetIKPosition(AvatarIKGoal::LeftHand), grip->transform()->position()), 1e-4f);
    EXPECT_GT(Vector3::Distance(grip->transform()->position(), gripAt), 0.05f);

    // Clothes shown next: the gun goes and the hand is the animation's again.
    Show("Clothes", "KevlarVest");
    Frames(2);
    EXPECT_FALSE(ik->DoIKAnimation);
    EXPECT_FLOAT_EQ(Anim().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_FLOAT_EQ(Anim().GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 0.0f);
}

TEST_F(DemoCityPreviewGrip, AMeleeWeaponIsHeldInOneHand) {
    Show("Weapons", "Bat");
    ASSERT_NE(room->currentPreviewObject, nullptr);
    EXPECT_EQ(room->currentPreviewObject->GetComponentInChildren<IKanimations::PreviewHandTarget>(true), nullptr);
    Frames(2);
    EXPECT_FALSE(ik->DoIKAnimation);
    EXPECT_FLOAT_EQ(Anim().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

} // namespace
