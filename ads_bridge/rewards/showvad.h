#pragma once
// Plays the video for a chosen free gift and gives it after a watched video: a free trial of
// a costume (three accessories), a tank, a grenade launcher, a railgun or an off-road vehicle,
// equipped without buying, or 50 gems. A failed or closed video gives nothing.
#include <functional>

#include "core/game.h"

namespace game {

class showvad : public Behaviour {
    COMPONENT(showvad)
public:
    using Action = std::function<void()>;
    static constexpr int GiftGems = 50;

    // editor values: the trial items by catalogue ID (0: none)
    int tangke = 0;      // the tank
    int hanma = 0;       // the off-road vehicle
    int liudan = 0;      // the grenade launcher
    int guidaopao = 0;   // the railgun
    int yanjing = 0, maozi = 0, shangyi = 0;   // the costume's accessories

    // run after a grant
    Action cbb;

    // Plays the video of gift `sel` (0 to 5; nothing for others); `cb` runs after the grant.
    void freeAd(int sel, Action cb);
    void bianshen();
    void tanke();
    void wuxianhp();
    void wuxianmp();
    void feiji();
    void addbaoshi();
    // A video for 50000 money; `cbb` runs at once.
    void addqian();

    int GrantCount() const { return grants_; }

private:
    void Play(std::function<void()> grant, const char* toast);
    static void Trial(int itemId);
    int grants_ = 0;
};

} // namespace game
