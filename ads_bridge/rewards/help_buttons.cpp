/*
 * Recomputes on each update whether the two help buttons should be visible, and turns a tap into
 * an offer at the helps manager. The taps pass no callback, because the manager's own help
 * component gives the reward, and they ask for a pause while the dialog is open.
 */
#include "ads_bridge/rewards/help_buttons.h"

#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

METHODS(HelpButtons, {"OfferHeal", &HelpButtons::OfferHeal}, {"OfferMoney", &HelpButtons::OfferMoney});

bool HelpButtons::HeroShortOfHealth() const {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->Dead || hero->Health.Current <= 0.0f) return false;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle) return false;   // the vehicle's own offers apply there
    // The comparison is strict: with a share of 0.5 and a maximum of 200, 99 is short and 100 is
    // not.
    return hero->Health.Current < HealthShare * hero->Health.Max;
}

bool HelpButtons::ShortOfMoney(int shortage) { return PlayerInfoManager::Money() < shortage; }

void HelpButtons::Update() {
    // Find stays silent without a manager; Instance would write a log line on every update.
    HelpfullAdsManager* helps = HelpfullAdsManager::Find();
    // A pending offer hides both buttons, so a tap here cannot replace an offer still waiting for
    // its outcome.
    const bool ready = helps && !helps->OfferPending() && helps->IsReady();
    if (HealButton) {
        const bool show = ready && HeroShortOfHealth();
        // Switches the object only when its state differs.
        if (HealButton->activeSelf() != show) HealButton->SetActive(show);
    }
    if (MoneyButton) {
        const bool show = ready && ShortOfMoney(MoneyShortage);
        if (MoneyButton->activeSelf() != show) MoneyButton->SetActive(show);
    }
}

void HelpButtons::OfferHeal() {
    if (HelpfullAdsManager* helps = HelpfullAdsManager::Instance()) {
        Debug::Log("HelpButtons: the hero asks for the healing help");
        helps->OfferAssistance(HelpfullAdsType::Heal, nullptr, true);
    }
}

void HelpButtons::OfferMoney() {
    if (HelpfullAdsManager* helps = HelpfullAdsManager::Instance()) {
        Debug::Log("HelpButtons: the player asks for the money help");
        helps->OfferAssistance(HelpfullAdsType::Money, nullptr, true);
    }
}

} // namespace game
