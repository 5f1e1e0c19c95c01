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

    // lifecycle
    void Awake() override;
};

} // namespace game
