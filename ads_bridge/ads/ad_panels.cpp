/*
 * Turns the showing or hiding of a panel into interstitial requests, or into switching off the
 * object itself or a neighbouring strip. Requests end in ADManager::showInsert, which may still
 * drop them because of the mode or the gap. Most mode checks ask the host afresh, while
 * ADGGType::Check reads the value the bridge has cached.
 */
#include "ads_bridge/ads/ad_panels.h"

#include "ads_bridge/host/ad_manager.h"

namespace game {

METHODS(InertOnableDisable, {"iv", &InertOnableDisable::iv});
METHODS(InertEnable, {"iv", &InertEnable::iv});
METHODS(ADGGType, {"Check", &ADGGType::Check});

namespace {
void ShowInsert() {
    if (ADManager* bridge = ADManager::instance()) bridge->showInsert();
}
} // namespace

void InertOnableDisable::OnEnable() {
    ADManager* bridge = ADManager::instance();
    if (!bridge) return;
    // The delayed action lives in the bridge and captures nothing from the panel, so it still
    // fires after the panel has closed or been destroyed.
    if (bridge->getGGType() == 3) {
        // One pending interstitial per panel: a panel opened again before it fires keeps the first.
        bridge->setTimeOut("InertOnableDisable#" + std::to_string(gameObject()->GetInstanceID()), [] { ShowInsert(); },
                           static_cast<float>(disableTime));
    } else if (!isGG3Show) {
        bridge->showInsert();
    }
}

void InertOnableDisable::OnDisable() {
    if (ADManager::CurrentGGType() == 3) Invoke("iv", static_cast<float>(disableTime));
}

void InertOnableDisable::iv() { ShowInsert(); }

void InertEnable::OnEnable() {
    ++intime;
    if (isdelay)
        Invoke("iv", 0.01f);
    else
        iv();
}

void InertEnable::iv() {
    Debug::Log(gameObject()->name + "==onenable" + std::to_string(intime));
    ADManager* bridge = ADManager::instance();
    // OnEnable has already counted this showing: with startAdtime 3, the third showing is the
    // first to request an ad.
    if (bridge && intime >= bridge->startAdtime) bridge->showInsert();
}

void GG1Hide::OnEnable() {
    if (ADManager::CurrentGGType() == 1) gameObject()->SetActive(false);
}

void ADGGType::OnEnable() { Invoke("Check", 0.01f); }

void ADGGType::Check() {
    ADManager* bridge = ADManager::instance();
    if (bridge && bridge->ggtype == 0) gameObject()->SetActive(false);
}

void AdbtnScript::OnEnable() {
    GameObject* strip = proname.empty() ? nullptr : GameObject::Find(proname);
    if (strip && strip->transform()->parent()) strip->transform()->parent()->gameObject()->SetActive(false);
}

} // namespace game
