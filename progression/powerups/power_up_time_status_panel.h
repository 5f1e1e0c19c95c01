#pragma once
// The HUD's panel of running power-ups: every 2 seconds (on fixed steps) and when enabled it
// drops the items of power-ups that went off and adds items for new ones (up to
// MaxShowedItemsCount when that is 1 or more; only those with at most
// MinRemainingDurationToShow seconds left when that is 1 or more). Its image, grid and fitter
// are on only while it shows something.
#include <map>
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class GameItemPowerUp;
class PowerUpTimeStatusItem;

class PowerUpTimeStatusPanel : public Behaviour {
    COMPONENT(PowerUpTimeStatusPanel)
public:
    static constexpr float CheckActualPowerUpPeriod = 2.0f;

    // editor values
    Ref<RectTransform> ContentContainer;
    Ref<PowerUpTimeStatusItem> StatusItemPrefab;
    Ref<AspectRatioFitter> RatioFitter;
    Ref<platform::GridLayoutGroup> GridLayoutGroup;
    float AdditionalAspectRatio = 0.5f;
    int MaxShowedItemsCount = 0;
    int MinRemainingDurationToShow = 0;

    // state
    std::vector<Ref<GameItemPowerUp>> trackedPowerUps;
    std::map<GameItemPowerUp*, Ref<PowerUpTimeStatusItem>> powerUpToStatus;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    // Drops what went off, fills in what is new.
    void CheckPowerUps();

private:
    void FillContent();
    SlowUpdateProc slowUpdate_;
    Ref<Image> image_;
    float lastAspectRatio_ = 0.0f;
};

} // namespace game
