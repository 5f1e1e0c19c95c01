#pragma once
#include "core/game.h"

namespace game {

// The settings slider of the far-clip distance (100 to 650).
class QualitySlider : public Behaviour {
    COMPONENT(QualitySlider)
public:
    // Every wake sets the far clip to this, whatever was stored.
    static constexpr float WakeFarClip = 300.0f;

    // editor values
    bool ApplyNow = false;   // apply to the camera at once, else only store

    // bound to the slider's value change in the editor
    void ChangeValue(float value);

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    Slider* slider() const { return slider_.get(); }

private:
    void Refresh();
    Ref<Slider> slider_;
    EventToken qualityToken_ = 0;
};

} // namespace game
