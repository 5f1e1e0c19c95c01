/*
 * Checks seeded random streams, first through independent RandomGenerator objects and then through
 * the static Random interface, which draws from one shared stream. Each generator starts from a
 * fixed seed, so even the statistical bounds give the same outcome on every run. Only the last
 * test touches the shared stream, and its fixture puts the state back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/random.h"

using namespace platform;

namespace {

// Takes the generator by reference, so it is left n draws further on and a second call continues
// the sequence instead of repeating it.
std::vector<std::uint32_t> Draws(RandomGenerator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt());
    return out;
}

} // namespace

class SharedRandom : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::state(); }
    // Runs even when an ASSERT ends the test body early, so a seed set there never leaks into
    // later tests.
    void TearDown() override { Random::setState(saved_); }

private:
    Random::State saved_;
};

TEST(RandomGeneratorStream, SeedDeterminesTheSequence) {
    RandomGenerator a(42), b(42), c(43);
    const auto first = Draws(a, 100);
    EXPECT_EQ(first, Draws(b, 100));
    EXPECT_NE(first, Draws(c, 100));
    // All-zero seeds still produce a live sequence.
    RandomGenerator zero(0);
    const auto z = Draws(zero, 100);
    // A stuck generator would give a set of one value. The bound leaves room for a few repeats
    // among 100 draws.
    EXPECT_GT(std::set<std::uint32_t>(z.begin(), z.end()).size(), 95u);

    // Re-seeding restarts; a saved state replays.
    a.InitState(42);
    // By now a is 100 draws past its seed, so equality here proves that InitState rewinds it
    // completely.
    EXPECT_EQ(Draws(a, 100), first);
    const RandomGenerator::State mid = a.state();
    const auto tail = Draws(a, 50);
    a.setState(mid);
    EXPECT_EQ(Draws(a, 50), tail);
}

TEST(RandomGeneratorStream, IntRangeExcludesMaxAndCoversTheRange) {
    RandomGenerator g(7);
    struct Case {
        int min, max, lowest, highest;
    };
    // The second bound is the excluded one even when it is the smaller: (10, 0) gives 1 to 10, and
    // (-1, -5) gives -4 to -1.
    const Case cases[] = {{0, 10, 0, 9}, {-3, 3, -3, 2}, {5, 6, 5, 5}, {10, 0, 1, 10} /* reversed: (max, min] */,
                          {-1, -5, -4, -1}};
    for (const Case& c : cases) {
        int lo = INT_MAX, hi = INT_MIN;
        // With at most ten possible values, 5000 draws are practically certain to hit both ends,
        // so the extremes can be compared exactly.
        for (int i = 0; i < 5000; ++i) {
            const int r = g.Range(c.min, c.max);
            lo = Mathf::Min(lo, r);
            hi = Mathf::Max(hi, r);
        }
        EXPECT_EQ(lo, c.lowest) << "Range(" << c.min << ", " << c.max << ")";
        EXPECT_EQ(hi, c.highest) << "Range(" << c.min << ", " << c.max << ")";
    }
    // An empty range returns its bound.
    EXPECT_EQ(g.Range(4, 4), 4);
    const std::vector<int> items(3);
    for (int i = 0; i < 100; ++i) {
        const int index = g.Range(0, items.size());  // integral arguments of mixed types stay integral
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
    }
    // Extreme bounds do not overflow.
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, which does not fit in an int.
        const int r = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST(RandomGeneratorStream, FloatRangeIsInclusiveAndValueIsInUnitRange) {
    RandomGenerator g(99);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = g.Range(-2.5f, 7.25f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.25f);
        const float reversed = g.Range(5.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
        const float mixed = g.Range(0, 1.5f);  // a float argument picks the float form
        ASSERT_LE(mixed, 1.5f);
    }
    // The standard error of this mean is about 0.29 / sqrt(20000) = 0.002, so 0.01 is a wide
    // margin.
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
    EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGeneratorStream, GeometricDraws) {
    RandomGenerator g(5);
    Vector3 sphereSum = Vector3::zero;
    for (int i = 0; i < 5000; ++i) {
        const Vector3 on = g.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        sphereSum += on;
        ASSERT_LE(g.insideUnitSphere().magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(g.insideUnitCircle().magnitude(), 1.0f + 1e-5f);
        const Quaternion q = g.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Color c = g.ColorHSV(0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f);
        ASSERT_EQ(c.a, 1.0f);
        // The largest component of an HSV colour equals its value, which is drawn here from 0.5 to
        // 1.
        ASSERT_LE(c.maxColorComponent(), 1.0f + 1e-6f);
        ASSERT_GE(c.maxColorComponent(), 0.5f - 1e-6f);
    }
    // Directions spread evenly: their mean stays near the centre.
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.05f);
}

TEST_F(SharedRandom, StaticAccessUsesOneSeedableStream) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::value());
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);

    // Matches a private generator with the same seed, which does not disturb the shared one.
    Random::InitState(77);
    RandomGenerator own(77);
    EXPECT_EQ(Random::Range(0, 1000), own.Range(0, 1000));
    RandomGenerator other(1);
    other.value();
    // Both streams have made one integer draw by now, so this also shows that they advance in
    // step.
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), own.Range(-5.0f, 5.0f));

    const Random::State saved = Random::state();
    const int a = Random::Range(0, 1 << 30);
    Random::setState(saved);
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
}
