/*
 * Ties a UI slider to the far-clip distance in both directions. A moved slider reaches
 * QualityManager through ChangeValue, and a quality update comes back through Refresh, which sets
 * the slider from FarClipPlane. Awake has to find the slider first, since the range and Refresh
 * depend on it.
 */
#include "core/quality/quality_slider.h"

#include "core/saved_data/base_profile.h"
#include "core/quality/quality_manager.h"

namespace game {

METHODS(QualitySlider, {"ChangeValue", &QualitySlider::ChangeValue});

void QualitySlider::Awake() {
    slider_ = GetComponentInChildren<Slider>(true);
    if (Slider* s = slider_.get()) {
        s->set_minValue(static_cast<float>(QualityManager::MinFarClipPlane));
        s->set_maxValue(static_cast<float>(QualityManager::MaxFarClipPlane));
    }
    qualityToken_ = QualityManager::updateQuality.Subscribe(this, &QualitySlider::Refresh);
    ChangeValue(WakeFarClip);
}

void QualitySlider::OnEnable() { Refresh(); }

void QualitySlider::OnDestroy() { QualityManager::updateQuality.Unsubscribe(qualityToken_); }

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow) {
        QualityManager::Instance().ChangeCameraCliping(value);
    } else {
        // The cast drops the fraction, so 312.7 is stored as 312.
        QualityManager::set_FarClipPlane(static_cast<int>(value));
    }
}

void QualitySlider::Refresh() {
    if (Slider* s = slider_.get()) s->set_value(static_cast<float>(QualityManager::FarClipPlane()));
}

} // namespace game
