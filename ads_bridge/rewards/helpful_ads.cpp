/*
 * Implements what each kind of help gives once the helps manager calls HelpAccepted. Each method
 * looks up its target at that moment and gives nothing when the target is missing, mostly with a
 * warning in the log. Amounts are shares of the target's maximum, except for ammunition and money.
 */
#include "ads_bridge/rewards/helpful_ads.h"

#include "ads_bridge/rewards/reward_values.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/quests/qwest_timer_manager.h"
#include "ui/hud/in_game_log_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

// Returns null after a warning that carries the caller's name, so callers only need to test the
// result.
Player* Hero(const char* who) {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero) Debug::LogWarning(std::string(who) + ": no hero to help");
    return hero;
}

void LogLine(MessageType type, const std::string& text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

} // namespace

void HealingAds::HelpAccepted() {
    Player* hero = Hero("HealingAds");
    if (!hero) return;
    // Negative health is raised to 1 first, so the heal is not swallowed by the deficit: with a
    // maximum of 200, -30 becomes 1 and AddHealth then gets 50.
    if (hero->Health.Current < 0.0f) hero->Health.Setup(1.0f, hero->Health.Max);
    hero->AddHealth(HealProcent * hero->Health.Max);
    // The share is logged as a whole percentage: 0.25 gives "25% ".
    LogLine(MessageType::HealthPack, std::to_string(static_cast<int>(HealProcent * 100.0f)) + "% ");
}

void TimeAds::HelpAccepted() {
    QwestTimerManager* timer = QwestTimerManager::TryInstance();
    if (!timer || !timer->countdown) {
        Debug::LogWarning("TimeAds: no quest countdown runs; no time is added");
        return;
    }
    timer->AddAdditionalTimeOfProcentMaxTime(ProcentTime);
}

void SecondBreathAds::HelpAccepted() {
    Player* hero = Hero("SecondBreathAds");
    if (!hero) return;
    hero->stats.stamina.Change(RecoveryProcent * hero->stats.stamina.Max);
}

void RepairAds::HelpAccepted() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // The lookup does not ask whether the hero still sits in the vehicle.
    DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.get() : nullptr;
    VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    if (!status) {
        Debug::LogWarning("RepairAds: no vehicle of the hero to repair");
        return;
    }
    status->Repair(RepairProcent * status->Health.Max);
}

void AmmoAds::HelpAccepted() {
    if (Player* hero = Hero("AmmoAds")) hero->AddAmmoForCurrentWeapon();
}

void MoneyAds::HelpAccepted() {
    if (ByGems) {
        // The gem branch returns early, so only money gets a line in the message log.
        reward_values::Add(PlayerInfoType::Gems, AddedMoney);
        return;
    }
    reward_values::Add(PlayerInfoType::Money, AddedMoney);
    LogLine(MessageType::Money, std::to_string(AddedMoney));
}

} // namespace game
