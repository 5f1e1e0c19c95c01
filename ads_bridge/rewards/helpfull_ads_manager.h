#pragma once
// Offers a rewarded help when the hero is in trouble (healing, quest time, stamina, a vehicle
// repair, ammunition, money): it keeps a cooldown between helps, asks in the yes/no dialog,
// plays the video through the host bridge and, after a watched video, gives the help on the
// main thread and then tells the caller true. A declined offer, a failed or closed video and
// an offer made during the cooldown tell the caller false. Each offer is answered once: a
// newer offer answers the one it replaces with false, and an outcome that comes again (a
// repeated "onVideoComplete") finds nothing to pay.
//
// The helps are the HelpfulAds components under the manager's object, gathered when it
// wakes; a manager placed with none carries one of each kind with its default values.
#include <functional>
#include <vector>

#include "ads_bridge/ads/ads_result.h"
#include "ads_bridge/rewards/helpfull_ads_type.h"
#include "core/game.h"

namespace game {

class HelpfulAds;

class HelpfullAdsManager : public Behaviour {
    COMPONENT(HelpfullAdsManager)
public:
    using Action = std::function<void(bool)>;

    HelpfullAdsManager() = default;
    // A copy holds no pending offer.
    HelpfullAdsManager(const HelpfullAdsManager& other) : Behaviour(other), HelpTimerLength(other.HelpTimerLength) {}

    // editor values: seconds of game time between helps
    float HelpTimerLength = 60.0f;

    // The stored manager; without one, logs "HelpfullAdsManager is not initialized" and
    // answers none.
    static HelpfullAdsManager* Instance();
    // The stored manager or none, without a log line (for callers that test every step).
    static HelpfullAdsManager* Find() { return instance_.get(); }

    // The name of a kind as the failure texts write it ("Heal", "Time", ...).
    static const char* TypeName(HelpfullAdsType type);

    // Whether the cooldown is over and the legacy layer has a rewarded ad ready.
    bool IsReady() const;
    // The first help of that kind under the manager, or none.
    HelpfulAds* GetAdsByType(HelpfullAdsType type) const;

    // Offers the help of that kind; `helpCallback` (may be empty) hears the outcome. Not
    // ready: false at once. No such help: fails with "HelpfullAds for <kind> type not found!".
    // Shows the yes/no dialog (pausing when asked).
    void OfferAssistance(HelpfullAdsType helpType, Action helpCallback, bool needPause);
    // The dialog's answer: the cooldown starts; declined tells the caller false, accepted
    // plays the video.
    void SelectionChoosed(bool accepted);
    // The legacy layer's answer for the watched video, resolved on the main-thread queue.
    void Callback(AdsResult result);
    // The outcome of the current offer as true (watched) or false, as the legacy layer or a
    // failed video would give it.
    void Callback(bool watched) { Callback(watched ? AdsResult::Finished : AdsResult::Failed); }

    HelpfullAdsType LastOffered() const { return lastOffered_; }
    // Offers that reached the dialog.
    int OfferCount() const { return offerCount_; }
    // Helps given since the manager woke.
    int PaidCount() const { return paidCount_; }
    bool OfferPending() const { return pending_; }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    void Resolve(unsigned offer, AdsResult result);
    void Answer(bool result);

    static inline Ref<HelpfullAdsManager> instance_;
    std::vector<Ref<HelpfulAds>> helps_;
    float lastHelpTime_ = 0.0f;
    bool answered_ = false;   // a dialog was answered: the cooldown counts from lastHelpTime_
    Action lastCallback_;
    Ref<HelpfulAds> lastHelpfulAds_;
    HelpfullAdsType lastOffered_ = HelpfullAdsType::None;
    bool pending_ = false;
    unsigned offer_ = 0;   // the current offer's number: a stale answer finds another
    int offerCount_ = 0;
    int paidCount_ = 0;
};

} // namespace game
