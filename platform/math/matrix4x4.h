#pragma once
#include <iosfwd>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

// A 4x4 float matrix acting on column vectors (M * v), stored column by column:
// m<row><column>, with m03, m13, m23 the translation of a transform matrix.
// A default-constructed matrix is all zeros; start from identity.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;  // column 0
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;  // column 1
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;  // column 2
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;  // column 3

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element at (row, column), both 0..3; out of range throws std::out_of_range.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    // Element by column-major index 0..15 (index = row + column * 4).
    float operator[](int index) const;
    float& operator[](int index);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    // Translation part (column 3).
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Zero matrix when not invertible.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // The rotation of the upper 3x3 part, with scale divided out of each column.
    Quaternion rotation() const;
    // Lengths of the first three columns, x made negative for a mirroring matrix.
    Vector3 lossyScale() const;

    // Point transform with the perspective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Point transform for affine matrices (row 3 assumed 0 0 0 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Direction transform: the upper 3x3 part only.
    Vector3 MultiplyVector(const Vector3& vector) const;

    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    // Translation * Rotation * Scale.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& vector);
    // Transform placed at `from` whose +z faces `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // Projection matrices for a view space looking down -z, mapping the view volume to
    // the clip cube -1..1 on every axis (near plane to z = -1, far plane to z = +1).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    // Approximate, column by column as Vector4 ==.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1.0f, 0.0f, 0.0f, 0.0f}, Vector4{0.0f, 1.0f, 0.0f, 0.0f},
                                               Vector4{0.0f, 0.0f, 1.0f, 0.0f}, Vector4{0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

} // namespace platform
