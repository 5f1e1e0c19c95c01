#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// A sound emitter on a game object. Nothing is heard: the source keeps what plays, where
// and how loud, and advances the playback position each frame after LateUpdate.
//
// Timing follows the engine family: audio runs in real time (Time::unscaledDeltaTime),
// so a time scale of 0 does not stop it; AudioListener::pause does (except for sources
// with ignoreListenerPause). The position advances at |pitch| times real time, so a clip
// of length L ends after L / |pitch| seconds.
//
//  - Play() starts the clip from the current position (0, the position the game set with
//    set_time, or where Pause left it); on a source that is already playing it restarts
//    from 0. Stop() ends playback and one-shots and rewinds to 0. A clip that is not
//    looping stops at its end and rewinds.
//  - PlayOneShot layers a clip over the source without touching `clip`; isPlaying is true
//    while the clip or any one-shot sounds; Stop and Pause act on one-shots too.
//  - PlayDelayed waits `delay` seconds of real time; isPlaying is true from the call.
//  - A disabled source, or one on an inactive object, refuses to play with a warning.
//    Disabling a source stops it; enabling it plays the clip when playOnAwake is set.
//  - Assigning a different clip stops the source.
// Every start, stop, pause and end goes to the AudioJournal.
class AudioSource : public Behaviour {
    COMPONENT(AudioSource)
public:
    AudioSource();
    AudioSource(const AudioSource& other);   // same settings, silent
    ~AudioSource() override;

    // properties with side effects
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void set_volume(float volume);           // clamped to 0..1
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);             // clamped to -3..3
    float time() const;                      // playback position of the clip, seconds
    void set_time(float seconds);            // clamped to 0..clip length
    int timeSamples() const;
    void set_timeSamples(int samples);

    // editor values (plain: nothing happens when they change)
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;               // 0 = 2D, 1 = 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    int priority = 128;
    float panStereo = 0.0f;
    float dopplerLevel = 1.0f;
    float spread = 0.0f;
    float reverbZoneMix = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // playback
    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return playback_.paused; }
    // The volume a listener would hear (0 when muted; times the listener volume).
    float audibleVolume() const;
    int oneShotCount() const { return static_cast<int>(playback_.oneShots.size()); }

    // Plays `clip` at `position` on a new object "One shot audio" (a 3D source) that is
    // destroyed once the clip has played (its length times the time scale, at least 1%).
    // Returns the temporary source.
    static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                        float volume = 1.0f);

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // The engine: advances every sounding source by `realSeconds`.
    static void AdvanceAll(float realSeconds);
    static int SoundingCount();

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining;   // seconds of clip time
        float volumeScale;
    };
    // Playback state; a copy of a source starts silent, so copying gives an empty state.
    struct Playback {
        bool playing = false;
        bool paused = false;
        float delay = 0.0f;       // real seconds left before a PlayDelayed start
        float position = 0.0f;    // seconds into the clip
        std::vector<OneShot> oneShots;
        bool registered = false;  // in the list of sounding sources
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };

    bool CanPlay(const char* what) const;
    void StartPlayback(bool journal);
    void Advance(float realSeconds);
    void Register();
    void Unregister();
    void Journal(AudioEvent event, const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f, float delay = 0.0f) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    Playback playback_;
};

// The ear of the scene. Its global volume scales every source that does not ignore it;
// pausing it holds every source that does not ignore the pause.
class AudioListener : public Behaviour {
    COMPONENT(AudioListener)
public:
    static float volume;   // 1 by default
    static bool pause;     // false by default
    static void Reset();
};

} // namespace platform
