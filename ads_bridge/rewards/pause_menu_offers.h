#pragma once
// The offers of the pause menu, on the hero's interactions object (the host addresses the
// luck draw to "PlayerInteractionsManager"): a free-gems button at the top of the screen,
// the doubling of the hero's stamina for videos, upgrade points, and the luck draw whose
// prize the host announces. Counters are plain integers in the preference store; the daily
// ones carry today's date in their key.
#include <string>

#include "core/game.h"

namespace game {

class PauseMenuOffers : public Behaviour {
    COMPONENT(PauseMenuOffers)
public:
    static constexpr float ButtonPulseStep = 0.005f;

    // editor values
    Ref<GameObject> button;   // the free-gems button (created when missing)

    // state
    int moneys = 0;           // the gems of the last luck draw

    // The gems a prize ID pays (0 for an unknown ID).
    static int PrizeGems(int id);
    // Today's key of a daily counter: the date followed by `what`.
    static std::string TodayKey(const std::string& what);

    // lifecycle
    void Start() override;

    void initLuckDraw();
    void testname2();
    void luckCreateButton() {}
    void sendEveryDayCount() {}
    // The host's luck-draw message: pays the prize of a decimal ID.
    void luckDrawHandler(std::string ID);
    void sendLuckCount();
    void luckDrawMoreone();
    void addGems();
    void addSpHandler();
    // The stamina offer button: a video towards doubling the hero's stamina.
    void addStaminaHandler(GameObject* btn);
    void addStaminaHandlerByName() { addStaminaHandler(nullptr); }
    void freeOnclick() {}
    void getPauseRoot();

private:
    Routine buttonAnim();
    static void DoubleStamina();
    Coroutine anim_;
};

} // namespace game
