/*
 * Checks the point lists of two renderers: a line whose points are set by hand, and a trail that
 * gains points as its object moves and loses them with age, so its tests depend on running frames.
 */
#include <gtest/gtest.h>

#include "platform/effects/line_renderer.h"
#include "platform/effects/trail_renderer.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class LineTrailTest : public fixtures::EngineTest {};

TEST_F(LineTrailTest, LinePointsInWorldOrLocalSpace) {
    auto* go = GameObject::Create("Rope");
    auto* line = go->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->set_positionCount(4);
    line->SetPositions({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {9, 9, 9}});
    EXPECT_EQ(line->positionCount(), 4) << "SetPositions keeps the count";
    EXPECT_EQ(line->GetPosition(3), Vector3(0, 3, 0));

    line->SetPosition(4, {1, 1, 1});
    EXPECT_TRUE(log.Contains(LogType::Error, "LineRenderer.SetPosition index out of bounds!"));
    EXPECT_EQ(line->positionCount(), 4);

    line->useWorldSpace = false;
    go->transform()->set_position({10, 0, 0});
    // The points now count as offsets from the object, so (0, 3, 0) lands at x = 10.
    EXPECT_EQ(line->WorldPositions()[3], Vector3(10, 3, 0));
    line->SetWidth(0.2f, 0.2f);
    const Bounds b = line->bounds();
    // The bounds reach half the width, 0.1, beyond the end points at y = 0 and y = 3.
    EXPECT_NEAR(b.min().y, -0.1f, 1e-5f);
    EXPECT_NEAR(b.max().y, 3.1f, 1e-5f);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);

    line->set_positionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineTrailTest, TrailFollowsItsObjectAndFades) {
    auto* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        go->transform()->set_position({0.2f * static_cast<float>(i + 1), 0, 0});
        Frame();
    }
    // Moved 0.2 per frame: a point every third frame (0.2, 0.8, 1.4, 2.0).
    EXPECT_EQ(trail->positionCount(), 4);
    // Ten frames last 0.2 s, less than the trail's 0.5 s, so the first point has not faded and
    // index 1 is the second.
    EXPECT_NEAR(trail->GetPosition(1).x, 0.8f, 1e-5f);

    trail->emitting = false;
    // 30 frames are 0.6 s, longer than a point lives. The object keeps moving, so only emitting
    // holds back new points.
    for (int i = 0; i < 30; ++i) {
        go->transform()->Translate({0.2f, 0, 0});
        Frame();
    }
    EXPECT_EQ(trail->positionCount(), 0) << "old points fade, none added while not emitting";

    trail->emitting = true;
    Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    Ref<GameObject> object(go);
    trail->autodestruct = true;
    trail->emitting = true;
    // Clear left the trail empty, so one emitting frame gives it a point that can then fade.
    Frame();
    trail->emitting = false;
    Frames(30);
    EXPECT_FALSE(object) << "autodestruct once the trail has gone";
}

} // namespace
