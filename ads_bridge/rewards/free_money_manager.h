#pragma once
// The daily free-gems button and the offer mode the host sets with "setGGType": the free-gems
// buttons and the video-weapon button are offered only while the mode is 1 to 5. The host
// may also add gems with "AddGemsFreeNum". A claim pays 10 × (today's claims) + 10 gems;
// after the tenth claim of a day the button hides until the next day.
#include <string>

#include "core/game.h"

namespace game {

class FreeMoneyManager : public Behaviour {
    COMPONENT(FreeMoneyManager)
public:
    // The offer mode the host sets: 1 to 4 schedule an interstitial after the hero's death, 5
    // a non-gift video (after a death, and after every eighth jump).
    static inline int gemsgems = 0;

    // editor values
    Ref<GameObject> MoneyButton;

    // Whether the offer mode shows the free-gem and video buttons.
    static bool OffersShown() { return gemsgems >= 1 && gemsgems <= 5; }
    // The plain preference key of today's free-gem claims.
    static std::string TodayKey();

    // lifecycle
    void Start() override;
    void Update() override;

    // called by name and by the host
    void testname4();
    void setGGType(std::string text);
    void AddGemsFreeNum(std::string text);
    void addGems();
    virtual void ButtonClick();
    float UpdateTime() const;
    void getGGtype() {}
    void noGiftGGHandler() {}
    void setButtonActive() {}
    void testtextdd() {}

private:
    void HideButtonUnlessOffered();
};

// The free-gems button that pays 10 gems at once.
class FreeMoneyManagerImproved : public FreeMoneyManager {
    COMPONENT(FreeMoneyManagerImproved)
public:
    void ButtonClick() override;
};

} // namespace game
