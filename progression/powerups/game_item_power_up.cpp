/*
 * Keeps the timer of a purchasable item and its state in the saved profile. OnBuy fills the time,
 * Activate enters the item in StuffManager::ActivePowerUps, FixedUpdate drains the time in steps,
 * and Deactivate takes the item out and starts the cool-down. UpdateItem reads the two saved
 * values back and refills the time once the cool-down has passed. The shop's events only flip
 * Paused, which FixedUpdate checks, so the item stays in the active list while the shop is open.
 */
#include "progression/powerups/game_item_power_up.h"

#include <algorithm>
#include <limits>

#include "core/saved_data/base_profile.h"
#include "progression/items/stuff_manager.h"
#include "progression/powerups/time_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {

void GameItemPowerUp::Awake() {
    openToken_ = ShopManager::ShopOpeningEvent.Subscribe(this, &GameItemPowerUp::Pause);
    closeToken_ = ShopManager::ShopCloseningEvent.Subscribe(this, &GameItemPowerUp::Continue);
}

void GameItemPowerUp::OnDestroy() {
    // The shop's events outlive the catalogue's items.
    ShopManager::ShopOpeningEvent.Unsubscribe(openToken_);
    ShopManager::ShopCloseningEvent.Unsubscribe(closeToken_);
    auto& active = StuffManager::ActivePowerUps;
    // Sweeps out empty references as well as this item, so the list holds neither afterwards.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Ref<GameItemPowerUp>& p) { return !p || p.get() == this; }),
                 active.end());
}

void GameItemPowerUp::FixedUpdate() {
    if (!isActive || Paused) return;
    remainingUpdateCD -= Time::deltaTime;
    if (remainingUpdateCD <= 0.0f) {
        // The value may pass below zero: 10 goes 7, 4, 1, -2, and -2 is saved before the check
        // below switches the item off.
        RemainingDuration -= static_cast<int>(updateCD);
        remainingUpdateCD = updateCD;
        BaseProfile::StoreValue(RemainingDuration, DurationKey());
    }
    if (RemainingDuration < 1) Deactivate();
}

bool GameItemPowerUp::CanBeEquiped() const {
    if (RemainingDuration >= 1) return true;
    return !TimeManager::OnCoolDown(cdStartTime, Cooldawn);
}

void GameItemPowerUp::UpdateItem() {
    // An item that was not bought keeps its fields as they are and reads nothing from the profile.
    if (!ShopManager::BoughtAlredy(this)) return;
    const int64_t now = TimeManager::Now();
    cdStartTime = BaseProfile::ResolveValue<int64_t>(CdStartKey(), 0);
    RemainingDuration = BaseProfile::ResolveValue<int>(DurationKey(), 0);
    if (cdStartTime > now) {
        Debug::LogWarning("GameItemPowerUp: the cool-down of " + ShopVariables.Name +
                          " starts in the future (the clock was moved back); it starts now");
        cdStartTime = now;
        // Saved at once, so the next refresh measures from the same start instead of meeting the
        // future date again.
        BaseProfile::StoreValue(cdStartTime, CdStartKey());
    }
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    // A running item is left alone here; otherwise a refresh would refill it while it drains.
    if (!isActive && !TimeManager::OnCoolDown(cdStartTime, Cooldawn)) ResetDuration();
}

void GameItemPowerUp::OnBuy() {
    const int64_t now = TimeManager::Now();
    // Capped at half the seconds that fit in 64-bit ticks, so the product below cannot overflow; a
    // negative cool-down counts as 0.
    const int64_t length = std::min<int64_t>(std::max<int64_t>(Cooldawn, 0), std::numeric_limits<int64_t>::max() / TimeManager::TicksPerSecond / 2);
    // Dated back by the whole cool-down: with 600 s the end falls exactly on now, and OnCoolDown
    // already answers false.
    cdStartTime = now - length * TimeManager::TicksPerSecond;
    ResetDuration();
    Save();
}

void GameItemPowerUp::Activate() {
    if (isActive) return;
    isActive = true;
    StuffManager::ActivePowerUps.emplace_back(this);
    Debug::Log("GameItemPowerUp: " + ShopVariables.Name + " on, " + std::to_string(RemainingDuration) + " s left");
}

void GameItemPowerUp::Deactivate() {
    // Without this guard a second call would restart the cool-down of an item that is already off.
    if (!isActive) return;
    cdStartTime = TimeManager::Now();
    Save();
    isActive = false;
    auto& active = StuffManager::ActivePowerUps;
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Ref<GameItemPowerUp>& p) { return !p || p.get() == this; }),
                 active.end());
    Debug::Log("GameItemPowerUp: " + ShopVariables.Name + " off, " + std::to_string(std::max(RemainingDuration, 0)) +
               " s left");
}

void GameItemPowerUp::ResetDuration() {
    // Widened to 64 bits before multiplying; 3 units of 60 s give 180, and a larger product is
    // clamped to the int range below.
    const int64_t total = static_cast<int64_t>(ShopManager::GetBIValue(ID, ShopVariables.gemPrice)) * Duration;
    RemainingDuration = static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
    BaseProfile::StoreValue(RemainingDuration, DurationKey());
}

void GameItemPowerUp::Pause() { Paused = true; }

void GameItemPowerUp::Continue() { Paused = false; }

void GameItemPowerUp::Save() const {
    BaseProfile::StoreValue(cdStartTime, CdStartKey());
    BaseProfile::StoreValue(RemainingDuration, DurationKey());
}

} // namespace game
