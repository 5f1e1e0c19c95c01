/*
 * Turns the entry into an animation state into a one-shot sound at the animator's position, played
 * through the point sound manager; without a manager nothing sounds.
 */
#include "core/sound/play_sound_on_animation.h"

#include "core/sound/point_sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"

namespace game {

void PlaySoundOnAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    PointSoundManager* sounds = PointSoundManager::Instance();
    if (!sounds || !sound) return;
    sounds->PlaySound(sound, animator.transform()->position(), sounds->CurrentVolume(), nullptr, sound->length());
}

void PlaySoundTypeOnAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Duration 0 lets the chosen clip play for its full length.
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.transform()->position(), soundType, 0.0f);
}

} // namespace game
