#pragma once
// The eleven game events that quests and achievements hear of, in the order of their hooks.
#include "character/damage/damage_types.h"
#include "core/game.h"

namespace game {

class BaseTask;
class DrivableVehicle;
class HitEntity;

// What a death of the hero is reported as.
enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };
const char* DethTypeName(DethType type);

// The kinds of quest item a collect task asks for.
enum class QwestPickupType {
    Phone = 0, Drug = 1, Alcohol = 2, Ball = 3, Book = 4, CameraItem = 5, Case = 6, Cigars = 7, CrossItem = 8,
    DocumentsFolder = 9, Dynamics = 10, FlashCard = 11, Hamster = 12, KeyCard = 13, Nipple = 14, Note_book = 15,
    Paper = 16,
};

// A listener of the game events; every hook does nothing unless a listener overrides it.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void PlayerDeadEvent(DethType) {}
    virtual void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) {}
    virtual void PickedQwestItemEvent(const Vector3&, QwestPickupType, BaseTask*) {}
    virtual void PointReachedEvent(const Vector3&, BaseTask*) {}
    virtual void PointReachedByVehicleEvent(const Vector3&, BaseTask*, DrivableVehicle*) {}
    virtual void GetIntoVehicleEvent(DrivableVehicle*) {}
    virtual void GetOutVehicleEvent(DrivableVehicle*) {}
    virtual void PickUpCollectionEvent(const std::string&) {}
    virtual void GetLevelEvent(int) {}
    virtual void GetShopEvent() {}
    virtual void VehicleDrawingEvent(DrivableVehicle*) {}
};

} // namespace game
