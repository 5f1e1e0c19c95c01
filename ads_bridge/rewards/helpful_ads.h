#pragma once
// One kind of rewarded help, placed under the helps manager: the question the yes/no dialog
// asks, and what an accepted and watched help gives the hero.
#include <string>

#include "ads_bridge/rewards/helpfull_ads_type.h"
#include "core/game.h"

namespace game {

class HelpfulAds : public Behaviour {
    COMPONENT(HelpfulAds)
public:
    // editor values
    std::string Message;

    virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }
    // Gives the help (after a watched video).
    virtual void HelpAccepted() {}
};

// Heals the hero by a share of his maximum health (a dead hero first gets 1).
class HealingAds : public HelpfulAds {
    COMPONENT(HealingAds)
public:
    float HealProcent = 0.25f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Heal; }
    void HelpAccepted() override;
};

// Adds a share of the running quest countdown's full time.
class TimeAds : public HelpfulAds {
    COMPONENT(TimeAds)
public:
    float ProcentTime = 0.25f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Time; }
    void HelpAccepted() override;
};

// Gives back a share of the hero's stamina.
class SecondBreathAds : public HelpfulAds {
    COMPONENT(SecondBreathAds)
public:
    float RecoveryProcent = 0.5f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    void HelpAccepted() override;
};

// Repairs the hero's last driven vehicle by a share of its maximum health.
class RepairAds : public HelpfulAds {
    COMPONENT(RepairAds)
public:
    float RepairProcent = 0.5f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::VehicleRepair; }
    void HelpAccepted() override;
};

// A stack of ammunition for the hero's current weapon.
class AmmoAds : public HelpfulAds {
    COMPONENT(AmmoAds)
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ammo; }
    void HelpAccepted() override;
};

// Money (with its message-log line) or gems.
class MoneyAds : public HelpfulAds {
    COMPONENT(MoneyAds)
public:
    HelpfullAdsType AdsType = HelpfullAdsType::Money;
    int AddedMoney = 300;
    bool ByGems = false;
    HelpfullAdsType HelpType() const override { return AdsType; }
    void HelpAccepted() override;
};

} // namespace game
