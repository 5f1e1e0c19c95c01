#pragma once
// The HUD's help buttons: "heal" shows while the hero, on foot and alive, is short of health,
// and "money" while the player is short of money; a tap offers that rewarded help through
// the helps manager (its dialog, video and cooldown). Nothing is offered unasked, so play
// is never stopped by a help the player did not call for.
#include "core/game.h"

namespace game {

class HelpButtons : public Behaviour {
    COMPONENT(HelpButtons)
public:
    // editor values
    Ref<GameObject> HealButton;
    Ref<GameObject> MoneyButton;
    float HealthShare = 0.5f;   // short of health below this share of the maximum
    int MoneyShortage = 100;    // short of money below this much

    bool HeroShortOfHealth() const;
    static bool ShortOfMoney(int shortage);

    void Update() override;

    // the buttons
    void OfferHeal();
    void OfferMoney();
};

} // namespace game
