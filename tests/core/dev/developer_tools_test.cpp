// Developer tools exist only in development builds (tests are built as one).
#include <gtest/gtest.h>

#include "core/dev/fps_counter.h"
#include "core/dev/transform_tweaker.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"

#if CITY_DEV_BUILD

namespace game {
namespace {

using DeveloperToolsTest = fixtures::EngineTest;

// 24 frames of 0.02 s make 0.48 s, so the label is still empty; the 25th reaches 0.5 s, and 25 /
// 0.5 = 50.
TEST_F(DeveloperToolsTest, FPSCounterShowsTheFramesOfEachHalfSecond) {
    GameObject* go = GameObject::Create("FPS");
    auto* label = go->AddComponent<Text>();
    go->AddComponent<FPSCounter>();
    Frames(24, 0.02f);
    EXPECT_EQ(label->text, "");
    Frame(0.02f);   // the half second is complete
    EXPECT_EQ(label->text, "50 FPS");
    // Five frames of 0.1 s fill the next half second: 5 / 0.5 = 10. An average since the start
    // would give 30 instead, so the count must begin again.
    Frames(5, 0.1f);
    EXPECT_EQ(label->text, "10 FPS");
}

// Both trees have the same shape, root, Arm and Hand, but only A's parts are moved, so each copied
// value can be told from the defaults in B.
TEST_F(DeveloperToolsTest, TransformTweakerCopiesDownToTheGivenDepth) {
    GameObject* a = GameObject::Create("A");
    a->transform()->set_position({1, 2, 3});
    a->transform()->set_localScale({2, 2, 2});
    GameObject* a1 = GameObject::Create("Arm", a->transform());
    a1->transform()->set_localPosition({0, 5, 0});
    GameObject* a2 = GameObject::Create("Hand", a1->transform());
    a2->transform()->set_localPosition({0, 0, 9});

    GameObject* b = GameObject::Create("B");
    GameObject* b1 = GameObject::Create("Arm", b->transform());
    GameObject* b2 = GameObject::Create("Hand", b1->transform());

    auto* tweaker = GameObject::Create("Tweaker")->AddComponent<TransformTweaker>();
    tweaker->Tweak();
    EXPECT_TRUE(log.Contains(LogType::Error, "Not set target transform or changable transform"));

    tweaker->TargetTransform = a->transform();
    tweaker->ChangeableTransform = b->transform();
    // With both transforms set, the second refusal is reached: nothing is chosen to copy.
    tweaker->copyPosition = tweaker->copyRotation = tweaker->copyScale = false;
    tweaker->Tweak();
    EXPECT_TRUE(log.Contains(LogType::Error, "At least one option should be selected in 'what to copy'"));

    tweaker->copyPosition = tweaker->copyScale = true;
    tweaker->copyLocalValue = true;
    tweaker->recursive = true;
    // The root is depth 0, so 1 reaches Arm and leaves Hand alone.
    tweaker->howDeep = 1;
    tweaker->Tweak();
    // Neither root has a parent, so the copied local position is also the world position.
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(b1->transform()->localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(b2->transform()->localPosition(), Vector3(0, 0, 0));   // below the depth

    // One level more is enough to reach Hand, which proves that the depth alone had held it back.
    tweaker->howDeep = 2;
    tweaker->Tweak();
    EXPECT_EQ(b2->transform()->localPosition(), Vector3(0, 0, 9));
}

} // namespace
} // namespace game

#endif
