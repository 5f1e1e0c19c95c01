#pragma once
// The settings panel's sound switches and sliders. A switch shows whether its volume is above
// 0; switching it on gives back the volume (0.5 when it was 0), off stores 0, and its slider
// follows. The values are saved by the sound manager ("MusicVolume", "SoundVolume").
#include "core/game.h"
#include "core/sound/sound_manager.h"

namespace game {

class SoundButtonToggle : public Behaviour {
    COMPONENT(SoundButtonToggle)
public:
    // editor values
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;
    Ref<Slider> ValueSlider;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // bound to the toggle
    void ToggleAction(bool isChecked);

private:
    void ShowValue(float value);
    EventToken token_ = 0;
};

class SoundSliderController : public Behaviour {
    COMPONENT(SoundSliderController)
public:
    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;
    void Awake() override;
    // bound to the slider: the volume of its type (logged as "Settings: <type> volume <v>")
    void ChangeValue(float value);
};

} // namespace game
