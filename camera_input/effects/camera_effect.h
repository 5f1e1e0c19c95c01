#pragma once
#include "core/game.h"

namespace game {

// The base of the camera effects: a timed offset of the camera's pose, applied after the
// camera mode and the blend have placed the camera. An effect plays for Length seconds
// with a fade-in and a fade-out envelope, restarting when it loops.
class CameraEffect : public Behaviour {
    COMPONENT(CameraEffect)
public:
    enum class FadeState { FadeIn = 0, Full = 1, FadeOut = 2 };

    // editor values
    bool Loop = false;
    float Length = 1.0f;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;

    // state
    float timeout = 0.0f;
    float timeoutNormalized = 0.0f;
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::FadeIn;
    Ref<Camera> velmoCamera;
    bool Playing = false;

    // A placed effect registers with the effect manager and initialises itself when it
    // starts; one created by the manager already has its camera.
    void Start() override;

    virtual void Init();
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    // Starts (or restarts) the effect from 0.
    void Play();
    void Stop();
    // Leaves the manager's list.
    void Delete();
    // The per-frame step: time, envelope, end or restart, then the effect's offset.
    void PostUpdate();

    // An amplitude through the envelope: eased in, full, eased out.
    float Envelope(float amplitude) const;
    // The factor of the spring effects' offset of x: x through the fades, 1 while full.
    float SpringFactor(float x) const { return fadeState == FadeState::Full ? 1.0f : Envelope(x); }

protected:
    Camera* camera() const { return velmoCamera.get(); }
    // Sets the camera's world Euler angles to (current - last offset + new offset).
    void ApplyRotationOffset(const Vector3& offset, Vector3& last) const;
};

} // namespace game
