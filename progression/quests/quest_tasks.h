#pragma once
// The task kinds of a quest. Each counts what it hears of through the game-event router (and,
// for the combo and massacre tasks, through the combo and kill events it subscribes to while it
// runs) and moves its quest on or back.
#include <cstdint>
#include <memory>
#include <string>

#include "combat/combos/combo_manager.h"
#include "progression/quests/base_task.h"
#include "ui/shop/weapon_name_list.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

class DrivableVehicle;
class HumanoidStatusNPC;
class QuestPickUp;
class QwestPoint;
class QwestVehiclePoint;

// Whether a vehicle is of the model (None: any) and the kind (Any: any) a task asks for.
bool VehicleMatches(const DrivableVehicle* vehicle, VehicleList model, VehicleType type);

// Drop items of a kind from killed NPCs of a faction; pick enough of them up. Dying starts the
// count over and sends the quest back.
class CollectItemsTask : public BaseTask {
public:
    int InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction::NoneFaction;
    int MarksCount = 0;
    std::string MarksTypeNPC;
    std::string MarksTypePickUp;

    const char* ClassName() const override { return "CollectItemsTask"; }
    void TaskStart() override;
    void Finished() override;
    void PlayerDeadEvent(DethType type) override;
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
    void PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType, BaseTask* relatedTask) override;
    std::string TaskStatus() const override;

    bool CheckConditionPickUp(QuestPickUp* pickup) const;
    bool CheckConditionNPC(HumanoidStatusNPC* npc) const;
    int ItemsCollected() const { return itemsCollected; }
    GameObject* SearchObject() const { return searchObject.get(); }

private:
    int itemsCollected = 0;
    Ref<GameObject> searchObject;
};

// Reach a combo of a size, with one weapon or any.
class ComboTask : public BaseTask {
public:
    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    const char* ClassName() const override { return "ComboTask"; }
    void TaskStart() override;
    void Finished() override;
    std::string TaskStatus() const override;
    void CheckForComplite(ComboManager::ComboInfo& comboInfo);
    int MaxComboAchieved() const { return maxComboAchieved; }

private:
    void Unsubscribe();
    int maxComboAchieved = 0;
    WeaponNameList bestWeapon = WeaponNameList::None;
    Ref<ComboManager> subscribedTo;
    EventToken comboToken;
};

// Sends the quest back to ReturnTask until it has been passed TaskChecksCount times.
class CounterTask : public BaseTask {
public:
    int TaskChecksCount = 0;
    std::weak_ptr<BaseTask> ReturnTask;

    const char* ClassName() const override { return "CounterTask"; }
    void Init(Qwest* qwest) override;
    void TaskStart() override;
    int Passes() const { return passes; }

private:
    int passes = 0;
};

// Drive a matching vehicle into a point; leaving the vehicle or dying sends the quest back.
class DriveToPointTask : public BaseTask {
public:
    Vector3 PointPosition;
    VehicleList SpecificVehicleName = VehicleList::None;
    float PointRadius = 0.0f;
    game::VehicleType VehicleType = game::VehicleType::Any;

    const char* ClassName() const override { return "DriveToPointTask"; }
    void TaskStart() override;
    void Finished() override;
    void PointReachedByVehicleEvent(const Vector3& position, BaseTask* task, DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(DethType type) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    GameObject* Point() const { return point.get(); }

protected:
    void PlacePoint();
    void ReturnPoint();
    Ref<GameObject> point;
};

// Bring a matching vehicle to a point and step out of it there.
class LeaveACarAtPointTask : public DriveToPointTask {
public:
    float Range = 0.0f;
    std::string AtPointDialog;

    const char* ClassName() const override { return "LeaveACarAtPointTask"; }
    void TaskStart() override;
    void PointReachedByVehicleEvent(const Vector3& position, BaseTask* task, DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
};

// Kill a number of people; no quest starts meanwhile, and a weapon item may be put in the
// hero's hands for the task.
class MassacreTask : public BaseTask {
public:
    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;

    const char* ClassName() const override { return "MassacreTask"; }
    void TaskStart() override;
    void Finished() override;
    std::string TaskStatus() const override;
    void CheckForComplite(HitEntity* enemy);
    int Victims() const { return currVictimsCount; }

private:
    int currVictimsCount = 0;
    int defaultWeaponID = 0;
    int lockedSlot = -1;
    bool subscribed = false;
    EventToken killToken;
};

// Walk into a point.
class ReachPointTask : public BaseTask {
public:
    Vector3 PointPosition;
    float AdditionalPointRadius = 0.0f;

    const char* ClassName() const override { return "ReachPointTask"; }
    void TaskStart() override;
    void Finished() override;
    void PointReachedEvent(const Vector3& position, BaseTask* task) override;
    GameObject* Point() const { return point.get(); }

private:
    Ref<GameObject> point;
};

// Get into a matching vehicle; the nearest ones are marked.
class StealAVehicleTask : public BaseTask {
public:
    VehicleList SpecificVehicleName = VehicleList::None;
    game::VehicleType VehicleType = game::VehicleType::Any;
    int countVisualMarks = 0;
    std::string markVisualType;

    const char* ClassName() const override { return "StealAVehicleTask"; }
    void TaskStart() override;
    void Finished() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    bool CheckCondition(DrivableVehicle* vehicle) const;
    GameObject* SearchObject() const { return searchObject.get(); }

private:
    Ref<GameObject> searchObject;
};

} // namespace game
