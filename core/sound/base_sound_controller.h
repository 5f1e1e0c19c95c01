#pragma once
#include "core/game.h"

namespace platform {
class AudioSource;
}

namespace game {

// Keeps the volume of the audio source beside it in step with the sound manager: its
// share of the sound value (of the game-sound channel for sounds of the world), and for
// a music player the music value as well.
class BaseSoundController : public Behaviour {
    COMPONENT(BaseSoundController)
public:
    // editor values
    float VolumeEffect = 1.0f;   // this source's share of the volume
    bool IsInGameSound = false;  // follows the game-sound channel instead of the sound channel
    bool IsMusicPlayer = false;  // plays music and also follows the music value

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);

    Ref<AudioSource> source_;
    EventToken token_ = 0;
    bool gameChannel_ = false;
};

} // namespace game
