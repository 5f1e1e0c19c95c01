#include <gtest/gtest.h>

#include <vector>

#include "camera_input/input/input_filter.h"

namespace game {
namespace {

TEST(InputFilterTest, StepInputRisesAlongTheWeightedAverageAndReachesOneAtTheNinthSample) {
    InputFilter pad(10, 0.6f);
    // Weights 1, 0.6, 0.36, ... over the newest nine samples sum to about 2.4748.
    const float expected[] = {0.404072f, 0.646515f, 0.791981f, 0.879261f, 0.931629f,
                              0.963049f, 0.981902f, 0.993213f};
    for (float e : expected) {
        pad.AddSample(Vector2(1, 0));
        EXPECT_NEAR(pad.GetValue().x, e, 1e-5f);
        EXPECT_EQ(pad.GetValue().y, 0.0f);
    }
    for (int i = 0; i < 5; ++i) {
        pad.AddSample(Vector2(1, 0));
        EXPECT_EQ(pad.GetValue().x, 1.0f);   // exactly, not nearly
    }
    // Releasing mirrors the rise.
    for (float e : expected) {
        pad.AddSample(Vector2(0, 0));
        EXPECT_NEAR(pad.GetValue().x, 1.0f - e, 1e-5f);
    }
    pad.AddSample(Vector2(0, 0));
    EXPECT_EQ(pad.GetValue().x, 0.0f);
}

TEST(InputFilterTest, TheOldestHeldSampleDoesNotCount) {
    InputFilter mouse(3, 0.5f);
    mouse.AddSample(Vector2(8, 0));
    mouse.AddSample(Vector2(0, 0));
    mouse.AddSample(Vector2(0, 0));
    // (8 is now the third, oldest entry): held but not counted.
    EXPECT_EQ(mouse.GetSamples()[2], Vector2(8, 0));
    EXPECT_EQ(mouse.GetValue(), Vector2(0, 0));

    InputFilter two(2, 0.5f);
    two.AddSample(Vector2(3, 4));
    EXPECT_EQ(two.GetValue(), Vector2(3, 4));   // only the newest counts
    // A filter asked for fewer than two samples still averages its newest one.
    InputFilter one(1, 0.5f);
    one.AddSample(Vector2(1, 2));
    EXPECT_EQ(one.GetValue(), Vector2(1, 2));
}

TEST(InputFilterTest, ResetChangesTheHistoryButNotTheValueUntilTheNextSample) {
    InputFilter pad(10, 0.6f);
    for (int i = 0; i < 9; ++i) pad.AddSample(Vector2(1, 1));
    pad.Reset(Vector2(0, 0));
    EXPECT_EQ(pad.GetValue(), Vector2(1, 1));
    for (const Vector2& s : pad.GetSamples()) EXPECT_EQ(s, Vector2(0, 0));
    pad.AddSample(Vector2(0, 0));
    EXPECT_EQ(pad.GetValue(), Vector2(0, 0));
}

TEST(PositionFilterTest, WeightsThreeDimensionalSamples) {
    PositionFilter filter(4, 0.5f);
    filter.AddSample(Vector3(0, 0, 0));
    filter.AddSample(Vector3(7, 0, 0));
    filter.AddSample(Vector3(0, 7, 14));
    // Newest three: (0,7,14) x1, (7,0,0) x0.5, (0,0,0) x0.25, over 1.75.
    EXPECT_NEAR(filter.GetValue().x, 3.5f / 1.75f, 1e-6f);
    EXPECT_NEAR(filter.GetValue().y, 7.0f / 1.75f, 1e-6f);
    EXPECT_NEAR(filter.GetValue().z, 14.0f / 1.75f, 1e-6f);
}

} // namespace
} // namespace game
