/*
 * Runs the shared Tweener through frames of 0.02 s and checks poses, callbacks and the lists it
 * keeps. A request adds a tween, later frames advance it, and its end raises the callback and
 * takes it off the list. The callbacks count into locals by reference, so the frames that finish
 * them have to run inside the test.
 */
#include "camera_input/camera/camera_instance.h"
#include "character/climbing/tweener.h"
#include <cmath>

#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

using TweenerTest = fixtures::EngineTest;

TEST_F(TweenerTest, IsCreatedUnderTheCameraRootOnFirstUseAndFoundAfterwards) {
    Tweener* tweener = Tweener::Instance();
    ASSERT_NE(tweener, nullptr);
    EXPECT_EQ(tweener->gameObject()->name, "Tweener");
    EXPECT_EQ(tweener->transform()->parent(), CameraInstance::GetCameraRoot()->transform());
    Frame();
    EXPECT_EQ(Tweener::Instance(), tweener);
}

TEST_F(TweenerTest, MovesAndRotatesOverTheTimeThenCallsBackOnceAndForgetsTheTween) {
    GameObject* box = GameObject::Create("Box");
    int moved = 0, turned = 0;
    Tweener* tweener = Tweener::Instance();
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    tweener->MoveTo(box->transform(), Vector3(10, 0, 0), 0.2f, Tweener::OnFinish([&] { ++moved; }));
    tweener->RotateTo(box->transform(), target, 0.4f, Tweener::OnFinish([&] { ++turned; }));

    // At an even pace one step covers 10 x 0.02 / 0.2 = 1 unit, so the tolerance of 0.6 does not
    // admit a whole step too many or too few.
    Frames(5);   // half-way through the move (fixed steps of 0.02 s)
    EXPECT_NEAR(box->transform()->position().x, 5.0f, 0.6f);
    EXPECT_EQ(moved, 0);
    // 11 frames are 0.22 s: past the move's 0.2 s, but well short of the turn's 0.4 s.
    Frames(6);
    EXPECT_NEAR(box->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(turned, 0);
    // 0.46 s in all, which ends the turn; the move's count must stay at 1.
    Frames(12);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_NEAR(Quaternion::Angle(box->transform()->rotation(), target), 0.0f, 0.01f);
    EXPECT_TRUE(tweener->tweens.empty());
    EXPECT_TRUE(tweener->finishedTweens.empty());
}

TEST_F(TweenerTest, ATweenWhoseObjectIsDestroyedIsDroppedWithAWarningAndNoCallback) {
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* other = GameObject::Create("Other");
    int finished = 0;
    Tweener* tweener = Tweener::Instance();
    tweener->MoveTo(doomed->transform(), Vector3(0, 0, 5), 0.5f, Tweener::OnFinish([&] { ++finished; }));
    tweener->MoveTo(other->transform(), Vector3(0, 0, 5), 0.5f, Tweener::OnFinish([&] { ++finished; }));
    Frames(3);
    // About 0.06 s into a tween of 0.5 s, so it is surely still running. The 30 frames that follow
    // give the other one time to end.
    Object::Destroy(doomed);
    Frames(30);
    EXPECT_EQ(finished, 1);   // only the other object's tween
    EXPECT_NEAR(other->transform()->position().z, 5.0f, 1e-4f);
    EXPECT_TRUE(tweener->tweens.empty());
    EXPECT_TRUE(log.ContainsSubstring("the tweened transform was destroyed"));
}

TEST_F(TweenerTest, AZeroOrNonFiniteRequestNeverLeavesANonFinitePose) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->set_position(Vector3(1, 2, 3));
    int finished = 0;
    Tweener* tweener = Tweener::Instance();
    // The refused target still calls back, as does the zero duration below: that makes the 2
    // expected, and nobody waiting for the end is left hanging.
    tweener->MoveTo(box->transform(), Vector3(Mathf::Infinity, 0, 0), 0.1f, Tweener::OnFinish([&] { ++finished; }));
    tweener->MoveTo(box->transform(), Vector3(4, 5, 6), 0.0f, Tweener::OnFinish([&] { ++finished; }));
    // No transform and no callback: the request must simply do no harm to the frames that follow.
    tweener->MoveTo(nullptr, Vector3(4, 5, 6), 0.1f);
    Frames(10);
    EXPECT_EQ(finished, 2);
    Vector3 p = box->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(log.ContainsSubstring("not finite"));
}

} // namespace
} // namespace game::testing
