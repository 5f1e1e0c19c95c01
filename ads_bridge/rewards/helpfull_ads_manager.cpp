#include "ads_bridge/rewards/helpfull_ads_manager.h"

#include "character/vehicles/player_interactions_manager.h"
#include "core/updates/main_thread_executer.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (!instance_) {
        Debug::Log("HelpfullAdsManager is not initialized");
        return nullptr;
    }
    return instance_.get();
}

void HelpfullAdsManager::Awake() { instance_ = this; }

void HelpfullAdsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType type, Action callback, bool) {
    // A newer offer answers the one it replaces with false.
    if (pending_) {
        Action replaced = std::move(pending_);
        pending_ = nullptr;
        replaced(false);
    }
    lastOffered_ = type;
    pending_ = std::move(callback);
    ++offerCount_;
}

void HelpfullAdsManager::Callback(bool result) {
    Action answer = std::move(pending_);
    pending_ = nullptr;
    const HelpfullAdsType type = lastOffered_;
    // A watched video applies its help first; then the caller hears the outcome.
    auto resolve = [answer, result, type] {
        if (result) HelpAccepted(type);
        if (answer) answer(result);
    };
    if (MainThreadExecuter* executer = MainThreadExecuter::Instance()) {
        executer->Run(resolve);
    } else {
        resolve();
    }
}

void HelpfullAdsManager::HelpAccepted(HelpfullAdsType type) {
    if (type != HelpfullAdsType::VehicleRepair) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.get() : nullptr;
    VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    if (!status) {
        Debug::LogWarning("HelpfullAdsManager: no vehicle of the hero to repair");
        return;
    }
    status->Repair(RepairProcent * status->Health.Max);
}

} // namespace game
