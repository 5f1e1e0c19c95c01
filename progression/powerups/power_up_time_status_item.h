#pragma once
// One running power-up on the HUD: its icon, a countdown ("2m" while a minute or more is left,
// then the seconds "05") and a fill that grows as the time runs out. The countdown runs on the
// frame time and snaps back to the power-up's own saved time when it drifts more than 4 s.
#include "core/game.h"

namespace game {

class GameItemPowerUp;

class PowerUpTimeStatusItem : public Behaviour {
    COMPONENT(PowerUpTimeStatusItem)
public:
    static constexpr float MaxTimeDiff = 4.0f;
    static constexpr float DescriptionShowedTime = 3.0f;

    // editor values
    Ref<Image> ShowedImage;
    Ref<Image> Filler;
    Ref<Text> TimerText;
    bool ShowDescriptionOnClick = false;
    Ref<RectTransform> myRectTransform;

    // state
    float remainingTime = 0.0f;
    int lastRemMin = -1;
    int lastRemSec = -1;
    Ref<GameItemPowerUp> CurrentPowerUp;

    void Init(GameItemPowerUp* displayedPowerUp);
    void Update() override;
    // The power-up's description and its time left, "(mm:ss)", for 3 seconds (logged while the
    // HUD has no descriptor).
    void ShowDescription();
};

} // namespace game
