#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/sound/type_of_sound.h"

namespace platform {
class AudioClip;
}

namespace game {

// Plays one-shot sounds at world points on pooled sound objects, choosing the clip by a
// sound type (at random among the configured ones) or by name. Each sound object goes
// back to the pool when its sound has played.
class PointSoundManager : public Behaviour {
    COMPONENT(PointSoundManager)
public:
    struct AudioClipConfig {
        std::string name;
        Ref<GameObject> specificPointSound;   // the sound object template, or none for the default
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;                  // a factor
        TypeOfSound type = TypeOfSound::None;
    };

    // editor values
    Ref<GameObject> pointSound;           // default sound object template (with an audio source)
    Ref<GameObject> SamplePointSound3D;   // sound object template for fully positional sounds
    float Volume = 1.0f;                  // this manager's share of the sound volume
    std::vector<AudioClipConfig> AudioClips;

    // The stored manager; without one, logs "PointSoundManager is no initialized" and
    // gives none.
    static PointSoundManager* Instance();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // A random configured clip of the type, for `duration` seconds (0: the clip's length).
    void PlaySoundAtPoint(const Vector3& position, TypeOfSound type, float duration);
    // The last configured clip of that name, for its length.
    void PlaySoundAtPoint(const Vector3& position, const std::string& soundName);
    // A given clip at the current volume times `soundVolume` on the default sound object.
    void PlaySoundAtPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip, float soundVolume);
    // A given clip at the current volume on the given template (the default one when none).
    void PlayCustomClipAtPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip,
                               GameObject* specificPointSound);
    // A given clip at the current volume on the 3D sound object.
    void Play3DSoundOnPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip);
    // The common step: takes a sound object from the pool, plays the clip on it and gives
    // it back after PlayDuration seconds (the clip's length when 0). No clip, no sound.
    void PlaySound(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume,
                   GameObject* specificPointSound, float PlayDuration);

    // The sound value times Volume, kept up to date with the game-sound channel.
    float CurrentVolume() const { return currentVolume_; }

private:
    void OnGameSoundChanged(float value);

    static inline Ref<PointSoundManager> instance_;
    float currentVolume_ = 1.0f;
    EventToken token_ = 0;
};

} // namespace game
