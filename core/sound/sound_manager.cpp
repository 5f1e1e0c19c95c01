/*
 * Keeps the sound and music volumes, read from the profile store, and tells listeners what level
 * to play at. Every setter ends in SetSoundValue or SetMusicValue, which announce zero on a muted
 * channel but store and save the unmuted value. One sound value feeds two channels, each with its
 * own mute flag. An engine reset drops the manager together with its subscriptions, so listeners
 * must subscribe again to the next one.
 */
#include "core/sound/sound_manager.h"

#include "core/saved_data/base_profile.h"
#include "platform/audio/audio_source.h"

namespace game {

namespace {

std::unique_ptr<SoundManager>& Slot() {
    static std::unique_ptr<SoundManager> manager;
    return manager;
}

// A reset of the engine starts a new run: the next use creates a fresh manager that reads
// the store again.
struct SoundManagerLifetime : EngineModule {
    void OnReset() override { Slot().reset(); }
};

} // namespace

SoundManager& SoundManager::instance() {
    auto& slot = Slot();
    if (!slot) {
        // The module is handed over by address, so it is static to outlive this call.
        static SoundManagerLifetime lifetime;
        Engine::Instance().AddModule(&lifetime);
        slot.reset(new SoundManager());
    }
    return *slot;
}

SoundManager::SoundManager() {
    soundValue_ = BaseProfile::SoundVolume();
    musicValue_ = BaseProfile::MusicVolume();
}

float SoundManager::GetValueByType(SoundType type) const {
    // GameSound has no value of its own and reads the sound one.
    return type == SoundType::Music ? musicValue_ : soundValue_;
}

void SoundManager::SetSoundValue(float value) {
    // With value 0.8 and only soundMuted_ set, Sound hears 0 and GameSound 0.8, while 0.8 is
    // stored; clearing the flag announces 0.8 on both.
    SoundChanged.Invoke(soundMuted_ ? 0.0f : value);
    GameSoundChanged.Invoke(gameSoundMuted_ ? 0.0f : value);
    soundValue_ = value;
    BaseProfile::set_SoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.Invoke(musicMuted_ ? 0.0f : value);
    musicValue_ = value;
    BaseProfile::set_MusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music)
        SetMusicValue(value);
    else
        SetSoundValue(value);
}

void SoundManager::set_SoundMuted(bool muted) {
    soundMuted_ = muted;
    SetSoundValue(soundValue_);
}

void SoundManager::set_GameSoundMuted(bool muted) {
    gameSoundMuted_ = muted;
    SetSoundValue(soundValue_);
}

void SoundManager::set_MusicMuted(bool muted) {
    musicMuted_ = muted;
    SetMusicValue(musicValue_);
}

Event<float>* SoundManager::Channel(SoundType type) {
    switch (type) {
        case SoundType::Sound: return &SoundChanged;
        case SoundType::Music: return &MusicChanged;
        case SoundType::GameSound: return &GameSoundChanged;
    }
    // Reached only by a value outside the enumeration; subscribing then yields token 0.
    return nullptr;
}

EventToken SoundManager::AddValueChangeByType(SoundType type, ValueChanged listener) {
    Event<float>* channel = Channel(type);
    return channel ? channel->Subscribe(std::move(listener)) : 0;
}

void SoundManager::RemoveValueChangeByType(SoundType type, EventToken token) {
    if (Event<float>* channel = Channel(type)) channel->Unsubscribe(token);
}

void SoundManager::PlaySoundAtPosition(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                       SoundType type) {
    if (!clip) return;
    AudioSource::PlayClipAtPoint(clip, position, instance().GetValueByType(type));
}

} // namespace game
