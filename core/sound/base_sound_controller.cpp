/*
 * Sets the volume of the neighbouring audio source once at wake and again at each announcement on
 * one of the sound manager's two sound channels.
 */
#include "core/sound/base_sound_controller.h"

#include "core/sound/sound_manager.h"
#include "platform/audio/audio_source.h"

namespace game {

void BaseSoundController::Awake() {
    SoundManager& sounds = SoundManager::instance();
    if (auto* source = GetComponent<AudioSource>()) {
        source_ = source;
        // With sound value 0.8, VolumeEffect 0.5 and music value 0.5, a music player starts at 0.2
        // and other sources at 0.4.
        float volume = sounds.GetSoundValue() * VolumeEffect;
        if (IsMusicPlayer) volume *= sounds.GetMusicValue();
        source->set_volume(volume);
    }
    // The choice is stored because OnDestroy must unsubscribe from the same channel, even if
    // IsInGameSound changes meanwhile.
    gameChannel_ = IsInGameSound;
    Event<float>& channel = gameChannel_ ? sounds.GameSoundChanged : sounds.SoundChanged;
    token_ = channel.Subscribe(this, &BaseSoundController::OnValueChanged);
}

void BaseSoundController::OnDestroy() {
    // The sound manager outlives the scene's sources.
    if (!token_) return;
    SoundManager& sounds = SoundManager::instance();
    (gameChannel_ ? sounds.GameSoundChanged : sounds.SoundChanged).Unsubscribe(token_);
    token_ = 0;
}

void BaseSoundController::OnValueChanged(float value) {
    AudioSource* source = source_.get();
    if (!source) return;
    const float volume = VolumeEffect * value;
    if (IsMusicPlayer)
        source->set_volume(volume == 0.0f ? 0.0f : SoundManager::instance().GetMusicValue());
    else
        source->set_volume(volume);
}

} // namespace game
