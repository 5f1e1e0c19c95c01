#pragma once
// The one-time bonus for visiting the makers' social pages: the first visit of either page
// pays `bonus` money; the text says whether the bonus is still to be had.
#include <string>

#include "core/game.h"

namespace game {

class FollowUs : public Behaviour {
    COMPONENT(FollowUs)
public:
    static constexpr const char* BonusKey = "SocialBonus";
    static constexpr const char* VkPage = "https://vk.com/city_superhero_game";
    static constexpr const char* FbPage = "https://www.facebook.com/city.superhero.game";

    // editor values
    int bonus = 2000;
    Ref<platform::Text> bonusText;

    static bool BonusUsed();

    void Start() override;
    // bound to the two buttons
    void openVkPage();
    void openFBPage();

private:
    void Visit(const char* page);
    void ShowText();
};

} // namespace game
