#pragma once
#include "core/game.h"

namespace game {

// Easing between two values. Every form returns s * b + (1 - s) * a for an easing value s
// computed from t; t is not clamped, so values outside 0..1 extrapolate along the curve.
class Interpolation {
public:
    // s = t
    static float Lerp(float a, float b, float t);

    // s = 3t^2 - 2t^3
    static float LerpS(float a, float b, float t);
    static Vector2 LerpS(const Vector2& a, const Vector2& b, float t);
    static Vector3 LerpS(const Vector3& a, const Vector3& b, float t);

    // s = t + t^2 - t^3: fast start, soft landing; t = 1 gives exactly b.
    static float LerpS2(float a, float b, float t);
    static Vector3 LerpS2(const Vector3& a, const Vector3& b, float t);
    static Vector2 LerpS2(const Vector2& a, const Vector2& b, float t);

    // s = 1 - t - t^2 + t^3: runs backwards, t = 0 gives b and t = 1 gives a.
    static float LerpS3(float a, float b, float t);
    static Vector2 LerpS3(const Vector2& a, const Vector2& b, float t);
    static Vector3 LerpS3(const Vector3& a, const Vector3& b, float t);

    // s = t^n, computed as exp(n * ln t).
    static float LerpExpN(float a, float b, float t, float n);

    // Cubic ease in and out of the change c from b over the duration d, at time t.
    static float EaseInOutCubic(float t, float b, float c, float d);
    // The change from pPrev toward pNext that a speed allows in pDt (not the new value).
    static float InterpolateTowards(float pPrev, float pNext, float pSpeed, float pDt);
    // Cubic interpolation between y1 and y2 through four points.
    static Vector3 Cubic(const Vector3& y0, const Vector3& y1, const Vector3& y2, const Vector3& y3, float t);
    // The Catmull-Rom segment between p1 and p2.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

    // The easing values themselves.
    static float S(float t) { return 3.0f * t * t - 2.0f * t * t * t; }
    static float S2(float t) { return t + t * t - t * t * t; }
    static float S3(float t) { return 1.0f - t - t * t + t * t * t; }
};

} // namespace game
