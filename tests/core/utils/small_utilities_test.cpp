// The small helpers: the distance comparer, list assets, extension methods, 2D geometry
// and screen ratios.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/utils/base_list_scriptable.h"
#include "core/utils/distance_comparer.h"
#include "core/utils/extension_methods.h"
#include "core/utils/fast_math.h"
#include "core/utils/screen_utils.h"
#include "tests/fixtures/engine_fixture.h"
#include "platform/render/screen.h"

namespace game {
namespace {

// Has no data of its own: the tests need just its identity as a component and the transform of the
// object it sits on.
class Marker : public Behaviour {
    COMPONENT(Marker)
};

// Two entry kinds for the same template: component pointers, which can go dead when their object
// is destroyed, and plain ints, which cannot.
class MarkerList : public BaseListScriptable<Marker> {};
class NumberList : public BaseListScriptable<int> {};

using SmallUtilitiesTest = fixtures::EngineTest;

// The comparer serves two roles here: std::sort uses it as a less-than predicate, and Compare
// gives the sign of a three-way comparison. Both must agree on the same order.
TEST_F(SmallUtilitiesTest, DistanceComparerSortsNearestFirst) {
    std::vector<Marker*> markers;
    for (float x : {30.0f, -5.0f, 12.0f}) {
        auto* m = GameObject::Create("m")->AddComponent<Marker>();
        m->transform()->set_position({x, 0, 0});
        markers.push_back(m);
    }
    DistanceComparer<Marker> byDistance;
    // From x = 10 the markers lie 20, 15 and 2 units away, so the order is 12, -5, 30. Sorting by
    // x itself would put -5 first, so the check tells distance from coordinate.
    byDistance.playerPosition = Vector3(10, 0, 0);
    std::sort(markers.begin(), markers.end(), byDistance);
    EXPECT_FLOAT_EQ(markers[0]->transform()->position().x, 12.0f);
    EXPECT_FLOAT_EQ(markers[1]->transform()->position().x, -5.0f);
    EXPECT_FLOAT_EQ(markers[2]->transform()->position().x, 30.0f);

    EXPECT_LT(byDistance.Compare(markers[0], markers[2]), 0);
    EXPECT_GT(byDistance.Compare(markers[2], markers[0]), 0);
    // An entry compared with itself must give 0, since sorting needs a comparison that does not
    // put an element before itself.
    EXPECT_EQ(byDistance.Compare(markers[1], markers[1]), 0);
}

TEST_F(SmallUtilitiesTest, ListAssetAddsRemovesAndToleratesAMissingList) {
    auto* list = ScriptableObject::CreateInstance<MarkerList>("Markers");
    auto* a = GameObject::Create("a")->AddComponent<Marker>();
    auto* b = GameObject::Create("b")->AddComponent<Marker>();
    list->Add(a);
    list->Add(b);
    // Duplicates are kept as entries of their own, so the list now holds a, b, a and counts 3.
    list->Add(a);
    EXPECT_EQ(list->Count(), 3);
    list->Remove(a);   // the first of the two
    ASSERT_EQ(list->Count(), 2);
    // After the removal the list reads b, a: later entries move down one index, and the second a
    // survives at index 1.
    EXPECT_EQ(list->Item(0), b);
    EXPECT_EQ((*list)[1], a);
    EXPECT_THROW(list->Item(2), std::out_of_range);
    EXPECT_THROW(list->Item(-1), std::out_of_range);

    // Destroy takes effect when the frame ends, so the entry is read after Frame(). The slot
    // itself stays in the list and yields null, which means callers have to check what Item
    // returns.
    Object::Destroy(b->gameObject());
    Frame();
    EXPECT_EQ(list->Item(0), nullptr);   // a destroyed entry reads as none

    list->Clear();
    EXPECT_EQ(list->Count(), 0);

    auto* numbers = ScriptableObject::CreateInstance<NumberList>("Numbers");
    // Drops the storage behind the asset. Add, Remove and Clear must get through this without a
    // crash, the count reads 0, and indexing throws the same exception as an index outside a real
    // list.
    numbers->m_Details.reset();
    numbers->Add(4);
    numbers->Remove(4);
    numbers->Clear();
    EXPECT_EQ(numbers->Count(), 0);
    EXPECT_THROW(numbers->Item(0), std::out_of_range);
}

TEST_F(SmallUtilitiesTest, DestroyChildrensDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    // Ref is used in place of a raw pointer because it can be tested after the object is gone; it
    // turns false once the object is destroyed.
    Ref<GameObject> c1 = GameObject::Create("c1", parent->transform());
    Ref<GameObject> c2 = GameObject::Create("c2", parent->transform());
    // Sits one level deeper and is not a direct child of parent, so it checks that destroying c2
    // takes its subtree along.
    GameObject::Create("grandchild", c2->transform());

    ExtensionMethods::DestroyChildrens(parent->transform());
    // The child count is 0 before the frame ends, so a caller can refill the parent at once
    // without mixing old and new children. The detached objects still exist until Frame() runs.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(c1);
    Frame();
    EXPECT_FALSE(c1);
    EXPECT_FALSE(c2);
    EXPECT_EQ(GameObject::Find("grandchild", true), nullptr);
    // A null parent is accepted and does nothing.
    ExtensionMethods::DestroyChildrens(nullptr);
}

TEST_F(SmallUtilitiesTest, LayerInMaskWrapsTheLayerNumber) {
    struct Case {
        int mask;
        int layer;
        bool expected;
    };
    // The layer number is taken modulo 32: 33 tests bit 1, 32 tests bit 0 and -1 tests bit 31. C++
    // leaves a shift by a negative count or by the full width undefined, so the wrap cannot be
    // left to the shift. The mask 0x80000000 is the sign bit, and -1 has every bit set.
    const Case cases[] = {
        {1 << 1, 1, true},   {1 << 1, 33, true},  {1 << 1, 2, false},       {1 << 9, 9, true},
        {1 << 0, 32, true},  {0, 5, false},       {int(0x80000000u), -1, true}, {int(0x80000000u), 31, true},
        {-1, 17, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionMethods::LayerInMask(LayerMask(c.mask), c.layer), c.expected)
            << "mask " << c.mask << " layer " << c.layer;
}

// A null object and an object without the component give the same null result, so a caller needs
// one check for both.
TEST_F(SmallUtilitiesTest, MyGetComponentIsNullSafe) {
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(nullptr), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(go), nullptr);
    auto* m = go->AddComponent<Marker>();
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(go), m);
}

TEST(FastMathTest, SegmentIntersections) {
    struct Case {
        const char* what;
        Vector2 a1, a2, b1, b2;
        bool hits;
        Vector2 point;
    };
    // Parallel, collinear and zero-length segments share a zero cross product of their directions
    // and count as misses, even where they overlap. Shared end points count as hits. In the row
    // that crosses beyond the segments, the lines meet at (1.5, 1.5), past the end of both.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"touching at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"end on the other's middle", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true, {1, 0}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {0, 0}},
        {"degenerate segment", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a miss has to write (0, 0) to the output and cannot
        // leave it untouched.
        Vector2 hit(9, 9);
        EXPECT_EQ(FastMath::Intersects(c.a1, c.a2, c.b1, c.b2, hit), c.hits) << c.what;
        EXPECT_FLOAT_EQ(hit.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(hit.y, c.point.y) << c.what;
    }
}

TEST(FastMathTest, RectangleEdgesAreTestedRightLeftTopBottom) {
    const Rect rect = Rect::MinMaxRect(0, 0, 1, 1);
    struct Case {
        const char* what;
        Vector2 start, end, expected;
    };
    // The result (0, 0) appears twice: for a segment that crosses no edge and for one that leaves
    // through that corner. With this rectangle the returned point alone does not tell the two
    // apart.
    const Case cases[] = {
        // Through the top-right corner region: right edge wins over the top edge.
        {"right before top", {0.5f, 0.5f}, {2.0f, 2.0f}, {1.0f, 1.0f}},
        {"right", {0.5f, 0.5f}, {1.5f, 0.5f}, {1.0f, 0.5f}},
        {"left", {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.0f, 0.5f}},
        {"top", {0.5f, 0.5f}, {0.5f, 1.5f}, {0.5f, 1.0f}},
        {"bottom", {0.5f, 0.5f}, {0.5f, -1.5f}, {0.5f, 0.0f}},
        {"inside", {0.2f, 0.2f}, {0.8f, 0.8f}, {0.0f, 0.0f}},
        // Left edge before bottom: crossing both from inside to the lower left.
        {"left before bottom", {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector2 p = FastMath::LineIntersectionRect(c.start, c.end, rect);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
    }
    // A segment from left to right across the rectangle reports the right edge first.
    Vector2 across = FastMath::LineIntersectionRect({-1, 0.5f}, {2, 0.5f}, rect);
    // The segment crosses x = 0 and x = 1. The answer is 1, so the result follows the fixed edge
    // order and not the distance from the start point.
    EXPECT_FLOAT_EQ(across.x, 1.0f);
}

TEST(FastMathTest, PointInRectIncludesEdgesAndSetVectorLength) {
    // Built from position and size, so it spans 0 to 2 in x and 0 to 1 in y; the point (2, 1) is
    // its far corner and counts as inside.
    const Rect rect(0, 0, 2, 1);
    EXPECT_TRUE(FastMath::PointInRect({0, 0}, rect));
    EXPECT_TRUE(FastMath::PointInRect({2, 1}, rect));
    EXPECT_FALSE(FastMath::PointInRect({2.001f, 0.5f}, rect));
    EXPECT_FALSE(FastMath::PointInRect({1, -0.001f}, rect));

    // (3, 4) has length 5, so reaching length 10 doubles both parts.
    Vector2 v = FastMath::SetVectorLength({3, 4}, 10);
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 8.0f);
    // A zero vector has no direction to scale along; it must stay zero and not become NaN through
    // a division by its length.
    Vector2 zero = FastMath::SetVectorLength({0, 0}, 10);
    EXPECT_FLOAT_EQ(zero.x, 0.0f);
}

TEST(ScreenUtilsTest, Ratios) {
    // Screen state is static and this test has no engine fixture around it, so it resets the state
    // here and again at the end to keep its values from reaching other tests.
    Screen::Reset();
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), 1.0f);
    Screen::SetResolution(800, 400);
    // The ratio is neither 800 / 1920 (about 0.417) nor 400 / 1080 (about 0.370), so it is not a
    // plain comparison with the resolution above.
    EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), 0.4f);
    Screen::dpi = 0.0f;
    // A dpi of 0 gives the neutral ratio 1, so sizes multiplied by it do not collapse to nothing.
    // The other values divide by 160: 320 gives 2 and 120 gives 0.75.
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 1.0f);
    Screen::dpi = 320.0f;
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 2.0f);
    Screen::dpi = 120.0f;
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 0.75f);
    Screen::Reset();
}

} // namespace
} // namespace game
