/*
 * Blends numbers and vectors through one weighted sum: each Lerp form turns t into a weight and
 * hands it to Mix. The other functions evaluate their own polynomial or step. The results depend
 * on the arguments alone, with no state kept between calls.
 */
#include "camera_input/math/interpolation.h"

#include <cmath>

namespace game {

namespace {

float Mix(float a, float b, float s) { return s * b + (1.0f - s) * a; }
Vector2 Mix(const Vector2& a, const Vector2& b, float s) { return s * b + (1.0f - s) * a; }
Vector3 Mix(const Vector3& a, const Vector3& b, float s) { return s * b + (1.0f - s) * a; }

} // namespace

float Interpolation::Lerp(float a, float b, float t) { return Mix(a, b, t); }

float Interpolation::LerpS(float a, float b, float t) { return Mix(a, b, S(t)); }
Vector2 Interpolation::LerpS(const Vector2& a, const Vector2& b, float t) { return Mix(a, b, S(t)); }
Vector3 Interpolation::LerpS(const Vector3& a, const Vector3& b, float t) { return Mix(a, b, S(t)); }

// The halfway point is passed early: t = 0.5 gives the weight 0.5 + 0.25 - 0.125 = 0.625.
float Interpolation::LerpS2(float a, float b, float t) { return Mix(a, b, S2(t)); }
Vector3 Interpolation::LerpS2(const Vector3& a, const Vector3& b, float t) { return Mix(a, b, S2(t)); }
Vector2 Interpolation::LerpS2(const Vector2& a, const Vector2& b, float t) { return Mix(a, b, S2(t)); }

// S3 equals 1 - S2, so this is LerpS2 with a and b exchanged.
float Interpolation::LerpS3(float a, float b, float t) { return Mix(a, b, S3(t)); }
Vector2 Interpolation::LerpS3(const Vector2& a, const Vector2& b, float t) { return Mix(a, b, S3(t)); }
Vector3 Interpolation::LerpS3(const Vector3& a, const Vector3& b, float t) { return Mix(a, b, S3(t)); }

// t should be positive: a negative one has no logarithm and gives NaN even for a whole n. With t =
// 0.5 and n = 2 the weight is 0.25.
float Interpolation::LerpExpN(float a, float b, float t, float n) {
    const float s = Mathf::Exp(n * Mathf::Log(t));
    return Mix(a, b, s);
}

float Interpolation::EaseInOutCubic(float t, float b, float c, float d) {
    // u runs from 0 to 2, and the second half mirrors the first. For b = 0, c = 10, d = 2, t = 0.5
    // gives 5 * 0.125 = 0.625 and t = 1.5 gives 5 * (-0.125 + 2) = 9.375.
    float u = t / (d / 2.0f);
    if (u < 1.0f) return b + c / 2.0f * u * u * u;
    u -= 2.0f;
    return b + c / 2.0f * (u * u * u + 2.0f);
}

// From 0 toward 10 at speed 4 for 0.5 the result is 2; with only 1 left to go it is 1, so adding
// it does not overshoot.
float Interpolation::InterpolateTowards(float pPrev, float pNext, float pSpeed, float pDt) {
    const float d = pNext - pPrev;
    const float step = pSpeed * pDt;
    if (d >= 0.0f) return Mathf::Min(d, step);
    return Mathf::Max(d, -step);
}

// At t = 0 only a3 = y1 remains; at t = 1 the four coefficients add up to y2.
Vector3 Interpolation::Cubic(const Vector3& y0, const Vector3& y1, const Vector3& y2, const Vector3& y3, float t) {
    const float t2 = t * t;
    const Vector3 a0 = y3 - y2 - y0 + y1;
    const Vector3 a1 = y0 - y1 - a0;
    const Vector3 a2 = y2 - y0;
    const Vector3 a3 = y1;
    return a0 * t * t2 + a1 * t2 + a2 * t + a3;
}

// The slope is (p2 - p0) / 2 at p1 and (p3 - p1) / 2 at p2, so consecutive segments join smoothly.
Vector3 Interpolation::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                  float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace game
