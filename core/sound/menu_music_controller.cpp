/*
 * Plays a menu panel's music and the shop's music on two controllers that work together. The
 * panel's clip is loaded and primed at wake, then resumed and paused as the panel is enabled and
 * disabled. The shop pauses the panel's music when it opens and resumes it on closing.
 */
#include "core/sound/menu_music_controller.h"

#include "core/sound/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace game {

void MenuMusicController::Awake() {
    SoundManager& sounds = SoundManager::instance();
    AudioSource* source = _thisAudio.get();
    if (source) source->set_volume(sounds.GetMusicValue());
    PauseMusicClip = Resources::Load<AudioClip>(MenuFolder + audioClipName);
    // Leaving here also skips the subscription, so the token stays 0 and OnDestroy has nothing to
    // undo.
    if (!PauseMusicClip || !source) return;   // a missing clip leaves the panel silent
    source->set_clip(PauseMusicClip);
    source->set_volume(sounds.GetMusicValue());
    source->Play();
    // Playing and pausing at once leaves the source paused, so PlayPauseClip resumes it instead of
    // starting it.
    source->Pause();
    musicToken_ = sounds.MusicChanged.Subscribe(this, &MenuMusicController::OnMusicChanged);
}

void MenuMusicController::OnDestroy() {
    if (musicToken_) SoundManager::instance().MusicChanged.Unsubscribe(musicToken_);
    musicToken_ = 0;
}

void MenuMusicController::OnMusicChanged(float value) {
    // The manager still holds the previous value while it announces the new one.
    if (AudioSource* source = _thisAudio.get()) source->set_volume(SoundManager::instance().GetMusicValue() * value);
}

void MenuMusicController::OnEnable() { PlayPauseClip(); }
void MenuMusicController::OnDisable() { StopPauseClip(); }

void MenuMusicController::PlayPauseClip() {
    AudioSource* source = _thisAudio.get();
    if (!PauseMusicClip || !source) return;
    // A paused clip goes on from where it stopped; Play is kept for a source that is neither
    // paused nor playing.
    if (source->isPaused()) source->UnPause();
    else if (!source->isPlaying()) source->Play();
}

void MenuMusicController::StopPauseClip() {
    AudioSource* source = _thisAudio.get();
    if (!PauseMusicClip || !source) return;
    source->Pause();
}

void SHopMusicController::Awake() {
    source_ = GetComponent<AudioSource>();
    if (AudioSource* source = source_.get()) source->set_volume(SoundManager::instance().GetMusicValue());
}

void SHopMusicController::OnEnable() {
    AudioSource* source = source_.get();
    if (!source) return;
    source->set_clip(ShopClip);
    // This controller has no subscription, so a changed music value reaches it the next time it is
    // enabled.
    source->set_volume(SoundManager::instance().GetMusicValue());
    if (MenuMusicController* menu = mmc.get()) menu->StopPauseClip();
    if (!source->isPlaying()) source->Play();
}

void SHopMusicController::OnDisable() {
    MenuMusicController* menu = mmc.get();
    // A hidden or disabled panel must stay silent; its own OnEnable brings the music back later.
    if (menu && menu->gameObject()->activeInHierarchy() && menu->enabled()) menu->PlayPauseClip();
    if (AudioSource* source = source_.get()) source->Pause();
}

} // namespace game
