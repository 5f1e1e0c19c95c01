#include "ads_bridge/rewards/helpfull_ads_manager.h"

#include "core/updates/main_thread_executer.h"

namespace game {

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (!instance_) {
        Debug::Log("HelpfullAdsManager is not initialized");
        return nullptr;
    }
    return instance_.get();
}

void HelpfullAdsManager::Awake() { instance_ = this; }

void HelpfullAdsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType type, Action callback, bool) {
    // A newer offer answers the one it replaces with false.
    if (pending_) {
        Action replaced = std::move(pending_);
        pending_ = nullptr;
        replaced(false);
    }
    lastOffered_ = type;
    pending_ = std::move(callback);
    ++offerCount_;
}

void HelpfullAdsManager::Callback(bool result) {
    Action answer = std::move(pending_);
    pending_ = nullptr;
    if (!answer) return;
    if (MainThreadExecuter* executer = MainThreadExecuter::Instance()) {
        executer->Run([answer, result] { answer(result); });
    } else {
        answer(result);
    }
}

} // namespace game
