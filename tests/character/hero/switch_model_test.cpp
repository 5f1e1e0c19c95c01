// Replacing the hero's model: the weapon and hook placeholders move to the new hands.
#include <gtest/gtest.h>

#include "character/hero/player_setuper.h"
#include "character/hero/player_setuper_helper.h"
#include "tests/character/hero_fixture.h"

namespace game {
namespace {

// Gives the fixture's hero a model with both arm chains and hangs placeholders from its hands, so
// each test can swap the model and look at where the placeholders went. The helper is what
// SwitchModel receives; it reaches the hero through PlayerScript.
class SwitchModelTest : public fixtures::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        helper = hero->gameObject()->AddComponent<PlayerSetuperHelper>();
        helper->PlayerScript = hero;
        oldModel = Model("Model", hero->transform());
        // The hero must already point at the old model, since a switch replaces whatever rootModel
        // holds.
        hero->rootModel = oldModel;
        Transform* right = oldModel->transform()->Find(PlayerSetuper::RightHandPath);
        weapons = GameObject::Create("WeaponsPlaceholder", right)->transform();
        // An offset other than zero, so a move that reset the local position, or kept the world
        // position instead, would be noticed.
        weapons->set_localPosition(Vector3(0.05f, 0, 0.05f));
        GameObject::Create("Pistol", weapons);
        GameObject::Create("HookPlaceholder", right);
        GameObject::Create("LeftWeaponsPlaceholder", oldModel->transform()->Find(PlayerSetuper::LeftHandPath));
    }

    // A model with the hero's arm chains down to both hands.
    static GameObject* Model(const char* name, Transform* parent) {
        GameObject* model = GameObject::Create(name, parent);
        Transform* at = model->transform();
        // These names, with the limb names below, must spell the paths in RightHandPath and
        // LeftHandPath: SetUp and the tests find the hands by those paths. The right hand is
        // metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R.
        for (const char* bone : {"metarig", "hips", "spine", "chest"}) at = GameObject::Create(bone, at)->transform();
        for (const char* side : {".R", ".L"}) {
            Transform* limb = at;
            for (const char* bone : {"shoulder", "upper_arm", "forearm", "hand"}) {
                limb = GameObject::Create(std::string(bone) + side, limb)->transform();
                // side[1] is the letter after the dot: right-hand bones step 0.2 along x and
                // left-hand ones -0.2, which keeps the two hands apart.
                limb->set_localPosition(Vector3(side[1] == 'R' ? 0.2f : -0.2f, 0, 0));
            }
        }
        return model;
    }

    PlayerSetuperHelper* helper = nullptr;
    GameObject* oldModel = nullptr;
    Transform* weapons = nullptr;
};

TEST_F(SwitchModelTest, PlaceholdersMoveToTheNewHandsWithWhatTheyHold) {
    GameObject* newModel = Model("SuitModel", nullptr);
    // A Ref turns false once its object is destroyed, which the raw oldModel pointer cannot show.
    Ref<GameObject> old = oldModel;
    ASSERT_TRUE(PlayerSetuper::SwitchModel(helper, newModel));
    Transform* right = newModel->transform()->Find(PlayerSetuper::RightHandPath);
    Transform* left = newModel->transform()->Find(PlayerSetuper::LeftHandPath);
    EXPECT_EQ(weapons->parent(), right);
    EXPECT_EQ(weapons->localPosition(), Vector3(0.05f, 0, 0.05f)) << "it keeps its place in the hand";
    EXPECT_NE(weapons->Find("Pistol"), nullptr);
    EXPECT_NE(right->Find("HookPlaceholder"), nullptr);
    EXPECT_NE(left->Find("LeftWeaponsPlaceholder"), nullptr);
    EXPECT_EQ(newModel->transform()->parent(), hero->transform());
    EXPECT_EQ(hero->rootModel.get(), newModel);
    // A frame passes first, so a destruction put off to the end of the frame has taken place.
    Frame();
    EXPECT_FALSE(old) << "the old model is gone";
}

TEST_F(SwitchModelTest, ATransformationKeepsTheOldModelSwitchedOff) {
    GameObject* newModel = Model("RobotModel", nullptr);
    ASSERT_TRUE(PlayerSetuper::SwitchTransformationModel(helper, newModel));
    // The frame gives a pending destruction the chance to happen, so the checks after it show that
    // the old model was kept and can be switched back to.
    Frame();
    EXPECT_FALSE(oldModel->activeSelf());
    EXPECT_EQ(hero->rootModel.get(), newModel);
    // And back again.
    ASSERT_TRUE(PlayerSetuper::SwitchTransformationModel(helper, oldModel));
    EXPECT_TRUE(oldModel->activeSelf());
    EXPECT_EQ(weapons->parent(), oldModel->transform()->Find(PlayerSetuper::RightHandPath));
}

TEST_F(SwitchModelTest, AModelWithoutHandsIsRefused) {
    GameObject* handless = GameObject::Create("Handless");
    // Both refusals must come before anything is moved: a model lacking the hand paths and a null
    // one leave the root model and the weapon's parent as they were.
    EXPECT_FALSE(PlayerSetuper::SwitchModel(helper, handless));
    EXPECT_FALSE(PlayerSetuper::SwitchModel(helper, nullptr));
    EXPECT_EQ(hero->rootModel.get(), oldModel) << "nothing changed";
    EXPECT_EQ(weapons->parent(), oldModel->transform()->Find(PlayerSetuper::RightHandPath));
    EXPECT_TRUE(log.ContainsSubstring("has no hands"));
}

} // namespace
} // namespace game
