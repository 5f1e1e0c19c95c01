#pragma once
// Offers a rewarded help (healing, stamina, ammunition...) and answers its caller with the
// outcome. Here: the offer recorded, answered through the main-thread queue; an accepted
// vehicle repair is applied before the caller hears of it.
#include <functional>

#include "ads_bridge/rewards/helpfull_ads_type.h"
#include "core/game.h"

namespace game {

class HelpfullAdsManager : public Behaviour {
    COMPONENT(HelpfullAdsManager)
public:
    using Action = std::function<void(bool)>;

    // The share of its maximum health an accepted repair gives the hero's last vehicle.
    static constexpr float RepairProcent = 0.5f;

    // seconds between offers
    float HelpTimerLength = 60.0f;

    // The stored manager; without one, logs "HelpfullAdsManager is not initialized" and
    // answers none.
    static HelpfullAdsManager* Instance();
    // The stored manager or none, without a log line (for callers that test every step).
    static HelpfullAdsManager* Find() { return instance_.get(); }

    // Offers the help of that type; callback (may be empty) hears the outcome.
    void OfferAssistance(HelpfullAdsType type, Action callback, bool needPause);
    // The outcome of the current offer; on the main thread, an accepted help is applied
    // and then the caller hears the outcome.
    void Callback(bool result);
    // Applies an accepted help: here the repair of the hero's last vehicle; the other kinds
    // are not applied yet.
    static void HelpAccepted(HelpfullAdsType type);

    HelpfullAdsType LastOffered() const { return lastOffered_; }
    int OfferCount() const { return offerCount_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<HelpfullAdsManager> instance_;
    HelpfullAdsType lastOffered_ = HelpfullAdsType::None;
    Action pending_;
    int offerCount_ = 0;
};

} // namespace game
