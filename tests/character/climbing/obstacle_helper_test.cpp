/*
 * Puts box colliders in front of a probe standing at the origin and checks what FindObstacle
 * reports for them. The ground's top lies at y = 0, so a crate's height is also its height above
 * the feet. Physics::SyncTransforms has to follow each change of the boxes and come before the
 * next query, or the query could still meet the old poses. Boxes are destroyed at once, so that
 * one setup does not leak into the next.
 */
#include "character/climbing/obstacle_helper.h"
#include <cmath>

#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

class ObstacleHelperTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColliderBox("Ground", 8, Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    }
    // Layer 10 alone: neither the ground (8) nor the ledge (11) can be taken for the obstacle
    // itself.
    static constexpr int Obstacles = 1 << 10;
};

TEST_F(ObstacleHelperTest, ClassesTheObstacleByTheHeightOfItsTopAboveTheFeet) {
    struct Case {
        float height;
        ObstacleType type;
    } cases[] = {
        {0.8f, ObstacleType::ObstacleLow},
        {1.2f, ObstacleType::ObstacleMedium},
        {2.0f, ObstacleType::ObstacleHigh},
        {2.9f, ObstacleType::ObstacleHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Half the height as the centre puts the base on the ground. The near face is at z = 2 -
        // 0.5 = 1.5, which is the expected Distance.
        GameObject* crate = ColliderBox("Crate", 10, Vector3(0, c.height * 0.5f, 2.0f), Vector3(2, c.height, 1));
        Physics::SyncTransforms();
        Obstacle found = ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3, 3, Obstacles);
        EXPECT_EQ(found.Type, c.type);
        EXPECT_NEAR(found.WallPoint.y, c.height, 1e-3f);
        EXPECT_NEAR(found.WallPoint.z, 1.75f, 1e-3f);   // a quarter metre past the face
        EXPECT_NEAR(found.WallNormal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(found.Distance, 1.5f, 1e-3f);
        EXPECT_NEAR(found.Height, 3.5f - c.height, 1e-3f);   // from the probe's start: taller is smaller
        // A deferred Destroy would leave this crate in the way of the next case's query.
        Object::DestroyImmediate(crate);
    }
}

TEST_F(ObstacleHelperTest, FindsNothingWithoutAFaceARoomOnTopOrWithinReach) {
    // A slope (a floor, not a wall) and a trigger are no obstacles.
    GameObject* trigger = ColliderBox("Trigger", 10, Vector3(0, 0.5f, 1.0f), Vector3(2, 1, 0.2f), true);
    GameObject* ramp = ColliderBox("Ramp", 10, Vector3(0, 0.5f, 2.0f), Vector3(2, 0.2f, 2));
    // The top's normal becomes about (0, 0.87, -0.5): it leans towards the hero, yet its upward
    // part is the larger.
    ramp->transform()->set_rotation(Quaternion::Euler(-30, 0, 0));   // a slope facing the sky more than the hero
    Physics::SyncTransforms();
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3, 3, Obstacles).Type, ObstacleType::None);
    Object::DestroyImmediate(trigger);
    Object::DestroyImmediate(ramp);

    // Too far away, and taller than the probe's reach.
    GameObject* far = ColliderBox("Far", 10, Vector3(0, 0.4f, 5.0f), Vector3(2, 0.8f, 1));
    // Top at y = 4, above the 3.5 m where the downward probe starts. At x = 5 it is out of line
    // with the query from the origin, which tests only the far box.
    GameObject* tower = ColliderBox("Tower", 10, Vector3(5, 2.0f, 2.0f), Vector3(2, 4.0f, 1));
    Physics::SyncTransforms();
    Obstacle none = ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3, 3, Obstacles);
    EXPECT_EQ(none.Type, ObstacleType::None);
    EXPECT_EQ(none.WallPoint, Vector3::zero);
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3(5, 0, 0), Vector3::forward, 3, 3, Obstacles).Type, ObstacleType::None);
    Object::DestroyImmediate(far);
    Object::DestroyImmediate(tower);

    // A low crate under a thick ledge (the probe from above starts inside it): less than 2 m
    // to stand up on top.
    ColliderBox("Crate", 10, Vector3(0, 0.4f, 2.0f), Vector3(2, 0.8f, 1));
    // Spans y 2.2 to 3.7, leaving 1.4 m over the crate's top at 0.8. It blocks although its layer
    // is not in the mask passed in.
    GameObject* ledge = ColliderBox("Ledge", 11, Vector3(0, 2.95f, 2.0f), Vector3(2, 1.5f, 1));
    Physics::SyncTransforms();
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3, 3, Obstacles).Type, ObstacleType::None);
    Object::DestroyImmediate(ledge);
    Physics::SyncTransforms();
    // The same crate now counts, so the ledge alone was the reason for the refusal.
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3, 3, Obstacles).Type,
              ObstacleType::ObstacleLow);
}

TEST_F(ObstacleHelperTest, NonFiniteInputFindsNothing) {
    // A crate that finite input would find, so None can only come from the NaN.
    ColliderBox("Crate", 10, Vector3(0, 0.4f, 2.0f), Vector3(2, 0.8f, 1));
    Physics::SyncTransforms();
    const float nan = std::nanf("");
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3(nan, 0, 0), Vector3::forward, 3, 3, Obstacles).Type, ObstacleType::None);
    EXPECT_EQ(ObstacleHelper::FindObstacle(Vector3::zero, Vector3(0, 0, nan), 3, 3, Obstacles).Type, ObstacleType::None);
}

} // namespace
} // namespace game::testing
