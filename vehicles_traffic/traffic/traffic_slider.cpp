#include "vehicles_traffic/traffic/traffic_slider.h"

#include "core/quality/quality_manager.h"

namespace game {

void TrafficSlider::UpdteValue() {
    if (Slider* slider = DensitySlider.get()) slider->set_value(static_cast<float>(QualityManager::CountPedestrians()));
}

void TrafficSlider::Awake() { DensitySlider = GetComponent<Slider>(); }

} // namespace game
