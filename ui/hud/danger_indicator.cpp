/*
 * Runs one warning panel around the IsActive flag: Activate and Deactivate act only when they
 * change it, and Update swings the image's alpha only while it is set, using the image found by
 * Awake.
 */
#include "ui/hud/danger_indicator.h"

namespace game {

DangerIndicator* DangerIndicator::Instance() {
    if (!instance_) instance_ = FindObjectOfType<DangerIndicator>();
    return instance_.get();
}

void DangerIndicator::Awake() {
    if (!instance_) instance_ = this;
    panelImage = Panel ? Panel->GetComponent<Image>() : nullptr;
    if (!panelImage) Debug::LogError("Set panel for danger indicator and check that panel have component 'Image'");
    // Set first because Deactivate returns at once while IsActive is false, and a panel authored
    // visible would stay on screen.
    IsActive = true;
    Deactivate();
}

void DangerIndicator::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void DangerIndicator::Activate(const std::string& message) {
    if (IsActive) return;
    if (Text) Text->text = message;
    if (Panel) Panel->SetActive(true);
    IsActive = true;
    Debug::Log("HUD: " + message);
}

void DangerIndicator::Deactivate() {
    if (!IsActive) return;
    if (Panel) Panel->SetActive(false);
    IsActive = false;
}

void DangerIndicator::Update() {
    Image* image = panelImage.get();
    if (!IsActive || !image) return;
    // The panel pulses between its two alphas.
    const float alpha = image->canvasRenderer()->GetAlpha();
    // The flag increase gives the direction of the running fade, so each fade is started once:
    // with alphas 1 and 0 it turns down at 1 and up again at 0.
    if (alpha >= MaxAlpha && increase) {
        image->CrossFadeAlpha(MinAlpha, Duration, false);
        increase = false;
    } else if (alpha <= MinAlpha && !increase) {
        image->CrossFadeAlpha(MaxAlpha, Duration, false);
        increase = true;
    }
}

} // namespace game
