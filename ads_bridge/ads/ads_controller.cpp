#include "ads_bridge/ads/ads_controller.h"

namespace game {

AdsController* AdsController::Instance() {
    if (!instance_) instance_ = FindObjectOfType<AdsController>();
    if (!instance_) {
        GameObject* holder = GameObject::Create("AdsController");
        DontDestroyOnLoad(holder);
        instance_ = holder->AddComponent<AdsController>();
    }
    return instance_.get();
}

void AdsController::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
}

} // namespace game
