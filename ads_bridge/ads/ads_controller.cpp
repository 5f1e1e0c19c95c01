/*
 * Keeps one controller alive across scenes and freezes the game while an ad is up. PauseByAds
 * saves the time scale and mute states and stops the game; a later call with false starts a
 * countdown, and Update restores the saved state when it runs out. Update also guards the pause
 * against other code that sets the time scale.
 */
#include "ads_bridge/ads/ads_controller.h"

#include "ads_bridge/ads/ads_manager.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "core/sound/sound_manager.h"

namespace game {

AdsController* AdsController::Instance() {
    if (!instance_) instance_ = FindObjectOfType<AdsController>();
    if (!instance_) {
        GameObject* holder = GameObject::Create("AdsController");
        // The new component is not stored here: Awake sets instance_, so it has to run before the
        // return.
        holder->AddComponent<AdsController>();
    }
    return instance_.get();
}

void AdsController::Awake() {
    Debug::Log("--------AdsController------------" + gameObject()->name);
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    lastRewardTime = lastFullscreenTime = Time::realtimeSinceStartup + 15.0f;
    AdsManager::BannerEnabled = InitialyEnableBanner && AdsManager::AdsEnabled();
    if (!AdsManager::AdsEnabled()) Debug::Log("NO ADS are enabled.");
    NextAssureTime = Time::realtimeSinceStartup + 5.0f;
}

void AdsController::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the live controller.
    if (instance_.get() == this) instance_ = nullptr;
}

void AdsController::ShowRewardAd(const ResultAction& callback) {
    if (callback) callback(AdsResult::Finished);
}

void AdsController::PauseByAds(bool pause) {
    SoundManager& sound = SoundManager::instance();
    if (pause) {
        // A repeated pause must not save again, or it would record scale 0 and muted sound as the
        // state to restore.
        if (gamePausedByAds) return;
        gamePausedByAds = true;
        unPauseInTime = 0.0f;
        externalySetTimeScale = Time::timeScale;
        Time::timeScale = 0.0f;
        musicWasMuted = sound.MusicMuted();
        soundWasMuted = sound.GameSoundMuted();
        sound.set_MusicMuted(true);
        sound.set_GameSoundMuted(true);
    } else if (gamePausedByAds) {
        unPauseInTime = 1.0f;
    }
}

void AdsController::Update() {
    if (unPauseInTime > 0.0f) {
        // Unscaled time is needed because the scaled delta stays at zero while the time scale is
        // 0.
        unPauseInTime -= Time::unscaledDeltaTime;
        if (unPauseInTime <= 0.0f) {
            unPauseInTime = 0.0f;
            // The time scale comes back and with it the flag goes down.
            gamePausedByAds = false;
            Time::timeScale = externalySetTimeScale;
            SoundManager& sound = SoundManager::instance();
            // Sound that was already muted before the ad stays muted.
            if (!musicWasMuted) sound.set_MusicMuted(false);
            if (!soundWasMuted) sound.set_GameSoundMuted(false);
        }
    } else if (gamePausedByAds && Time::timeScale > 0.0f) {
        Debug::Log("Game is Paused by Ads, but was externaly resumed. Pausing again.");
        // The newer scale becomes the one to restore: if other code sets 0.5 during the ad, the
        // game resumes at 0.5.
        externalySetTimeScale = Time::timeScale;
        Time::timeScale = 0.0f;
    }
    if (Time::realtimeSinceStartup > NextAssureTime) NextAssureTime += 10.0f;
}

void AdsController::setGGCD() {
    switch (FreeMoneyManager::gemsgems) {
        case 1: isShowggNum = 60.0f; break;
        case 2:
        case 5: isShowggNum = 30.0f; break;
        case 3:
        case 4: isShowggNum = 1.0f; break;
        default: break;
    }
}

} // namespace game
