/*
 * Stores the button's quality level on a click and shows the matching state object, refreshed on
 * enabling and on each quality change.
 */
#include "core/quality/quality_button.h"

namespace game {

METHODS(QualityButton, {"SetQualityLvl", &QualityButton::SetQualityLvl});

void QualityButton::Awake() { qualityToken_ = QualityManager::updateQuality.Subscribe(this, &QualityButton::RefreshState); }

void QualityButton::OnEnable() { RefreshState(); }

// The subscription spans Awake to destruction, so a disabled button follows changes too.
void QualityButton::OnDestroy() { QualityManager::updateQuality.Unsubscribe(qualityToken_); }

void QualityButton::SetQualityLvl() { QualityManager::ChangeQuality(QualityLvl, ApplyNow); }

void QualityButton::RefreshState() {
    const bool current = QualityManager::QualityLvl() == QualityLvl;
    if (OnStateObject) OnStateObject->SetActive(current);
    if (OffStateObject) OffStateObject->SetActive(!current);
}

} // namespace game
