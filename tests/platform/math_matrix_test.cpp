/*
 * Checks 4x4 matrices from storage layout up to projection. Compositions of translation, rotation
 * and scale are compared with the same steps done by quaternion and vector arithmetic, so the two
 * code paths check each other. A shared table of transforms feeds the inverse and point tests, and
 * the Near helpers allow for rounding and report the offending values. Projection is checked by
 * sending known view-space points to the faces and corners of the clip cube.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"

using namespace platform;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Mathf::Abs(actual.x - expected.x) <= tolerance && Mathf::Abs(actual.y - expected.y) <= tolerance &&
        Mathf::Abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

::testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (Mathf::Abs(m(row, column) - (row == column ? 1.0f : 0.0f)) > tolerance)
                return ::testing::AssertionFailure() << "element (" << row << ", " << column << ") of\n" << m;
    return ::testing::AssertionSuccess();
}

struct Trs {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// No scale here has a zero component, because the tests using this table need every matrix to have
// an inverse.
const Trs kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {-20, 170, 95}, {2, 3, 4}},
    {{100, -50, 7}, {80, -30, 10}, {0.5f, 0.25f, 8}},
    {{0, 1, 0}, {0, 90, 0}, {-1, 1, 1}},  // mirrored
};

} // namespace

TEST(Matrix4x4Layout, ColumnMajorElementsAndAccessors) {
    Matrix4x4 m = Matrix4x4::identity;
    m.m03 = 5.0f;  // row 0, column 3: the x translation
    m.m21 = 7.0f;
    EXPECT_EQ(m(0, 3), 5.0f);
    EXPECT_EQ(m[12], 5.0f);  // index = row + column * 4
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_EQ(m[6], 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(5, 0, 0, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 5));
    EXPECT_EQ(m.GetPosition(), Vector3(5, 0, 0));
    m(3, 0) = 2.0f;
    EXPECT_EQ(m.m30, 2.0f);
    m.SetColumn(1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m01, 1.0f);
    EXPECT_EQ(m.m31, 4.0f);
    // This also overwrites the 3 that SetColumn put in m21. The transpose swaps the indices, so
    // its m32 is this matrix's m23, which is 6.
    m.SetRow(2, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m.m20, 9.0f);
    EXPECT_EQ(m.m23, 6.0f);
    EXPECT_EQ(m.transpose().m32, 6.0f);
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(m.isIdentity());
    // A default-constructed matrix is not the identity; its determinant is 0.
    EXPECT_EQ(Matrix4x4().determinant(), 0.0f);
}

TEST(Matrix4x4Transform, TrsTimesInverseIsIdentity) {
    for (const Trs& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale);
        EXPECT_TRUE(NearIdentity(m * m.inverse(), 1e-4f)) << t.position << t.euler << t.scale;
        EXPECT_TRUE(NearIdentity(m.inverse() * m, 1e-4f)) << t.position << t.euler << t.scale;
        // Rotation has determinant 1 and translation adds nothing, so the product of the scales
        // remains: 2 * 3 * 4 = 24 for the third entry and -1 for the mirrored one.
        EXPECT_NEAR(m.determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-3f);
    }
    // A zero scale flattens the y axis and cannot be undone. The answer is the zero matrix, not an
    // exception, so callers have to check for it themselves.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);  // singular
}

TEST(Matrix4x4Transform, MultiplyPointMatchesTransformComposition) {
    const Vector3 p{0.7f, -2.0f, 3.5f};
    for (const Trs& t : kTransforms) {
        const Quaternion q = Quaternion::Euler(t.euler);
        const Matrix4x4 m = Matrix4x4::TRS(t.position, q, t.scale);
        // Scale, then rotate, then translate.
        const Vector3 expected = t.position + q * Vector3::Scale(t.scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << t.euler;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected)) << t.euler;
        // MultiplyVector treats its argument as a direction, so the translation must not appear in
        // the expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(t.scale, p))) << t.euler;
        // The tolerance is wider because going there and back adds up rounding errors, with
        // positions as large as 100.
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint(expected), p, 1e-3f)) << t.euler;
    }
    // Parent * child applies the child first, as in a transform hierarchy.
    const Matrix4x4 parent = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    const Matrix4x4 child = Matrix4x4::TRS(Vector3(0, 0, 1), Quaternion::Euler(0, 0, 30), Vector3::one);
    EXPECT_TRUE(Near((parent * child).MultiplyPoint(p), parent.MultiplyPoint(child.MultiplyPoint(p))));
    // Traced by hand: (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved
    // to (12, 0, 0).
    EXPECT_TRUE(Near(parent.MultiplyPoint(Vector3::forward), Vector3(12, 0, 0)));
    // The w of 1 makes the vector a point that picks up the translation; the result matches the
    // line above.
    const Vector4 h = parent * Vector4(0, 0, 1, 1);
    EXPECT_EQ(h, Vector4(12, 0, 0, 1));
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1, 2, 3)) * Matrix4x4::Rotate(Quaternion::identity) *
                  Matrix4x4::Scale(Vector3(2, 2, 2)),
              Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity, Vector3(2, 2, 2)));
}

TEST(Matrix4x4Transform, RotationAndScaleComeBackOut) {
    const Quaternion q = Quaternion::Euler(20, 130, -45);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), q, Vector3(2, 0.5f, 3));
    EXPECT_LT(Quaternion::Angle(m.rotation(), q), 1e-2f);
    EXPECT_TRUE(Near(m.lossyScale(), Vector3(2, 0.5f, 3)));
    // The matrix goes from the viewer's space to the world: one unit ahead of the eye at (1, 1,
    // 1), looking along +z, is (1, 1, 2).
    const Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5), Vector3::up);
    EXPECT_TRUE(Near(look.MultiplyPoint(Vector3::forward), Vector3(1, 1, 2)));
    // The length of the x column alone would give +2, so the sign of a mirrored axis has to be
    // recovered separately.
    EXPECT_TRUE(Near(Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3(-2, 1, 1)).lossyScale(),
                     Vector3(-2, 1, 1)));
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumToTheClipCube) {
    const float fov = 60.0f, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // View space looks down -z.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
    // Half the height of the frustum at distance 10 is tan(30 degrees) * 10, about 5.77.
    // Multiplied by the aspect it gives the half width, so this point lies on the top right edge.
    const float halfHeight = Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad) * 10.0f;
    const Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -10.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // With these two entries w becomes -z, so a point at z = -5 has w = 5; dividing by it produces
    // the perspective.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    const Vector4 clip = p * Vector4(0, 0, -5, 1);
    EXPECT_FLOAT_EQ(clip.w, 5.0f);  // w is the view depth

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 100.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -2, -0.1f)), Vector3(-1, -1, -1), 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, 2, -100.0f)), Vector3(1, 1, 1), 1e-5f));
    // Orthographic depth is linear, so the midpoint (0.1 + 100) / 2 = 50.05 lands at 0.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, -50.05f)), Vector3(0, 0, 0), 1e-5f));
}
