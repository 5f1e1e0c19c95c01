#pragma once
// The achievement kinds besides the causes of death: kills, deaths, stolen models, levels,
// purchases, a sunk tank, taxi time and the collections.
#include <vector>

#include "progression/achievements/achievement.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"

namespace game {

// The hero's kills of people (not of vehicles' statuses).
class KillAchievement : public Achievement {
    COMPONENT(KillAchievement)
public:
    static constexpr int ACHIEVTARGERT = 50;
    void Init() override;
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
};

// The hero's deaths: the death after the counter reached the target completes it.
class DieAchievment : public Achievement {
    COMPONENT(DieAchievment)
public:
    static constexpr int ACHIEVTARGERT = 20;
    void Init() override;
    void PlayerDeadEvent(DethType type) override;
};

// Get into one vehicle of each model in a list.
class CarThiefAchievement : public Achievement {
    COMPONENT(CarThiefAchievement)
public:
    std::vector<VehicleList> vehicleList;
    std::vector<VehicleList> carsYouNeed;

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
};

// Reach a level: the level-up after the counter reached the target completes it.
class GetLevellAchievement : public Achievement {
    COMPONENT(GetLevellAchievement)
public:
    static constexpr int ACHIEVTARGERT = 20;
    void Init() override;
    void GetLevelEvent(int level) override;
};

// Purchases in the shop.
class GetStoreAchievement : public Achievement {
    COMPONENT(GetStoreAchievement)
public:
    static constexpr int ACHIEVTARGERT = 10;
    void Init() override;
    void GetShopEvent() override;
};

// Sink a tank.
class DrownTankAchievement : public Achievement {
    COMPONENT(DrownTankAchievement)
public:
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
};

// Drive a taxi for ten minutes in all.
class TaxiDriverAchievement : public Achievement {
    COMPONENT(TaxiDriverAchievement)
public:
    static constexpr float StartTime = 600.0f;
    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(DethType type) override;
    void LateUpdate() override;
    void OnDestroy() override { isTimerOn = false; }
    float TimeLeft() const { return timeLeft; }
    bool TimerOn() const { return isTimerOn; }

private:
    float timeLeft = StartTime;
    bool isTimerOn = false;
};

// Take every element of one collection kind: the counter is the kind's taken elements, the
// target its elements in the world (both from the collections manager), and the
// collection-picked event naming the kind completes it.
class CollectionAchievement : public Achievement {
    COMPONENT(CollectionAchievement)
public:
    CollectionTypes collectionType = CollectionTypes::Pictures;

    CollectionAchievement() = default;
    // A copy has the authored kind; it subscribes when its manager initialises it.
    CollectionAchievement(const CollectionAchievement& other) : Achievement(other), collectionType(other.collectionType) {}

    // The state (0, 0), then the collections manager's figures: at once when it is already
    // initialised, else when it raises its initialisation.
    void Init() override;
    // A collections manager made after this achievement's Init (a scene built in another
    // order) is taken up here.
    void Start() override;
    void PickUpCollectionEvent(const std::string& collectionName) override;
    void OnDestroy() override { Unsubscribe(); }

private:
    bool Subscribe();
    void OnManagerInit();
    void OnElementTaken(CollectionTypes type);
    void Unsubscribe();

    Ref<CollectionPickUpsManager> collections;
    EventToken initToken = 0, takenToken = 0;
};

} // namespace game
