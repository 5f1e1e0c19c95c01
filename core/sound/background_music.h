#pragma once
#include <memory>
#include <vector>

#include "core/game.h"

namespace platform {
class AudioClip;
class AudioSource;
enum class LoadSceneMode;
}

namespace game {

// Music across scenes: the menu clips in random order in the menu (once the first-run
// benchmark is done), a looping clip while a timed quest runs, and the source the car radio
// plays through. One copy lives for the whole run; later copies destroy themselves.
class BackgroundMusic : public Behaviour {
    COMPONENT(BackgroundMusic)
public:
    // editor values
    std::vector<std::shared_ptr<AudioClip>> Clips;
    std::shared_ptr<AudioClip> TimeQuestClip;
    bool PlayBackgroundInGameScene = false;
    float MusicVolumeFactor = 0.5f;

    static BackgroundMusic* instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    AudioSource* GetAudioSource();
    void PlayTimeQuestClip();
    void StopTimeQuestClip();

    bool PlaysMenuClips() const { return playMenuClips_; }

private:
    void DecideMenuClips();
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    void OnMusicChanged(float value);

    static inline Ref<BackgroundMusic> instance_;
    Ref<AudioSource> source_;
    bool playMenuClips_ = false;
    int lastClip_ = -1;
    EventToken musicToken_ = 0;
    EventToken sceneToken_ = 0;
};

} // namespace game
