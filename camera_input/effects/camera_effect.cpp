/*
 * Advances an effect's clock, derives its fade progress, settles restart or end, then lets the
 * subclass move the camera. Play has to come first, because it rewinds the clock and limits the
 * fades to Length. Subclasses scale their movement through Envelope, which reads the fade state
 * left by the current step.
 */
#include "camera_input/effects/camera_effect.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/math/interpolation.h"

namespace game {

void CameraEffect::Start() {
    // An effect made by the manager is registered before this runs; a second entry would step it
    // twice per frame.
    if (velmoCamera) return;
    if (EffectManager* manager = EffectManager::Instance()) manager->Register(this);
    Init();
}

void CameraEffect::Init() {
    Playing = false;
    if (CameraManager* manager = CameraManager::Instance()) velmoCamera = manager->VelmoCamera;
}

void CameraEffect::Play() {
    timeout = 0.0f;
    Playing = true;
    FadeIn = Mathf::Clamp(FadeIn, 0.0f, Length);
    // With Length 0.3, a FadeOut of 0.5 becomes 0.3, so the fade-out cannot begin before time 0.
    FadeOut = Mathf::Clamp(FadeOut, 0.0f, Length);
    OnPlay();
}

void CameraEffect::Stop() {
    Playing = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

void CameraEffect::PostUpdate() {
    timeout += Time::deltaTime;
    timeoutNormalized = Length > 0.0f ? Mathf::Clamp01(timeout / Length) : 1.0f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    // Tested after the fade-in, so the fade-out wins where they overlap. With Length 1 and FadeOut
    // 0.5, a timeout of 0.75 gives 0.5.
    if (FadeOut > 0.0f) {
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }
    if (timeout > Length) {
        if (Loop) {
            Play();
        } else {
            Playing = false;
            OnStop();
        }
    }
    // Also runs on the step that ends or restarts the effect, using the fade state worked out
    // above.
    OnUpdate();
}

float CameraEffect::Envelope(float amplitude) const {
    switch (fadeState) {
    case FadeState::FadeIn:
        return Interpolation::LerpS3(0.0f, amplitude, 1.0f - fadeInNormalized);
    case FadeState::FadeOut:
        return Interpolation::LerpS2(amplitude, 0.0f, fadeOutNormalized);
    default:
        return amplitude;
    }
}

void CameraEffect::ApplyRotationOffset(const Vector3& offset, Vector3& last) const {
    Camera* cam = camera();
    if (!cam) return;
    Transform* t = cam->transform();
    // Only the change is added: an angle of 12 with last 2 and offset 3 becomes 13.
    t->set_eulerAngles(t->eulerAngles() - last + offset);
    last = offset;
}

} // namespace game
