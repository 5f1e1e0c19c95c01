/*
 * Checks the two-way mapping between layer numbers 0 to 31 and names, and the bit masks built from
 * it. The name table is static state shared by the whole process, so the fixture resets it before
 * and after each test; otherwise a renamed layer would leak into the next one. Failed lookups are
 * reported by value: -1 for an unknown name, an empty string for a layer without one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/math/layer_mask.h"

using namespace platform;

class LayerMaskNames : public ::testing::Test {
protected:
    void SetUp() override { LayerMask::ResetLayers(); }
    void TearDown() override { LayerMask::ResetLayers(); }
};

TEST_F(LayerMaskNames, BuiltInLayers) {
    struct Case {
        const char* name;
        int layer;
    };
    // The empty name must give -1 even though unnamed layers such as 3 read back as an empty
    // string. "water" shows that matching is case-sensitive.
    const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                          {"UI", 5},      {"Player", -1},       {"", -1},             {"water", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskNames, GetMaskIgnoresUnknownNames) {
    EXPECT_EQ(LayerMask::GetMask({"Water", "UI", "Nope"}), (1 << 4) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Water", std::string("Ignore Raycast")), (1 << 4) | (1 << 2));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    EXPECT_EQ(LayerMask::GetMask({"Nope", ""}), 0);
}

TEST_F(LayerMaskNames, ProjectLayersAreRegisteredAndReset) {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(31, "Top");
    LayerMask::SetLayerName(32, "Outside");  // ignored
    LayerMask::SetLayerName(-1, "Outside");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    // Bit 31 is the sign bit of an int, so the expected mask is built unsigned and then cast.
    // Layer 31 alone therefore gives INT_MIN, and masks must be tested with != 0 rather than > 0.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Top"}), static_cast<int>((1u << 8) | (1u << 31)));
    EXPECT_EQ(LayerMask::GetMask("Top"), INT_MIN);
    EXPECT_EQ(LayerMask::NameToLayer("Outside"), -1);
    LayerMask::SetLayerName(8, "");  // unnamed again
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    LayerMask::SetLayerName(4, "Lava");  // built-ins can be renamed
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    LayerMask::ResetLayers();
    EXPECT_EQ(LayerMask::NameToLayer("Top"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(LayerMaskNames, ConvertsToAndFromInt) {
    LayerMask mask = 1 << 5;
    EXPECT_EQ(mask.value, 32);
    const int bits = mask | 1;
    EXPECT_EQ(bits, 33);
    mask = LayerMask::GetMask("Water");
    EXPECT_TRUE((mask & (1 << LayerMask::NameToLayer("Water"))) != 0);
    EXPECT_EQ(static_cast<int>(LayerMask()), 0);
}
