#pragma once
#include "core/game.h"

namespace game {

// The settings slider of traffic density, on a UI slider.
class TrafficSlider : public Behaviour {
    COMPONENT(TrafficSlider)
public:
    // The slider of the last woken density slider.
    static inline Ref<Slider> DensitySlider;

    // Shows the stored pedestrian count on the density slider, when there is one.
    static void UpdteValue();

    // The slider's change handler: stores the value, truncated, as both the pedestrian and the
    // vehicle count setting, which also become the traffic manager's targets.
    void ChangeDensity(float density);

    // lifecycle
    void Awake() override;
    void Start() override;
};

} // namespace game
