/*
 * Keeps one music object alive across scene loads and drives its single audio source, which the
 * car radio borrows through GetAudioSource. Each scene load decides again whether menu clips may
 * play, and the fixed step then starts a new clip whenever the source falls silent. A timed quest
 * takes the source over by switching the radio off and blocking it, and hands it back when it
 * ends.
 */
#include "core/sound/background_music.h"

#include "core/saved_data/base_profile.h"
#include "core/scenes/constants.h"
#include "core/sound/radio_manager.h"
#include "core/sound/sound_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace game {

void BackgroundMusic::Awake() {
    DecideMenuClips();
    // A later copy leaves before it subscribes, so its tokens stay 0 and its OnDestroy touches
    // neither the events nor the stored instance.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    if (!source_) source_ = GetComponent<AudioSource>();
    SoundManager& sounds = SoundManager::instance();
    if (AudioSource* source = source_.get()) source->set_volume(sounds.GetMusicValue());
    musicToken_ = sounds.MusicChanged.Subscribe(this, &BackgroundMusic::OnMusicChanged);
    sceneToken_ = SceneManager::sceneLoaded().Subscribe(this, &BackgroundMusic::OnSceneLoaded);
    instance_ = this;
}

void BackgroundMusic::OnDestroy() {
    if (musicToken_) SoundManager::instance().MusicChanged.Unsubscribe(musicToken_);
    if (sceneToken_) SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
    musicToken_ = sceneToken_ = 0;
    if (instance_.get() == this) instance_ = nullptr;
}

void BackgroundMusic::OnMusicChanged(float value) {
    if (AudioSource* source = source_.get()) source->set_volume(MusicVolumeFactor * value);
}

void BackgroundMusic::DecideMenuClips() {
    playMenuClips_ = SceneManager::GetActiveScene().name() == Constants::SceneName(Constants::Scenes::Menu) &&
                     BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
}

void BackgroundMusic::OnSceneLoaded(Scene&, LoadSceneMode) {
    DecideMenuClips();
    // The object survives the load, so without this stop a clip from the previous scene would play
    // on.
    if (AudioSource* source = source_.get()) source->Stop();
}

AudioSource* BackgroundMusic::GetAudioSource() {
    if (!source_) source_ = GetComponent<AudioSource>();
    return source_.get();
}

void BackgroundMusic::FixedUpdate() {
    AudioSource* source = source_.get();
    if (!playMenuClips_ || !source || source->isPlaying() || Clips.empty()) return;
    int index = Random::Range(0, static_cast<int>(Clips.size()));
    // A repeated draw moves on one place: with 3 clips, drawing 2 after 2 gives (2 + 1) % 3 = 0. A
    // single clip simply repeats.
    if (index == lastClip_) index = (index + 1) % static_cast<int>(Clips.size());
    lastClip_ = index;
    source->set_clip(Clips[index]);
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        // While this is set, EnableRadio returns at once, so the radio can't take the source
        // during the quest.
        radio->BlockRadio = true;
    }
    AudioSource* source = GetAudioSource();
    if (!source) return;
    source->set_clip(TimeQuestClip);
    source->loop = true;
    if (!source->isPlaying()) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    RadioManager* radio = RadioManager::Instance();
    if (radio) radio->BlockRadio = false;
    if (AudioSource* source = GetAudioSource()) {
        source->Stop();
        // Left looping, the source would never finish a clip, and neither the menu music nor the
        // radio would move on to the next.
        source->loop = false;
    }
    // Back at the wheel of a vehicle with a radio, the radio comes on again.
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!radio || !interactions || !interactions->inVehicle) return;
    DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get();
    VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    // The block must already be lifted and the source stopped here: EnableRadio refuses while
    // blocked, and PlayClip calls Play only on a silent source.
    if (specific && specific->HasRadio) radio->EnableRadio();
}

} // namespace game
