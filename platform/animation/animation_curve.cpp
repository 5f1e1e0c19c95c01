/*
 * Stores keys in time order and evaluates the curve between and beyond them. Whole key lists pass
 * through Sanitised, while AddKey and MoveKey refuse bad keys and insert at the right place, so
 * the searches can rely on finite, ordered times. Evaluate first folds the time into the range of
 * the keys with WrapTime, then finds the two keys around it and lets Segment interpolate.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"

namespace platform {

namespace {

bool Finite(const Keyframe& k) { return std::isfinite(k.time) && std::isfinite(k.value); }

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(Sanitised(std::move(keys))) {}

std::vector<Keyframe> AnimationCurve::Sanitised(std::vector<Keyframe> keys) {
    const auto before = keys.size();
    // This must come before the order check: a NaN time compares false with everything, which
    // breaks the ordering that is_sorted and stable_sort need.
    std::erase_if(keys, [](const Keyframe& k) { return !Finite(k); });
    if (keys.size() != before) Debug::LogWarning("AnimationCurve: a key whose time or value is not a number was dropped");
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime)) {
        Debug::LogWarning("AnimationCurve: keys out of time order were sorted");
        // Keys at equal times are kept, in the order given; such a pair makes the curve jump.
        std::stable_sort(keys.begin(), keys.end(), ByTime);
    }
    return keys;
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) { keys_ = Sanitised(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // From (0, 0) to (2, 10) the slope is 5, and with it at both ends the cubic becomes a straight
    // line. Equal times give slope 0 instead of a division by zero.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Keys built without tangents have slope 0, which is what flattens both ends.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

// Needs at least one key; Evaluate has dealt with the empty curve before calling it.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time, last = keys_.back().time;
    const float span = last - first;
    const bool before = time < first;
    const WrapMode mode = before ? preWrapMode : postWrapMode;
    if (span <= 0.0f || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) return std::clamp(time, first, last);
    float offset = std::fmod(time - first, span);
    // fmod keeps the sign of its input. With keys from 1 to 3, time 0.5 gives -0.5, moved up to
    // 1.5, so a loop reads the curve at 2.5.
    if (offset < 0.0f) offset += span;
    if (mode == WrapMode::Loop) return first + offset;
    // Ping-pong: even spans run forward, odd spans backward.
    const float spans = std::floor((time - first) / span);
    // fabs lets span -1 count as odd, since fmod would return -1 for it. With keys from 0 to 2,
    // time 3.5 lies in span 1 at offset 1.5 and reads the curve at 0.5.
    const bool backward = std::fmod(std::fabs(spans), 2.0f) == 1.0f;
    return backward ? last - offset : first + offset;
}

float AnimationCurve::Segment(const Keyframe& a, const Keyframe& b, float time) const {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float m0 = a.outTangent, m1 = b.inTangent;
    // Either tangent being infinite is enough; the value of `a` then holds until the time of `b`
    // is reached.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;   // a stepped segment
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights for s from 0 to 1; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125. The
    // tangents are slopes per unit of time, hence the factor dt below.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    if (!std::isfinite(time)) return keys_.front().value;
    const float t = WrapTime(time);
    // These two returns leave t strictly between the first and last key, so upper_bound finds a
    // key that has another before it.
    if (t >= keys_.back().time) return keys_.back().value;
    if (t <= keys_.front().time) return keys_.front().value;
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float value, const Keyframe& k) { return value < k.time; });
    return Segment(*(after - 1), *after, t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!Finite(key)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length() || !Finite(key)) return -1;
    // The old key goes first, so that it does not affect the search. Unlike AddKey, a time already
    // taken by another key is accepted, and the moved key lands in front of it.
    keys_.erase(keys_.begin() + index);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || length() < 2) return;
    // An end key stands in for its missing neighbour, giving a one-sided slope. For keys (0, 0),
    // (1, 4), (2, 6), index 1 gets slope 3 at weight 0 and 1.5 at weight 0.5.
    const Keyframe& prev = keys_[static_cast<size_t>(std::max(index - 1, 0))];
    const Keyframe& next = keys_[static_cast<size_t>(std::min(index + 1, length() - 1))];
    const float dt = next.time - prev.time;
    const float slope = dt > 0.0f ? (next.value - prev.value) / dt : 0.0f;
    const float w = std::clamp(weight, 0.0f, 1.0f);
    Keyframe& key = keys_[static_cast<size_t>(index)];
    key.inTangent = key.outTangent = slope * (1.0f - w);
}

} // namespace platform
