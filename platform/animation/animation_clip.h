#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

// How the legacy Animation component treats the end of a clip.
enum class WrapMode {
    Default = 0,        // the clip's own setting: Loop when the clip loops, else Once
    Once = 1,           // stop at the end and rewind
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,   // hold the last frame and keep playing
};

// A method called by name on the components of the animated object when playback passes
// `normalizedTime` (0 = start of the clip, 1 = its end; every loop of a looping clip).
struct AnimationEvent {
    enum class Argument { None, Float, Int, String };

    float normalizedTime = 0.0f;
    std::string functionName;
    Argument argument = Argument::None;   // which parameter the method receives
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;

    // The argument passed to the method (empty for Argument::None).
    std::any Arg() const;
};

// One event reached by playback, at the normalised time where it was passed.
struct AnimationEventHit {
    const AnimationEvent* event = nullptr;
    double at = 0.0;   // state normalised time of the crossing (loop count + event time)
};

// A clip as the engine keeps it headless: a length, a loop flag, the root motion it
// carries and its events. Clips are shared data (std::shared_ptr) built by content.
struct AnimationClip {
    std::string name;
    float length = 1.0f;    // seconds at speed 1
    bool loop = false;      // isLooping
    float frameRate = 30.0f;
    WrapMode wrapMode = WrapMode::Default;   // used by the legacy Animation component
    // Root motion while the clip plays at speed 1, in the animated object's local frame:
    // metres per second, and degrees per second about the local axes.
    Vector3 rootVelocity = Vector3::zero;
    Vector3 rootAngularVelocity = Vector3::zero;
    std::vector<AnimationEvent> events;

    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

    bool isLooping() const { return loop; }
    bool hasRootMotion() const { return rootVelocity != Vector3::zero || rootAngularVelocity != Vector3::zero; }

    AnimationClip& AddEvent(float normalizedTime, std::string function);
    AnimationClip& AddEvent(float normalizedTime, std::string function, float argument);
    AnimationClip& AddEvent(float normalizedTime, std::string function, int argument);
    AnimationClip& AddEvent(float normalizedTime, std::string function, std::string argument);
    AnimationClip& AddEvent(AnimationEvent event);

    // Appends the events that playback passes when its normalised time moves from `from`
    // to `to` (the window excludes `from` unless `includeFrom`, and includes `to`), in
    // playback order. A looping clip fires its events on every loop; a clip that does not
    // loop fires each event once, on the first pass. `loop` overrides the clip's flag for
    // players that wrap on their own (the legacy Animation component).
    void CollectEvents(double from, double to, bool includeFrom, bool loop, std::vector<AnimationEventHit>& out) const;
    void CollectEvents(double from, double to, bool includeFrom, std::vector<AnimationEventHit>& out) const {
        CollectEvents(from, to, includeFrom, loop, out);
    }
};

} // namespace platform
