#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite segments between the keys
// and by its wrap modes before the first and after the last: clamped, looped or ping-ponged.
// Keys are kept in time order; an infinite tangent makes its segment a step.
#include <cstddef>
#include <vector>

#include "platform/animation/animation_clip.h"   // WrapMode

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;    // slope arriving at the key
    float outTangent = 0.0f;   // slope leaving it

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys given out of time order are sorted (with a warning); keys whose time or value is
    // not a finite number are dropped (with a warning).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends: an S from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // How the curve goes on beyond its keys: Loop and PingPong repeat it; every other mode
    // holds the end value.
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // The curve's value at `time`: 0 with no keys, the key's value with one; a time that is
    // not a finite number reads the first key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void set_keys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    // Adds a key in time order and returns its index; -1 when a key already stands at that
    // time or the key is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` (re-sorted); returns its new index, -1 when out of range.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sets both tangents of key `index` to the slope between its neighbours (weight 0) or
    // flat (weight 1), blended linearly.
    void SmoothTangents(int index, float weight);

private:
    static std::vector<Keyframe> Sanitised(std::vector<Keyframe> keys);
    float WrapTime(float time) const;
    float Segment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> keys_;
};

} // namespace platform
