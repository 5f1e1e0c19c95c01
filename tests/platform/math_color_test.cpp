/*
 * Checks the float and byte colour types: operators, interpolation, and conversion to and from HSV
 * and bytes. Float colours may leave the range 0 to 1, while byte colours are held within 0 to
 * 255. Colour equality has a small tolerance, which the round trips here rely on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/color.h"
#include "platform/math/mathf.h"

using namespace platform;

TEST(ColorValues, ConstantsOperatorsAndApproximateEquality) {
    EXPECT_EQ(Color::yellow, Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::black.a, 1.0f);
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // Alpha takes part in the arithmetic like the other channels and nothing is clamped: 1 + 1
    // gives 2.
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white / 2.0f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.500001f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.501f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Lerp limits its factor to 1, while LerpUnclamped below carries on past the end.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2, 2, 2, 1));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    const Vector4 v = Color(1, 2, 3, 4);
    EXPECT_EQ(v, Vector4(1, 2, 3, 4));
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_THROW(Color::red[4], std::out_of_range);
}

TEST(ColorHsv, RoundTripsThroughHueSaturationValue) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Color(1, 1, 0) stands here because Color::yellow is not pure yellow. For (0.2, 0.4, 0.8) the
    // spread is 0.6, so the saturation is 0.6 / 0.8 = 0.75 and the hue (4 - 0.2 / 0.6) / 6 =
    // 0.611. Greys have no hue and report 0.
    const Case cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1, 1, 0), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.5f, 0.5f), 0.0f, 0.0f, 0.5f},
        {Color::black, 0.0f, 0.0f, 0.0f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
        {Color(0.9f, 0.3f, 0.6f), 0.9166667f, 2.0f / 3.0f, 0.9f},
    };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, exposes an output that was never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.rgb;
    }
    // Hue 1 wraps to red; HDR values pass unless clamped.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);
    // Value 2 at half saturation gives (2, 1, 1); passing false cuts the red to 1, leaving white.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f).r, 2.0f);
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), Color(1, 1, 1));
}

TEST(Color32Values, ByteConversionsRoundAndClamp) {
    const Color32 fromColor = Color(0.5f, 1.5f, -0.2f, 0.2f);
    EXPECT_EQ(fromColor, Color32(128, 255, 0, 51));  // 127.5 rounds to even 128
    const Color32 almost = Color(0.502f, 0.998f, 0.001f, 1.0f);
    EXPECT_EQ(almost, Color32(128, 254, 0, 255));
    const Color back = Color32(255, 51, 0, 255);
    EXPECT_EQ(back, Color(1.0f, 0.2f, 0.0f, 1.0f));
    // The midpoint 127.5 is cut to 127 here, whereas the conversion from Color above rounds it to
    // 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(20, 0, 0, 0), 2.0f).r, 20);
    // 200 + 2 * 50 is 300, which must stop at 255 and not wrap round to 44.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(200, 0, 0, 0), Color32(250, 0, 0, 0), 2.0f).r, 255);
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
    EXPECT_EQ(Color32(1, 2, 3, 4)[2], 3);
}
