#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace platform {
class AudioClip;
class AudioSource;
}

namespace game {

// The music of a menu panel, loaded from "NewMusic/Menu/": it plays while the component is
// enabled and pauses while it is disabled.
class MenuMusicController : public Behaviour {
    COMPONENT(MenuMusicController)
public:
    static constexpr const char* MenuFolder = "NewMusic/Menu/";

    // editor values
    std::string audioClipName;
    std::shared_ptr<AudioClip> PauseMusicClip;   // replaced at wake by the loaded clip
    Ref<AudioSource> _thisAudio;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayPauseClip();
    void StopPauseClip();

private:
    void OnMusicChanged(float value);
    EventToken musicToken_ = 0;
};

// The shop's music: silences the menu panel's music while the shop is open.
class SHopMusicController : public Behaviour {
    COMPONENT(SHopMusicController)
public:
    // editor values
    Ref<MenuMusicController> mmc;
    std::shared_ptr<AudioClip> ShopClip;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioSource> source_;
};

} // namespace game
