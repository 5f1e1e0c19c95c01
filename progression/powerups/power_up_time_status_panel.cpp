/*
 * Keeps a set of HUD items in step with StuffManager::ActivePowerUps. CheckPowerUps first removes
 * the items of power-ups that are off, then calls FillContent if the two lists differ in length,
 * and last adjusts the layout to the new count. Items come from the pool when there is one and go
 * back to it. trackedPowerUps and powerUpToStatus describe the same items and have to change
 * together.
 */
#include "progression/powerups/power_up_time_status_panel.h"

#include <algorithm>

#include "core/pool/pool_manager.h"
#include "core/pool/pool_or_none.h"
#include "progression/items/stuff_manager.h"
#include "progression/powerups/game_item_power_up.h"
#include "progression/powerups/power_up_time_status_item.h"

namespace game {

void PowerUpTimeStatusPanel::Awake() {
    image_ = GetComponent<Image>();
    // Only sets up the periodic check; FixedUpdate has to drive it.
    slowUpdate_ = SlowUpdateProc([this] { CheckPowerUps(); }, CheckActualPowerUpPeriod);
}

void PowerUpTimeStatusPanel::OnEnable() { CheckPowerUps(); }

void PowerUpTimeStatusPanel::FixedUpdate() { slowUpdate_.ProceedOnFixedUpdate(); }

void PowerUpTimeStatusPanel::CheckPowerUps() {
    // Over a copy: forgetting one changes the list.
    const std::vector<Ref<GameItemPowerUp>> tracked = trackedPowerUps;
    for (const Ref<GameItemPowerUp>& powerUp : tracked) {
        if (powerUp && powerUp->isActive) continue;
        GameItemPowerUp* key = powerUp.get();
        const auto it = powerUpToStatus.find(key);
        if (it != powerUpToStatus.end()) {
            if (PowerUpTimeStatusItem* item = it->second.get()) {
                PoolManager* pool = PoolOrNone();
                // Destroyed when there is no pool or the pool does not take it, so the item does
                // not stay on the HUD.
                if (!pool || !pool->ReturnToPool(item)) Destroy(item->gameObject());
            }
            powerUpToStatus.erase(it);
        }
        trackedPowerUps.erase(std::remove(trackedPowerUps.begin(), trackedPowerUps.end(), powerUp), trackedPowerUps.end());
    }
    // With a cap or a time limit set, the lengths can stay different, and FillContent then runs on
    // each check; its lookup in powerUpToStatus prevents duplicates.
    if (StuffManager::ActivePowerUps.size() != trackedPowerUps.size()) FillContent();
    const bool showing = !trackedPowerUps.empty();
    if (image_) image_->set_enabled(showing);
    if (GridLayoutGroup) GridLayoutGroup->set_enabled(showing);
    if (RatioFitter) {
        RatioFitter->set_enabled(showing);
        // The ratio follows the item count: 3 items and the default 0.5 give 3.5.
        lastAspectRatio_ = static_cast<float>(trackedPowerUps.size()) + AdditionalAspectRatio;
        RatioFitter->aspectRatio = lastAspectRatio_;
    }
}

void PowerUpTimeStatusPanel::FillContent() {
    const std::vector<Ref<GameItemPowerUp>> active = StuffManager::ActivePowerUps;
    for (const Ref<GameItemPowerUp>& powerUp : active) {
        if (!powerUp) continue;
        // Counts the items already tracked too, so the cap holds across calls; a cap below 1 means
        // no limit.
        if (MaxShowedItemsCount >= 1 && static_cast<int>(trackedPowerUps.size()) >= MaxShowedItemsCount) break;
        if (powerUpToStatus.count(powerUp.get())) continue;
        // Skipped for now, not for good: a later check adds the power-up once its time has dropped
        // to the limit.
        if (MinRemainingDurationToShow >= 1 && powerUp->RemainingDuration > MinRemainingDurationToShow) continue;
        if (!StatusItemPrefab) return;
        PoolManager* pool = PoolOrNone();
        PowerUpTimeStatusItem* item = pool ? pool->GetFromPool<PowerUpTimeStatusItem>(StatusItemPrefab.get())
                                           : Instantiate(StatusItemPrefab.get());
        if (!item) continue;
        Transform* t = item->transform();
        if (ContentContainer) t->SetParent(ContentContainer.get(), false);
        // A pooled item may come with another scale from earlier use, so it is set anew after
        // parenting.
        t->set_localScale(Vector3::one);
        item->Init(powerUp.get());
        trackedPowerUps.push_back(powerUp);
        powerUpToStatus[powerUp.get()] = item;
    }
}

} // namespace game
