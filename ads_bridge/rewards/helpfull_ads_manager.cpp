/*
 * Carries one offer at a time from request to outcome. OfferAssistance stores the offer and opens
 * the dialog, SelectionChoosed starts the cooldown and the video, Callback moves the result to the
 * main-thread queue, and Resolve pays or Answer refuses. The pending flag and the offer number are
 * shared by all these steps: late or repeated answers are recognised by them and dropped.
 */
#include "ads_bridge/rewards/helpfull_ads_manager.h"

#include "ads_bridge/ads/ads_manager.h"
#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/helpful_ads.h"
#include "core/updates/main_thread_executer.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (!instance_) {
        Debug::Log("HelpfullAdsManager is not initialized");
        return nullptr;
    }
    return instance_.get();
}

const char* HelpfullAdsManager::TypeName(HelpfullAdsType type) {
    switch (type) {
        case HelpfullAdsType::None: return "None";
        case HelpfullAdsType::Heal: return "Heal";
        case HelpfullAdsType::Time: return "Time";
        case HelpfullAdsType::Stamina: return "Stamina";
        case HelpfullAdsType::VehicleRepair: return "VehicleRepair";
        case HelpfullAdsType::Money: return "Money";
        case HelpfullAdsType::Ammo: return "Ammo";
        case HelpfullAdsType::FreeMoney: return "FreeMoney";
        case HelpfullAdsType::FreeGems: return "FreeGems";
    }
    // Reached only by a value outside the enumeration.
    return "None";
}

void HelpfullAdsManager::Awake() {
    instance_ = this;
    auto found = gameObject()->GetComponentsInChildren<HelpfulAds>(true);
    if (found.empty()) {
        // Unauthored: one help of each kind with its defaults.
        GameObject* go = gameObject();
        // FreeMoney and FreeGems get no component here, so offering either one fails unless such a
        // help was placed by hand.
        go->AddComponent<HealingAds>();
        go->AddComponent<TimeAds>();
        go->AddComponent<SecondBreathAds>();
        go->AddComponent<RepairAds>();
        go->AddComponent<AmmoAds>();
        go->AddComponent<MoneyAds>();
        // Searched again, because the first result was empty and must now hold the added
        // components.
        found = go->GetComponentsInChildren<HelpfulAds>(true);
    }
    helps_.clear();
    for (HelpfulAds* help : found) helps_.emplace_back(help);
    lastHelpTime_ = Time::time - HelpTimerLength;
}

void HelpfullAdsManager::OnDestroy() {
    // Cleared only when it still points here; a manager that woke later keeps its place.
    if (instance_.get() == this) instance_ = nullptr;
}

bool HelpfullAdsManager::IsReady() const {
    // Before the first answer there is no cooldown (so float rounding of "now - length" can
    // never hold back the first help); after it, the cooldown is over at its end exactly.
    const bool cooled = !answered_ || lastHelpTime_ + HelpTimerLength <= Time::time;
    return cooled && AdsManager::IsRewardReady();
}

// Entries whose component is gone are skipped; with two helps of one kind, the earlier in the
// gathered order wins.
HelpfulAds* HelpfullAdsManager::GetAdsByType(HelpfullAdsType type) const {
    for (const Ref<HelpfulAds>& help : helps_)
        if (help && help->HelpType() == type) return help.get();
    return nullptr;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType, Action helpCallback, bool needPause) {
    // This refusal comes before any state changes, so an offer already pending stays untouched.
    if (!IsReady()) {
        if (helpCallback) helpCallback(false);
        return;
    }
    HelpfulAds* help = GetAdsByType(helpType);
    // Thrown before the older offer is answered, so an unknown kind does not cancel it.
    if (!help) throw Failure(std::string("HelpfullAds for ") + TypeName(helpType) + " type not found!");
    // A newer offer answers the one it replaces with false.
    if (pending_) Answer(false);
    // Must follow Answer above, which clears these same fields.
    lastHelpfulAds_ = help;
    lastCallback_ = std::move(helpCallback);
    lastOffered_ = helpType;
    pending_ = true;
    // The local copy is captured by the dialog handlers; once a newer offer raises offer_, their
    // comparison fails and the old press is ignored.
    const unsigned offer = ++offer_;
    ++offerCount_;
    Debug::Log(std::string("HelpfullAdsManager: the ") + TypeName(helpType) + " help is offered");
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("HelpfullAdsManager: no yes/no dialog to offer the help in");
        return;
    }
    Ref<HelpfullAdsManager> self(this);
    dialog->DisplayOffer(
        "", help->Message,
        [self, offer] {
            if (self && offer == self->offer_) self->SelectionChoosed(true);
        },
        [self, offer] {
            if (self && offer == self->offer_) self->SelectionChoosed(false);
        },
        false, needPause);
}

void HelpfullAdsManager::SelectionChoosed(bool accepted) {
    // Both yes and no start the cooldown: an answer at time 100 with a length of 60 makes the next
    // help possible at 160.
    lastHelpTime_ = Time::time;
    answered_ = true;
    if (!pending_) return;
    if (!accepted) {
        Answer(false);
        return;
    }
    ADManager* bridge = ADManager::instance();
    if (!bridge) {
        Debug::LogWarning("HelpfullAdsManager: no host bridge to play the video");
        Answer(false);
        return;
    }
    const unsigned offer = offer_;
    Ref<HelpfullAdsManager> self(this);
    // The first function runs when the bridge reports success and still needs the legacy layer's
    // result; the second reports a failure. Both check the offer number, since a video can outlast
    // its offer.
    bridge->showVideo(
        [self, offer] {
            // The legacy layer answers Finished at once while its controller exists.
            AdsManager::ShowRewardAd([self, offer](AdsResult result) {
                if (self && self->offer_ == offer) self->Callback(result);
            });
        },
        [self, offer] {
            if (self && self->offer_ == offer) self->Callback(AdsResult::Failed);
        });
}

void HelpfullAdsManager::Callback(AdsResult result) {
    if (!pending_) {
        Debug::LogWarning("HelpfullAdsManager: an outcome without an offer waiting for it; nothing is given");
        return;
    }
    // The number is taken now, because the queued work may run after a newer offer has replaced
    // this one.
    const unsigned offer = offer_;
    Ref<HelpfullAdsManager> self(this);
    auto resolve = [self, offer, result] {
        if (self) self->Resolve(offer, result);
    };
    // Without an executer the outcome is resolved at once on the calling thread.
    if (MainThreadExecuter* executer = MainThreadExecuter::Instance())
        executer->Run(resolve);
    else
        resolve();
}

void HelpfullAdsManager::Resolve(unsigned offer, AdsResult result) {
    // Checked again here because two results can be queued before the first is resolved; the
    // second then finds pending_ false and pays nothing.
    if (offer != offer_ || !pending_) return;
    if (result != AdsResult::Finished) {
        Answer(false);
        return;
    }
    // The offer is moved into locals and its fields cleared before any outside code runs. The help
    // or the callback may therefore start a new offer without having it wiped afterwards.
    Ref<HelpfulAds> help = lastHelpfulAds_;
    Action answer = std::move(lastCallback_);
    lastCallback_ = nullptr;
    lastHelpfulAds_ = nullptr;
    pending_ = false;
    if (help) {
        help->HelpAccepted();
        ++paidCount_;
        Debug::Log(std::string("HelpfullAdsManager: ") + TypeName(help->HelpType()) + " help given");
    }
    // The caller hears true only after the help was applied, so it can read the hero's new state.
    if (answer) answer(true);
}

// Clears the offer before calling out, for the same reason as Resolve. The explicit nullptr is
// needed because a moved-from std::function has an unspecified content.
void HelpfullAdsManager::Answer(bool result) {
    Action answer = std::move(lastCallback_);
    lastCallback_ = nullptr;
    lastHelpfulAds_ = nullptr;
    pending_ = false;
    if (answer) answer(result);
}

} // namespace game
