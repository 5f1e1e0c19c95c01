/*
 * Checks rectangles, boxes, rays and planes with small numbers that can be followed by hand. The
 * shapes treat their borders differently: a rectangle excludes its far edges and does not overlap
 * a neighbour it merely touches, whereas a box includes its faces and counts touching as
 * intersecting. Ray queries return whether there was a hit and write the distance to an output
 * argument, measured along a normalised direction.
 */
#include <gtest/gtest.h>

#include "platform/math/bounds.h"
#include "platform/math/mathf.h"
#include "platform/math/plane.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"

using namespace platform;

TEST(RectGeometry, PropertiesAndEdgeSetters) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 6) = (5, 8).
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(5, 8));

    // Moving the near edge from 1 to 0 widens the rectangle from 4 to 5.
    r.setXMin(0);  // the far edge stays
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.width, 5.0f);
    r.setYMax(10);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.height, 8.0f);
    // The size is 5 by 8 by now, so centring on the origin puts the corner at (-2.5, -4).
    r.setCenter(Vector2(0, 0));  // moves, keeps the size
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
    // The arguments are two corners, not a corner and a size: 4 - 1 = 3 wide and 7 - 2 = 5 high.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 7), Rect(1, 2, 3, 5));
    EXPECT_EQ(Rect::zero, Rect());
    // Both conversions clamp: the factor 2 counts as 1 and gives y = 20, and y = -3 below gives 0.
    EXPECT_EQ(Rect::NormalizedToPoint(Rect(0, 0, 10, 20), Vector2(0.5f, 2)), Vector2(5, 20));
    EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 10, 20), Vector2(5, -3)), Vector2(0.5f, 0));
}

TEST(RectGeometry, ContainsIsMaxExclusiveAndOverlapsNeedsInterior) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},     {{9.99f, 4.99f}, true}, {{10, 2}, false},
                          {{5, 5}, false},    {{-0.01f, 2}, false},   {{5, 2.5f}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
        EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99)), c.inside) << c.point;  // z ignored
    }
    // A negative width only contains points with allowInverse.
    const Rect inverted{10, 0, -10, 5};
    EXPECT_FALSE(inverted.Contains(Vector3(5, 2, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 2, 0), true));

    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
    EXPECT_FALSE(r.Overlaps(Rect(0, -3, 5, 3)));
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(BoundsGeometry, ShapeContainmentAndGrowth) {
    // The arguments are centre and full size, but the box stores half the size as extents.
    Bounds b{Vector3(1, 2, 3), Vector3(2, 4, 6)};
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains(Vector3(2, 4, 6)));  // faces inclusive
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));

    // Only x lies outside, so only the minimum x moves; the far corner stays.
    b.Encapsulate(Vector3(-2, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // The added box spans (-1, 9, -1) to (1, 11, 1), which raises the top to 11 and lowers the
    // minimum z to -1.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.min(), Vector3(-2, 0, -1));
    EXPECT_EQ(b.max(), Vector3(2, 11, 6));
    // The amount is added to the full size, so each face moves by half: 2 pushes the minimum x
    // from -2 to -3. The later 4 on z moves the far face from 7 to 9.
    b.Expand(2.0f);
    EXPECT_EQ(b.min(), Vector3(-3, -1, -2));
    b.Expand(Vector3(0, 0, 4));
    EXPECT_EQ(b.max(), Vector3(3, 12, 9));
    b.SetMinMax(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    EXPECT_EQ(b.center, Vector3::zero);
    EXPECT_EQ(b.extents, Vector3::one);
    // The minimum stays at -1, so x now spans -1 to 3 and the centre moves to 1.
    b.setMax(Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));

    const Bounds unit{Vector3::zero, Vector3(2, 2, 2)};
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching counts
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_EQ(unit.ClosestPoint(Vector3(0.5f, 0.2f, -0.3f)), Vector3(0.5f, 0.2f, -0.3f));
    // Each axis is clamped on its own: 5 becomes 1, 0.5 stays and -3 becomes -1.
    EXPECT_EQ(unit.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    // The point is 3 beyond the x face and 4 beyond the y face: 9 + 16 = 25. Inside the box the
    // distance is 0.
    EXPECT_EQ(unit.SqrDistance(Vector3(4, 5, 0)), 25.0f);
    EXPECT_EQ(unit.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
}

TEST(BoundsGeometry, IntersectRayReportsEntryDistance) {
    const Bounds box{Vector3(0, 0, 10), Vector3(2, 2, 2)};
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The near face is at z = 9. A start inside the box still hits, with a negative distance to
    // the face behind it. The diagonal ray enters at (-1, 0, 9), having covered 9 on both x and z,
    // hence 9 times the root of 2.
    const Case cases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 9.0f},
        {Ray(Vector3(0, 0, 20), Vector3::back), true, 9.0f},
        {Ray(Vector3(0, 5, 0), Vector3::forward), false, 0.0f},   // passes above
        {Ray(Vector3::zero, Vector3::back), false, 0.0f},         // box behind
        {Ray(Vector3(0, 0, 10), Vector3::up), true, -1.0f},       // starts inside
        {Ray(Vector3(-10, 0, 0), Vector3(1, 0, 1)), true, Mathf::Sqrt(2.0f) * 9.0f},
    };
    for (const Case& c : cases) {
        float distance = 123.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.ray;
        // The distance is compared for hits only, so a miss leaves its value open.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray;
        }
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
    }
}

TEST(RayGeometry, DirectionIsNormalised) {
    const Ray r{Vector3(1, 0, 0), Vector3(0, 0, 10)};
    EXPECT_EQ(r.direction, Vector3::forward);
    EXPECT_EQ(r.GetPoint(2.5f), Vector3(1, 0, 2.5f));
    // A zero direction stays zero, where dividing by its length would give NaN.
    EXPECT_EQ(Ray(Vector3::zero, Vector3::zero).direction, Vector3::zero);
}

TEST(PlaneGeometry, ConstructionDistancesAndSides) {
    // The normal comes first, then a point on the plane. The stored distance is minus the dot
    // product of the two, here -2, so a point's signed distance is its dot product with the normal
    // plus that: 5 - 2 = 3.
    const Plane ground{Vector3(0, 5, 0), Vector3(0, 2, 0)};  // normal normalised, through y = 2
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_EQ(ground.distance, -2.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(3, 5, 1)), 3.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(3, 0, 1)), -2.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 2, 0)));  // on the plane is not the positive side
    EXPECT_TRUE(ground.SameSide(Vector3(0, 3, 0), Vector3(9, 100, 9)));
    // A point on the plane counts with the negative side, so it matches the point below.
    EXPECT_TRUE(ground.SameSide(Vector3(0, 1, 0), Vector3(0, 2, 0)));
    EXPECT_FALSE(ground.SameSide(Vector3(0, 3, 0), Vector3(0, 1, 0)));
    EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(4, -7, 1)), Vector3(4, 2, 1));

    // A number as second argument is the stored distance itself: the plane lies at z = -3, and the
    // origin is 3 in front of it.
    const Plane byDistance{Vector3(0, 0, 2), 3.0f};
    EXPECT_EQ(byDistance.normal, Vector3::forward);
    EXPECT_EQ(byDistance.GetDistanceToPoint(Vector3::zero), 3.0f);

    // Clockwise seen from above faces up.
    const Plane fromPoints{Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0)};
    EXPECT_EQ(fromPoints.normal, Vector3::up);
    EXPECT_EQ(fromPoints.distance, -1.0f);

    // Normal and distance are both negated, so the plane stays where it is and only the signs of
    // distances change.
    const Plane flipped = ground.flipped();
    EXPECT_EQ(flipped.normal, Vector3::down);
    EXPECT_EQ(flipped.distance, 2.0f);
    EXPECT_EQ(flipped.GetDistanceToPoint(Vector3(0, 5, 0)), -3.0f);
    // Moving the plane up by 1 takes it to y = 3, so the point at that height lies on it.
    EXPECT_EQ(Plane::Translate(ground, Vector3(0, 1, 0)).GetDistanceToPoint(Vector3(0, 3, 0)), 0.0f);
}

TEST(PlaneGeometry, RaycastHitsInFrontOnly) {
    const Plane ground{Vector3::up, Vector3::zero};
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray drops 10 while also moving 10 along z, so it travels 10 times the root of 2.
    const Case cases[] = {
        {Ray(Vector3(0, 10, 0), Vector3::down), true, 10.0f},
        {Ray(Vector3(0, 10, 0), Vector3(0, -1, 1)), true, 10.0f * Mathf::Sqrt(2.0f)},
        {Ray(Vector3(0, 10, 0), Vector3::up), false, -10.0f},  // plane behind: negative enter
        {Ray(Vector3(0, 10, 0), Vector3::forward), false, 0.0f},  // parallel
        {Ray(Vector3(0, -3, 0), Vector3::up), true, 3.0f},     // from underneath
    };
    for (const Case& c : cases) {
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray;
        // Unlike the box test, this checks the distance on a miss too: negative for a plane behind
        // the ray, 0 for a parallel one.
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray;
    }
}
