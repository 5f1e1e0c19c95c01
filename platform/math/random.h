#pragma once
#include <concepts>
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

// A deterministic pseudo-random stream (xorshift128). Subsystems that need their own
// reproducible sequence hold one; `Random` is the engine-wide shared stream.
class RandomGenerator {
public:
    // The complete generator state, to save and restore a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    State state() const { return state_; }
    void setState(const State& s) { state_ = s; }

    // Next raw 32-bit output.
    std::uint32_t NextUInt();
    // 0..1, both ends included.
    float value();
    // Integers: [min, max) for min < max; min when equal; (max, min] when max < min.
    // Taken only when both arguments are integral (Range(0, list.size()) included), so that
    // a float anywhere, as in Range(0, 1.5f), picks the float form.
    template <std::integral A, std::integral B>
    int Range(A min, B max) {
        return RangeInt(static_cast<int>(min), static_cast<int>(max));
    }
    // Floats: [min, max], both ends included (either order).
    float Range(float min, float max);

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    // Uniformly distributed rotations.
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }
    // Random colour with hue, saturation, value and alpha each drawn from its range.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f, float saturationMax = 1.0f,
                   float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    int RangeInt(int min, int max);

    State state_;
};

// The shared random stream, with static access. Seeded with 0 at start-up so that runs are
// reproducible; InitState reseeds it.
struct Random {
    using State = RandomGenerator::State;

    static RandomGenerator& shared();

    static void InitState(int seed) { shared().InitState(seed); }
    static State state() { return shared().state(); }
    static void setState(const State& s) { shared().setState(s); }

    static float value() { return shared().value(); }
    template <std::integral A, std::integral B>
    static int Range(A min, B max) {
        return shared().Range(min, max);
    }
    static float Range(float min, float max) { return shared().Range(min, max); }
    static Vector3 insideUnitSphere() { return shared().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return shared().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return shared().onUnitSphere(); }
    static Quaternion rotation() { return shared().rotation(); }
    static Quaternion rotationUniform() { return shared().rotationUniform(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }
};

} // namespace platform
