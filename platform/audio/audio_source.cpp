/*
 * Simulates playing sounds by keeping time instead of producing audio. The play calls set a
 * source's playback state and put it in one shared list; AdvanceAll then carries the listed
 * sources forward through their delay, clip position and one-shots, and a source with nothing left
 * takes itself off. Without calls to AdvanceAll a started sound stays where it is. Starts, stops,
 * pauses and ends are written to AudioJournal as snapshots of the source's settings at that
 * moment.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/time.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/media_module.h"

namespace platform {

namespace {
// The sources with something to advance (a clip, a delay or a one-shot). Entries are
// removed by the source itself, at the latest in its destructor.
std::vector<AudioSource*>& Sounding() {
    static auto* list = new std::vector<AudioSource*>();   // outlives static destruction
    return *list;
}
} // namespace

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;
void AudioListener::Reset() {
    volume = 1.0f;
    pause = false;
}
// The listener's globals are reset with the engine, so its module must exist.
[[maybe_unused]] static const bool kListenerModule = (MediaModule::Ensure(), true);

AudioSource::AudioSource() { MediaModule::Ensure(); }
// Playback's own copy constructor copies nothing, so the new source starts with registered false,
// which is right because its address is not in the list.
AudioSource::AudioSource(const AudioSource& other) = default;
// The list holds raw pointers, so a source must leave it before its memory goes.
AudioSource::~AudioSource() { Unregister(); }

void AudioSource::Register() {
    if (playback_.registered) return;
    playback_.registered = true;
    Sounding().push_back(this);
}

void AudioSource::Unregister() {
    if (!playback_.registered) return;
    playback_.registered = false;
    auto& list = Sounding();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::Journal(AudioEvent event, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                          float delay) const {
    AudioJournalEntry e;
    e.event = event;
    e.source = Ref<AudioSource>(const_cast<AudioSource*>(this));
    if (gameObject()) {
        e.objectName = gameObject()->name;
        e.position = transform()->position();
    }
    e.clip = clip;
    e.clipName = clip ? clip->name : std::string();
    // A source at 0.5 with a one-shot scale of 0.5 records 0.25; mute and the listener's volume
    // are not applied here.
    e.volume = volume_ * volumeScale;
    e.pitch = pitch_;
    e.loop = loop;
    e.mute = mute;
    e.spatialBlend = spatialBlend;
    e.time = Time::time;
    e.frame = Time::frameCount;
    e.delay = delay;
    e.mixerGroup = outputAudioMixerGroup ? outputAudioMixerGroup->path() : std::string();
    AudioJournal::Record(std::move(e));
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    const bool sounding = playback_.playing;
    // Journalled before the swap, so that the entry names the clip that was cut off.
    if (sounding) Journal(AudioEvent::Stop, clip_);
    clip_ = std::move(clip);
    playback_.playing = false;
    playback_.paused = false;
    playback_.delay = 0.0f;
    playback_.position = 0.0f;
    if (playback_.oneShots.empty()) Unregister();
}

void AudioSource::set_volume(float volume) {
    // NaN reads as silence rather than poisoning every later product.
    volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp(volume, 0.0f, 1.0f);
}

// A negative pitch is kept, but Advance uses its magnitude: -2 runs forward at double speed.
void AudioSource::set_pitch(float pitch) { pitch_ = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, -3.0f, 3.0f); }

float AudioSource::time() const { return clip_ ? playback_.position : 0.0f; }

void AudioSource::set_time(float seconds) {
    if (!clip_) return;
    playback_.position = std::isnan(seconds) ? 0.0f : Mathf::Clamp(seconds, 0.0f, clip_->length());
}

int AudioSource::timeSamples() const {
    if (!clip_) return 0;
    // Float holds whole numbers exactly only up to 16777216, about 380 seconds at 44.1 kHz, so the
    // product is formed in double.
    return std::min(clip_->samples(),
                    static_cast<int>(static_cast<double>(playback_.position) * clip_->frequency()));
}

void AudioSource::set_timeSamples(int samples) {
    if (!clip_) return;
    const int clamped = std::clamp(samples, 0, clip_->samples());
    playback_.position = static_cast<float>(static_cast<double>(clamped) / clip_->frequency());
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("Can not ") + what + " a disabled audio source");
    return false;
}

void AudioSource::StartPlayback(bool journal) {
    // The flags must be read before they are set below: a clip paused at 2.5 s goes on from 2.5,
    // while one playing at 2.5 returns to 0.
    if (playback_.playing && !playback_.paused) playback_.position = 0.0f;   // Play restarts a playing clip
    // set_time may leave the position at the very end, where the next Advance would finish the
    // clip at once.
    if (clip_ && playback_.position >= clip_->length()) playback_.position = 0.0f;
    playback_.playing = true;
    playback_.paused = false;
    playback_.delay = 0.0f;
    Register();
    if (journal) Journal(AudioEvent::Play, clip_);
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!clip_) return;
    StartPlayback(true);
}

void AudioSource::PlayDelayed(float delay) {
    if (!CanPlay("play")) return;
    if (!clip_) return;
    StartPlayback(false);
    // Set after StartPlayback, which zeroes the delay so that a plain Play cancels a pending wait.
    playback_.delay = std::isnan(delay) ? 0.0f : std::max(0.0f, delay);
    Journal(AudioEvent::PlayDelayed, clip_, 1.0f, playback_.delay);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!CanPlay("play")) return;
    playback_.oneShots.push_back({clip, clip->length(), volumeScale});
    Register();
    Journal(AudioEvent::OneShot, clip, volumeScale);
}

void AudioSource::Stop() {
    // Read before the state is cleared; stopping a silent source still rewinds it but writes no
    // entry.
    const bool sounding = playback_.playing || !playback_.oneShots.empty();
    if (sounding) Journal(AudioEvent::Stop, clip_);
    playback_.playing = false;
    playback_.paused = false;
    playback_.delay = 0.0f;
    playback_.position = 0.0f;
    playback_.oneShots.clear();
    Unregister();
}

void AudioSource::Pause() {
    if (playback_.paused || (!playback_.playing && playback_.oneShots.empty())) return;
    playback_.paused = true;
    Journal(AudioEvent::Pause, clip_);
}

void AudioSource::UnPause() {
    if (!playback_.paused) return;
    playback_.paused = false;
    Journal(AudioEvent::UnPause, clip_);
}

bool AudioSource::isPlaying() const {
    return !playback_.paused && (playback_.playing || !playback_.oneShots.empty());
}

float AudioSource::audibleVolume() const {
    if (mute) return 0.0f;
    return ignoreListenerVolume ? volume_ : volume_ * AudioListener::volume;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float realSeconds) {
    if (playback_.paused) return;
    if (AudioListener::pause && !ignoreListenerPause) return;
    const float rate = Mathf::Abs(pitch_);

    if (playback_.playing) {
        float run = realSeconds;
        // The delay counts real seconds, untouched by pitch. With 0.04 s left and a 0.1 s step,
        // 0.06 s remains for the clip, which at pitch 2 moves it 0.12 s.
        if (playback_.delay > 0.0f) {
            const float wait = std::min(playback_.delay, run);
            playback_.delay -= wait;
            run -= wait;
        }
        if (run > 0.0f && clip_) {
            const float length = clip_->length();
            playback_.position += run * rate;
            if (playback_.position >= length) {
                // fmod keeps the overrun: a 2 s clip reaching 4.5 goes to 0.5. A length of 0 would
                // give NaN, so such a clip ends even when looping.
                if (loop && length > 0.0f) {
                    playback_.position = std::fmod(playback_.position, length);
                } else {
                    playback_.playing = false;
                    playback_.position = 0.0f;
                    Journal(AudioEvent::End, clip_);
                }
            }
        }
    }

    for (size_t i = 0; i < playback_.oneShots.size();) {
        OneShot& shot = playback_.oneShots[i];
        // One-shots take the whole step, so a PlayDelayed wait on the main clip does not hold them
        // back.
        shot.remaining -= realSeconds * rate;
        if (shot.remaining <= 0.0f) {
            // shot refers into the vector, so what the journal needs is copied out before the
            // erase. The index then stays put because the next one-shot slides into this slot.
            auto ended = shot.clip;
            const float scale = shot.volumeScale;
            playback_.oneShots.erase(playback_.oneShots.begin() + static_cast<std::ptrdiff_t>(i));
            Journal(AudioEvent::End, ended, scale);
        } else {
            ++i;
        }
    }
    if (!playback_.playing && playback_.oneShots.empty()) Unregister();
}

void AudioSource::AdvanceAll(float realSeconds) {
    // Written this way round to turn away NaN as well as zero and negative steps.
    if (!(realSeconds > 0.0f)) return;
    // Advancing never runs game code, but a source may leave the list as it finishes.
    const std::vector<AudioSource*> sources = Sounding();
    for (AudioSource* source : sources)
        if (source->playback_.registered) source->Advance(realSeconds);
}

int AudioSource::SoundingCount() { return static_cast<int>(Sounding().size()); }

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                          float volume) {
    if (!clip) {
        Debug::LogError("PlayClipAtPoint was called with a null AudioClip.");
        return nullptr;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->set_position(position);
    auto* source = go->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->spatialBlend = 1.0f;
    source->set_volume(volume);
    if (source->isActiveAndEnabled()) {
        source->StartPlayback(false);
        source->Journal(AudioEvent::ClipAtPoint, clip);
    }
    // The clip runs in real time, so its length is multiplied by the time scale: 4 s at scale 0.5
    // gives a delay of 2. The 0.01 floor keeps the delay above zero when time is stopped.
    Object::Destroy(go, clip->length() * (Time::timeScale < 0.01f ? 0.01f : Time::timeScale));
    return source;
}

} // namespace platform
