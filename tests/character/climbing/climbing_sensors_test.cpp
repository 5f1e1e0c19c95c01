#include "character/climbing/climbing_sensors.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

// A body facing +z with the two sensor points at head and chest height, and a wall 0.8 m
// ahead that reaches from the ground to `wallTop`.
class ClimbingSensorsTest : public fixtures::EngineTest {
protected:
    ClimbingSensors* sensors = nullptr;
    GameObject* wall = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* body = GameObject::Create("Body");
        GameObject* holder = GameObject::Create("ClimbingSensors", body->transform());
        sensors = holder->AddComponent<ClimbingSensors>();
        sensors->TopPoint = GameObject::Create("TopPoint", holder->transform())->transform();
        sensors->TopPoint->set_localPosition(Vector3(0, 1.9f, 0.4f));
        sensors->BottomPoint = GameObject::Create("BottomPoint", holder->transform())->transform();
        sensors->BottomPoint->set_localPosition(Vector3(0, 0.3f, 0.4f));
        sensors->HookLayerMask = 1 << 11;
        Frame();
    }
    void Wall(float top, int layer = 11) {
        if (wall) Object::DestroyImmediate(wall);
        wall = GameObject::Create("Wall");
        wall->layer = layer;
        wall->transform()->set_position(Vector3(0, top * 0.5f, 1.2f));
        wall->AddComponent<BoxCollider>()->set_size(Vector3(4, top, 0.2f));
        Physics::SyncTransforms();
    }
    void NoWall() {
        if (wall) Object::DestroyImmediate(wall);
        wall = nullptr;
    }
    std::pair<bool, bool> Check() {
        bool has = false, top = false;
        sensors->CheckWall(has, top);
        Frame();   // 0.02 s between checks, well within the 0.5 s that keeps the last result
        return {has, top};
    }
};

TEST_F(ClimbingSensorsTest, BothRaysAreAWallTheLowerAloneIsTheTopEdge) {
    struct Case {
        float wallTop;
        int layer;
        bool hasWall, top;
    } cases[] = {
        {4.0f, 11, true, false},   // above the head: a wall to climb
        {1.0f, 11, false, true},   // between chest and head: the top edge
        {0.2f, 11, false, false},  // below the chest: nothing
        {4.0f, 10, false, false},  // a wall off the hook layers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallTop);
        Wall(c.wallTop, c.layer);
        sensors->prevHasWall = false;
        auto [has, top] = Check();
        EXPECT_EQ(has, c.hasWall);
        EXPECT_EQ(top, c.top);
    }
}

TEST_F(ClimbingSensorsTest, TheGraceOfTenChecksIsSharedByAllGapsUntilItRunsOut) {
    Wall(4.0f);
    EXPECT_TRUE(Check().first);
    NoWall();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Check().first) << "gap check " << i;
    Wall(4.0f);
    EXPECT_TRUE(Check().first);
    EXPECT_EQ(sensors->timer, 6);   // seeing the wall again does not give the grace back
    NoWall();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Check().first) << "second gap check " << i;
    EXPECT_FALSE(Check().first);    // the eleventh check of no wall
    EXPECT_EQ(sensors->timer, 0);
    EXPECT_FALSE(Check().first);
    Wall(4.0f);
    EXPECT_TRUE(Check().first);
    NoWall();
    EXPECT_TRUE(Check().first);     // a fresh grace after the last one ran out
}

TEST_F(ClimbingSensorsTest, AFreshCheckAfterHalfASecondForgetsTheLastWall) {
    Wall(4.0f);
    EXPECT_TRUE(Check().first);
    NoWall();
    Frames(30);   // 0.6 s without a check
    EXPECT_FALSE(Check().first);
    EXPECT_EQ(sensors->timer, 0);
}

TEST_F(ClimbingSensorsTest, JumpingOffBlindsTheSensorsForTheDisableTime) {
    Wall(4.0f);
    sensors->DisableSensorsForJumpOffTheWall();
    Frames(45);   // 0.9 s
    auto [has, top] = Check();
    EXPECT_FALSE(has);
    EXPECT_FALSE(top);
    EXPECT_FALSE(sensors->prevHasWall);
    Frames(10);
    EXPECT_TRUE(Check().first);
}

} // namespace
} // namespace game::testing
