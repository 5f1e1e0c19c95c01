#pragma once
// The free-gift panel of the game scene: it offers one of six gifts for a video (the HUD
// opens it on a random gift every 120 s in ad mode 3). A gift received in a run is not
// offered again in that run, except the 50 gems, so the random choice is never empty.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class freeDaoJu : public Behaviour {
    COMPONENT(freeDaoJu)
public:
    static constexpr int GiftCount = 6;
    static constexpr const char* GiftPath = "UI/Canvas/Game/Main/freeadGift";

    // editor values
    std::vector<std::shared_ptr<Sprite>> IconArr, IconNameArr;
    Ref<Image> Icon, IconName;
    std::string proname;   // its parent is the panel's native-ad strip

    // The gift shown, and the gifts still offered in this run (1: offered).
    static inline int _currSelected = 0;
    static inline std::array<int, GiftCount> lbs = {1, 1, 1, 1, 1, 1};

    void showLiBao(int id);
    void showRandomLibao();
    void onClose();
    void onBtnClick();
    void onAdBtnClick();
    void updatePro(int ind);

    void OnEnable() override;

private:
    void InsertLater(const char* when);
};

} // namespace game
