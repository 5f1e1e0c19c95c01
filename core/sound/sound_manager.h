#pragma once
#include <memory>

#include "core/game.h"

namespace platform {
class AudioClip;
}

namespace game {

// The two volumes of the game (sound and music, factors saved in the profile store) and
// three mute flags, announced on three channels: Sound (interface sounds), GameSound
// (sounds of the game world, silenced while paused or while an ad runs) and Music.
//
// Every change is announced before it is stored, so a listener that reads the manager
// during the announcement still sees the previous value.
class SoundManager {
public:
    enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };
    using ValueChanged = Delegate<void(float)>;

    // The one manager of the run, created on first use.
    static SoundManager& instance();

    Event<float> SoundChanged;
    Event<float> GameSoundChanged;
    Event<float> MusicChanged;

    // The stored values; the mute flags never change them.
    float GetSoundValue() const { return soundValue_; }
    float GetMusicValue() const { return musicValue_; }
    float GetValueByType(SoundType type) const;

    // Announce, then store (and save in the profile store).
    void SetSoundValue(float value);
    void SetMusicValue(float value);
    void SetValueByType(float value, SoundType type);

    // Setting a flag re-announces its channel with the current value (and saves it again).
    bool SoundMuted() const { return soundMuted_; }
    void set_SoundMuted(bool muted);
    bool GameSoundMuted() const { return gameSoundMuted_; }
    void set_GameSoundMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    void set_MusicMuted(bool muted);

    // Adds the listener to the channel of the type (nowhere for another value); the token
    // removes it again.
    EventToken AddValueChangeByType(SoundType type, ValueChanged listener);
    void RemoveValueChangeByType(SoundType type, EventToken token);

    // Plays the clip once at the position through the engine's one-shot playback, at the
    // music value for Music and the sound value otherwise (mute flags not applied).
    static void PlaySoundAtPosition(const std::shared_ptr<AudioClip>& clip, const Vector3& position, SoundType type);

private:
    SoundManager();
    Event<float>* Channel(SoundType type);

    float soundValue_ = 1.0f;
    float musicValue_ = 1.0f;
    bool soundMuted_ = false;
    bool gameSoundMuted_ = false;
    bool musicMuted_ = false;
};

} // namespace game
