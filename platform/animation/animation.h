#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/object/component.h"

namespace platform {

// One clip of a legacy Animation component and its playback.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;     // seconds into the clip (keeps growing while a looping clip plays)
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;   // Default: the component's, then the clip's

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
};

// The legacy animation component: named clips played one at a time, advanced by the
// animation module each frame while enabled (disabling it freezes playback), with the
// clips' events called by name on the object's components.
class Animation : public Behaviour {
    COMPONENT(Animation)
public:
    Animation();
    Animation(const Animation& other);   // the copy starts stopped

    // editor values
    std::shared_ptr<AnimationClip> clip;   // the default clip (Play() and playAutomatically)
    bool playAutomatically = true;         // play the default clip when enabled
    WrapMode wrapMode = WrapMode::Default;
    bool animatePhysics = false;           // advance on fixed steps instead of frames

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& newName);
    void AddClip(std::shared_ptr<AnimationClip> clip);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    AnimationState* GetState(const std::string& name);
    const std::vector<AnimationState>& states() const { return states_; }

    // Plays the clip, stopping the others; a clip already playing goes on without rewinding.
    // An unknown name logs a warning and returns false.
    bool Play();
    bool Play(const std::string& name);
    // Headless there is no blend: the same as Play.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();                           // every clip, rewound
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Advances the playing clips by deltaTime (the module calls this).
    void Advance(float deltaTime);

    // Events fired so far, "clip:function" (the newest 1024), for tests.
    const std::vector<std::string>& firedEvents() const { return fired_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* EnsureDefault();
    WrapMode EffectiveWrap(const AnimationState& s) const;

    std::vector<AnimationState> states_;
    std::vector<std::string> fired_;
};

} // namespace platform
