/*
 * Plays short sounds at world positions on objects borrowed from the pool. The public variants
 * differ only in how they pick the clip, volume and template; they all end in PlaySound, which
 * starts the clip and schedules the object's return. The volume they share is recomputed at each
 * game-sound announcement and read when a sound starts.
 */
#include "core/sound/point_sound_manager.h"

#include "core/pool/pool_manager.h"
#include "core/sound/sound_manager.h"
#include "platform/audio/audio_source.h"

namespace game {

// The result can be null, so callers must check it; each call without a manager logs the error
// again.
PointSoundManager* PointSoundManager::Instance() {
    PointSoundManager* manager = instance_.get();
    if (!manager) Debug::LogError("PointSoundManager is no initialized");
    return manager;
}

// ---------------------------------------------------------------- lifecycle

void PointSoundManager::Awake() {
    // The first manager to wake stays the stored one while it exists; a later one still subscribes
    // and tracks its own volume.
    if (!instance_) instance_ = this;
    SoundManager& sounds = SoundManager::instance();
    currentVolume_ = sounds.GetSoundValue() * Volume;
    token_ = sounds.GameSoundChanged.Subscribe(this, &PointSoundManager::OnGameSoundChanged);
}

void PointSoundManager::OnDestroy() {
    // The sound manager outlives the scene.
    if (token_) SoundManager::instance().GameSoundChanged.Unsubscribe(token_);
    token_ = 0;
}

// With sound value 0.8, Volume 0.5 and an announced 0.5, new sounds start from 0.2. Nothing here
// adjusts sounds already playing.
void PointSoundManager::OnGameSoundChanged(float value) {
    // The manager still holds the previous sound value while it announces.
    currentVolume_ = SoundManager::instance().GetSoundValue() * Volume * value;
}

// ---------------------------------------------------------------- playing

void PointSoundManager::PlaySoundAtPoint(const Vector3& position, TypeOfSound type, float duration) {
    std::vector<const AudioClipConfig*> matches;
    for (const AudioClipConfig& config : AudioClips)
        if (config.type == type) matches.push_back(&config);
    // An empty list must leave here, as the random pick below needs at least one entry to index.
    if (matches.empty()) {
        Debug::LogError("Wrong type");
        return;
    }
    // A copy: the list may change while the sound object is taken and woken.
    const AudioClipConfig chosen = *matches[static_cast<size_t>(Random::Range(0, static_cast<int>(matches.size())))];
    // The entry's volume is a factor: 0.5 current times 0.8 configured plays at 0.4.
    PlaySound(chosen.clip, position, currentVolume_ * chosen.volume, chosen.specificPointSound.get(), duration);
}

void PointSoundManager::PlaySoundAtPoint(const Vector3& position, const std::string& soundName) {
    // The search runs to the end without a break, so among entries sharing a name the last one
    // wins.
    const AudioClipConfig* found = nullptr;
    for (const AudioClipConfig& config : AudioClips)
        if (config.name == soundName) found = &config;
    // The clip is checked here, before PlaySound does so itself, because its length is read for
    // the call.
    if (!found || !found->clip) {
        Debug::LogError("Wrong sound name");
        return;
    }
    const AudioClipConfig chosen = *found;   // the list may change while the sound plays
    PlaySound(chosen.clip, position, currentVolume_ * chosen.volume, chosen.specificPointSound.get(),
              chosen.clip->length());
}

void PointSoundManager::PlaySoundAtPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip,
                                         float soundVolume) {
    PlaySound(clip, position, currentVolume_ * soundVolume, nullptr, 0.0f);
}

void PointSoundManager::PlayCustomClipAtPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip,
                                              GameObject* specificPointSound) {
    PlaySound(clip, position, currentVolume_, specificPointSound, 0.0f);
}

void PointSoundManager::Play3DSoundOnPoint(const Vector3& position, const std::shared_ptr<AudioClip>& clip) {
    PlaySound(clip, position, currentVolume_, SamplePointSound3D.get(), 0.0f);
}

void PointSoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume,
                                  GameObject* specificPointSound, float PlayDuration) {
    const std::shared_ptr<AudioClip> kept = clip;   // held while the sound object wakes
    if (!kept) return;
    GameObject* soundTemplate = specificPointSound ? specificPointSound : pointSound.get();
    PoolManager& pool = PoolManager::Instance();
    GameObject* sound = pool.GetFromPool(soundTemplate, position, Quaternion::identity);
    // A template without an audio source plays nothing, but its object still goes back to the
    // pool.
    if (auto* source = sound->GetComponent<AudioSource>()) {
        source->set_clip(kept);
        source->set_volume(volume);
        source->Play();
    }
    // For a 3 s clip, PlayDuration 0 returns the object after 3 s and PlayDuration 1 after 1 s.
    pool.ReturnToPoolWithDelay(sound, PlayDuration == 0.0f ? kept->length() : PlayDuration);
}

} // namespace game
