#pragma once
// The ad controller the game's screens call for interstitials and videos; this build shows no
// ads from these calls.
#include "core/game.h"

namespace game {

class AdsController : public Behaviour {
    COMPONENT(AdsController)
public:
    // The scene's controller, created on first use and kept across scene loads.
    static AdsController* Instance();

    void InterstitialPlay(int) {}
    void notGiftVideo() {}

    void Awake() override;

private:
    static inline Ref<AdsController> instance_;
};

} // namespace game
