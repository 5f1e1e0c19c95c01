/*
 * Carries the density setting both ways: the stored pedestrian count goes onto the slider at
 * start, and a changed value goes into both count settings.
 */
#include "vehicles_traffic/traffic/traffic_slider.h"

#include <cmath>

#include "core/quality/quality_manager.h"

namespace game {

void TrafficSlider::UpdteValue() {
    if (Slider* slider = DensitySlider.get()) slider->set_value(static_cast<float>(QualityManager::CountPedestrians()));
}

void TrafficSlider::ChangeDensity(float density) {
    if (!std::isfinite(density)) {
        Debug::LogWarning("Traffic density " + std::to_string(density) + " is not a number; the settings stay");
        return;
    }
    // The cast drops the fraction, so 7.9 stores 7; NaN and infinity have no int value and must be
    // turned away first.
    const int count = static_cast<int>(density);
    QualityManager::SetCountPedestrians(count);
    QualityManager::SetCountVehicles(count);
}

void TrafficSlider::Awake() { DensitySlider = GetComponent<Slider>(); }

void TrafficSlider::Start() { UpdteValue(); }

} // namespace game
