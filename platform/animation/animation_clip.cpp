/*
 * Builds clips with their events and works out which events a stretch of playback passes. The
 * AddEvent overloads that take a time and a name fill an AnimationEvent and hand it to the one
 * that stores it; each returns the clip, so calls can be chained. CollectEvents reads the stored
 * list and appends hits that point into it, so the clip must stay alive and gain no events while
 * those hits are in use.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::any AnimationEvent::Arg() const {
    switch (argument) {
        case Argument::Float: return floatParameter;
        case Argument::Int: return intParameter;
        case Argument::String: return stringParameter;
        case Argument::None: break;
    }
    return {};
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    events.push_back(std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function) {
    AnimationEvent e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(function);
    return AddEvent(std::move(e));
}

// A double argument converts equally well to float and to int, so such a call does not compile:
// write 0.5f, not 0.5.
AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function, float argument) {
    AnimationEvent e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(function);
    e.argument = AnimationEvent::Argument::Float;
    e.floatParameter = argument;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function, int argument) {
    AnimationEvent e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(function);
    e.argument = AnimationEvent::Argument::Int;
    e.intParameter = argument;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function, std::string argument) {
    AnimationEvent e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(function);
    e.argument = AnimationEvent::Argument::String;
    e.stringParameter = std::move(argument);
    return AddEvent(std::move(e));
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, bool looping,
                                  std::vector<AnimationEventHit>& out) const {
    if (events.empty()) return;
    const bool forward = to >= from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // A frame far longer than the clip passes each event many times; the engine family
    // does not promise them all, and a bound keeps a huge step from flooding the log.
    constexpr double kMaxLoops = 64.0;
    // Hits already in `out` belong to the caller; the sort at the end starts here and leaves them
    // where they are.
    const size_t first = out.size();
    for (const AnimationEvent& e : events) {
        // An event placed outside 0..1 counts as standing at the start or the end of the clip.
        const double t = std::clamp(static_cast<double>(e.normalizedTime), 0.0, 1.0);
        double kMin = 0.0, kMax = 0.0;
        if (looping) {
            // Loop numbers worth testing: for an event at 0.25 and a move from 1.9 to 3.3, k runs
            // from 1 to 3; 1.25 fails the window test, 2.25 and 3.25 are hits.
            kMin = std::max(0.0, std::floor(lo - t));
            kMax = std::max(0.0, std::floor(hi - t));
            kMin = std::max(kMin, kMax - kMaxLoops);
        }
        // Without looping both bounds stay 0, so the event is tested once, at its own time.
        for (double k = kMin; k <= kMax; k += 1.0) {
            const double at = t + k;
            const bool inside = forward ? ((includeFrom ? at >= from : at > from) && at <= to)
                                        : ((includeFrom ? at <= from : at < from) && at >= to);
            if (inside) out.push_back({&e, at});
        }
    }
    // The hits were gathered event by event, so they need ordering by time; a stable sort keeps
    // events at the same time in the clip's list order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [forward](const AnimationEventHit& a, const AnimationEventHit& b) {
                         return forward ? a.at < b.at : a.at > b.at;
                     });
}

} // namespace platform
