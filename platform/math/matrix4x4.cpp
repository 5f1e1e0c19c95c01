/*
 * Element access, algebra and transform builders for a 4x4 matrix held in sixteen separate floats.
 * Checked access by row and column or by flat index goes through one table of member pointers, and
 * the row, column, transpose, product and printing code is built on it, so a bad index surfaces as
 * std::out_of_range. The inverse, the determinant and the point transforms name the members
 * directly and skip that check. TRS starts from Rotate, and LookAt from TRS, so a change to the
 * rotation layout reaches all three.
 */
#include "platform/math/matrix4x4.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/math_detail.h"

namespace platform {

namespace {

using Element = float Matrix4x4::*;
// Members in column-major order.
constexpr Element kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row and column are tested separately because a bad pair can still give a legal flat index: row
// 4, column 0 would land on index 4, which is m01.
void CheckRowColumn(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
}

void CheckIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
}

} // namespace

float Matrix4x4::operator()(int row, int column) const {
    CheckRowColumn(row, column);
    // The table is column-major, so a step in column moves four entries: (1, 2) gives 1 + 2 * 4 =
    // 9, which is m12.
    return this->*kElements[row + column * 4];
}

float& Matrix4x4::operator()(int row, int column) {
    CheckRowColumn(row, column);
    return this->*kElements[row + column * 4];
}

float Matrix4x4::operator[](int index) const {
    CheckIndex(index);
    return this->*kElements[index];
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index);
    return this->*kElements[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// A bad index throws from the first access, before an element has been written, so the matrix is
// left unchanged. SetRow behaves the same way.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
    Matrix4x4& m = *this;
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    Matrix4x4& m = *this;
    m(index, 0) = row.x;
    m(index, 1) = row.y;
    m(index, 2) = row.z;
    m(index, 3) = row.w;
}

// Adjugate divided by determinant. The twelve 2x2 minors are computed once and shared by the
// determinant and all sixteen cofactors.
Matrix4x4 Matrix4x4::inverse() const {
    // Cofactors from the 2x2 minors of the top two rows (s) and the bottom two rows (c).
    const float s0 = m00 * m11 - m10 * m01;
    const float s1 = m00 * m12 - m10 * m02;
    const float s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02;
    const float s4 = m01 * m13 - m11 * m03;
    const float s5 = m02 * m13 - m12 * m03;
    const float c5 = m22 * m33 - m32 * m23;
    const float c4 = m21 * m33 - m31 * m23;
    const float c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23;
    const float c1 = m20 * m32 - m30 * m22;
    const float c0 = m20 * m31 - m30 * m21;
    // Each top minor is paired with the bottom minor from the two other columns, with alternating
    // signs by column pair. For a diagonal of 2, 2, 2, 1 only s0 = 4 and c5 = 2 matter, so det is
    // 8.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular, so a nearly singular matrix still gets an inverse
    // with very large entries. The finite test catches overflow and NaN input.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float k = 1.0f / det;

    // Columns 0 and 1 of the result combine the top two source rows with the c minors, and columns
    // 2 and 3 combine the bottom two with the s minors. In the diagonal example r.m00 is 2 * 2 / 8
    // = 0.5.
    Matrix4x4 r;
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * k;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * k;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * k;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * k;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * k;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * k;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * k;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * k;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * k;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * k;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * k;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * k;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * k;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * k;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * k;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * k;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
    return r;
}

// Uses the same minors and signs as inverse(), so the two agree on which matrices are singular; a
// change to one must be repeated in the other. A non-finite result is returned as it is.
float Matrix4x4::determinant() const {
    const float s0 = m00 * m11 - m10 * m01;
    const float s1 = m00 * m12 - m10 * m02;
    const float s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02;
    const float s4 = m01 * m13 - m11 * m03;
    const float s5 = m02 * m13 - m12 * m03;
    const float c5 = m22 * m33 - m32 * m23;
    const float c4 = m21 * m33 - m31 * m23;
    const float c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23;
    const float c1 = m20 * m32 - m30 * m22;
    const float c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Compares exactly, unlike operator==, so a matrix with slight rounding error can equal identity
// there and still fail here.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if ((*this)[i] != identity[i]) return false;
    return true;
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 x = Vector3{m00, m10, m20}.normalized();
    const Vector3 y = Vector3{m01, m11, m21}.normalized();
    const Vector3 z = Vector3{m02, m12, m22}.normalized();
    // A column that normalises to zero has no direction, so no basis can be formed and the
    // identity stands in.
    if (x == Vector3::zero || y == Vector3::zero || z == Vector3::zero) return Quaternion::identity;
    // A mirrored basis is no rotation: unmirror x first.
    const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
    // Negating one axis restores the handedness. lossyScale() puts its minus sign on x too, so the
    // pair stays consistent: a scale of (2, -3, 4) reads back as (-2, 3, 4) with a half turn about
    // z.
    return math_detail::RotationFromBasis(mirrored ? -x : x, y, z);
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x{m00, m10, m20};
    const Vector3 y{m01, m11, m21};
    const Vector3 z{m02, m12, m22};
    const float sx = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -x.magnitude() : x.magnitude();
    return {sx, y.magnitude(), z.magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23};
    // The divisor is row 3 applied to the point. For an affine matrix it is 1 and the result
    // matches MultiplyPoint3x4; where it is zero the point has no finite image.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    r.x *= w;
    r.y *= w;
    r.z *= w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so scale
// acts first, along the local axes, and translation last. With no rotation, scale 2 and position
// (5, 0, 0), the point (1, 0, 0) goes to 7 on x.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = Rotate(q);
    m.m00 *= s.x;
    m.m10 *= s.x;
    m.m20 *= s.x;
    m.m01 *= s.y;
    m.m11 *= s.y;
    m.m21 *= s.y;
    m.m02 *= s.z;
    m.m12 *= s.z;
    m.m22 *= s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion and does not normalise it; another length would distort the result. A
// quarter turn about y has yy = 1 and wy = 1, so m02 = 1 and m20 = -1, which carries +z to +x.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // Same expansion as Quaternion * Vector3, column by column.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    // The matrix starts as all zeros, so without this the translation set by TRS would have no
    // effect on points in a full product.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// This places an object in its parent space and is not a view matrix. When both points coincide,
// LookRotation gives the identity and only the translation remains.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// The field of view is the full vertical angle, hence the half; aspect is width over height and
// narrows x only.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / Mathf::Tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Moves -z into w, so the later divide shrinks distant points. With near 1 and far 3, m22 is
    // -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    m.m32 = -1.0f;
    return m;
}

// Each axis is scaled to length 2 and then shifted to centre on zero: left 0 and right 10 give m00
// = 0.2 and m03 = -1, so 0 maps to -1 and 10 to 1. Opposite bounds must differ, as their
// difference is the divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// Applied to a column vector, b acts first and a second. The result is built in a separate matrix,
// so assigning it back to an operand works.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
        }
    }
    return r;
}

// No divide happens here: w = 1 picks up the translation, w = 0 ignores it, and the resulting w is
// kept for the caller.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

// Prints by rows although storage runs by columns, with tabs between elements and no newline after
// the last row.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        os << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column) os << m(row, column) << (column < 3 ? "\t" : "");
        os << (row == 3 ? "]" : "\n");
    }
    return os;
}

} // namespace platform
