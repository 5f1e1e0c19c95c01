/*
 * Runs the life of an AI driver from taking the seat to leaving it. SeatNew takes a dummy from the
 * pool and hooks its return to the car's, and InitDriver adds the posed model and the damageable
 * status. The driver then leaves by DropRagdoll, which finishes within the call, or by
 * InitOutOfVehicle, which starts the GetOut coroutine and finishes after a wait. Both put a pooled
 * NPC in his place, carry the seat's health over to him and end in LeaveVehicle. The flag
 * gettingOut_ keeps the two ways out from overlapping, and DeInitDriver also cleans up when the
 * pool cuts an exit short.
 */
#include "vehicles_traffic/drivers/dummy_driver.h"

#include <cmath>

#include "character/factions/factions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "character/hero/player_manager.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/npc_links.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The vehicle's seated skeleton, or none.
Transform* SeatSkeleton(DrivableVehicle* vehicle) {
    if (!vehicle) return nullptr;
    // The interior already in the vehicle comes first, even a hidden one; the prefab serves as the
    // source of the pose when there is none.
    VehicleSpecific* interior = vehicle->GetComponentInChildren<VehicleSpecific>(true);
    if (!interior) interior = vehicle->VehicleSpecificPrefab.get();
    return interior ? interior->Skeleton.get() : nullptr;
}

// A pooled object goes back to the pool; anything else is destroyed.
void GiveBack(GameObject* object) {
    if (!object) return;
    bool pooled = false;
    try {
        PoolManager& pool = PoolManager::Instance();
        // InUse is asked first, so an object the pool did not hand out is never offered to it. A
        // Failure leaves pooled false, and the object is destroyed below.
        pooled = pool.InUse(object) && pool.ReturnToPool(object);
    } catch (const Failure&) {
    }
    if (!pooled) Object::Destroy(object);
}

} // namespace

bool DummyDriver::HaveDriver() const {
    // A dummy that has a model template but no seated model counts as empty, so the answer turns
    // false as soon as GetOut gives the model back.
    if (initedDriverModel) return true;
    return !DriverModel && !DriverDead && gameObject()->activeInHierarchy();
}

HumanoidStatusNPC* DummyDriver::InitedStatusNPC() const { return initedStatusNpc.get(); }

DrivableVehicle* DummyDriver::Vehicle() const {
    // InitDriver sets the link; a dummy that was never seated by it finds its vehicle through its
    // parents.
    if (DrivableVehicle* vehicle = localDrivableVehicle.get()) return vehicle;
    return GetComponentInParent<DrivableVehicle>();
}

void DummyDriver::CopyTransformRecurse(Transform* idealModelTransform, Transform* newModel) {
    if (!idealModelTransform || !newModel) return;
    newModel->set_localPosition(idealModelTransform->localPosition());
    newModel->set_localRotation(idealModelTransform->localRotation());
    newModel->set_localScale(idealModelTransform->localScale());
    // The walk follows the model's children, so bones that the ideal lacks keep their own pose,
    // along with everything below them. When the ideal has several children of one name, the first
    // one is used.
    for (int i = 0; i < newModel->childCount(); ++i) {
        Transform* child = newModel->GetChild(i);
        for (int j = 0; j < idealModelTransform->childCount(); ++j) {
            Transform* ideal = idealModelTransform->GetChild(j);
            if (ideal->gameObject()->name != child->gameObject()->name) continue;
            CopyTransformRecurse(ideal, child);
            break;
        }
    }
}

// ---------------------------------------------------------------- seating

DummyDriver* DummyDriver::SeatNew(DummyDriver* driverTemplate, DrivableVehicle* car) {
    if (!driverTemplate || !car) return nullptr;
    PoolManager& pool = PoolManager::Instance();
    Transform* carTransform = car->transform();
    GameObject* dummyObject = pool.GetFromPool(driverTemplate->gameObject(), carTransform->position(), carTransform->rotation());
    DummyDriver* dummy = dummyObject ? dummyObject->GetComponent<DummyDriver>() : nullptr;
    if (!dummy) {
        if (dummyObject) GiveBack(dummyObject);
        return nullptr;
    }
    // The hooks hold references and test them when they run, because the dummy or the car may be
    // gone by then.
    const Ref<DummyDriver> dummyRef(dummy);
    const Ref<DrivableVehicle> carRef(car);
    pool.AddBeforeReturnEvent(dummyObject, PoolEventProcessor::PoolEvent([dummyRef](GameObject*) {
        if (DummyDriver* d = dummyRef.get()) d->DeInitDriver();
    }));
    dummyObject->transform()->SetParent(carTransform);
    pool.AddBeforeReturnEvent(car->gameObject(), PoolEventProcessor::PoolEvent([dummyRef, carRef](GameObject*) {
        DummyDriver* d = dummyRef.get();
        DrivableVehicle* c = carRef.get();
        // The parent test keeps an old hook harmless: if the dummy now sits in a second car, the
        // return of the first one leaves him there.
        if (d && c && d->transform()->parent() == c->transform()) PoolManager::Instance().ReturnToPool(d->gameObject());
    }));
    // Seating comes after both hooks are in place, so a return to the pool from here on gives back
    // whatever InitDriver has taken.
    dummy->InitDriver(car);
    if (VehicleStatus* status = car->GetVehicleStatus())
        status->Faction = dummy->DriverStatus ? dummy->DriverStatus->Faction : Faction::NoneFaction;
    return dummy;
}

void DummyDriver::InitDriver(DrivableVehicle* drivableVehicle) {
    if (!DriverModel || !drivableVehicle) return;
    driverOnVehicle = true;
    PoolManager& pool = PoolManager::Instance();
    Transform* car = drivableVehicle->transform();
    GameObject* model = pool.GetFromPool(DriverModel.get(), car->position(), car->rotation());
    if (!model) {
        Debug::LogWarning(gameObject()->name + ": no driver model to seat");
        return;
    }
    model->transform()->SetParent(transform(), true);
    initedDriverModel = model;
    localDrivableVehicle = drivableVehicle;

    VehicleSpecific* interior = drivableVehicle->GetComponentInChildren<VehicleSpecific>(true);
    if (!interior) interior = drivableVehicle->VehicleSpecificPrefab.get();
    // A status object that is still held is kept and set up again below, so the seat never carries
    // two.
    if (!driverStatusGO && DriverVehStatusPrefab) {
        if (GameObject* statusObject = pool.GetFromPool(DriverVehStatusPrefab.get())) {
            Transform* metarig = model->transform()->Find("metarig");
            Transform* hips = metarig ? metarig->Find("hips") : nullptr;
            // Under the hips the status moves with the body; a model without that bone carries it
            // on its root. The offsets from the interior are local to whichever parent was found.
            statusObject->transform()->SetParent(hips ? hips : model->transform(), false);
            if (interior) {
                statusObject->transform()->set_localPosition(interior->DriverStatusPosition);
                statusObject->transform()->set_localEulerAngles(interior->DriverStatusRotation);
            }
            driverStatusGO = statusObject;
            // The status can go back to the pool by itself, as it does in DriverStatus::OnDie, so
            // the dummy must drop its links when that happens.
            pool.AddBeforeReturnEvent(statusObject, PoolEventProcessor::PoolEvent(this, &DummyDriver::ForgetStatusObject));
        }
    }
    if (GameObject* statusObject = driverStatusGO.get()) {
        if (auto* status = statusObject->GetComponent<game::DriverStatus>()) {
            DriverStatus = status;
            VehicleStatus* carStatus = drivableVehicle->GetVehicleStatus();
            // A car without a status counts as unarmoured, and its driver as vulnerable.
            status->Init(gameObject(), !(carStatus && carStatus->IsArmored));
        }
    }
    drivableVehicle->SetDummyDriver(this);
    DriverDead = false;
    driverIdeal = interior ? interior->Skeleton.get() : nullptr;
    // The copy also sets the model root's local place, which is now relative to the dummy. The
    // status object keeps the offsets given above unless the skeleton has a child of the same name
    // at that spot.
    if (driverIdeal) CopyTransformRecurse(driverIdeal.get(), model->transform());
}

// Runs just before the pool takes the status object back. From then on the seat's health can't be
// read, and DriverDead alone tells that the driver died.
void DummyDriver::ForgetStatusObject(GameObject*) {
    driverStatusGO = nullptr;
    DriverStatus = nullptr;
}

void DummyDriver::DeInitDriver() {
    // Sent back in the middle of a getting-out (the car went back to the pool): the NPC who was
    // climbing out goes with it, never left inside the car's pooled copy.
    if (BaseNPC* leaving = exitNpc_.get()) {
        exitNpc_ = nullptr;
        gettingOut_ = false;
        // The flag is true from InitOutOfVehicle until GetOut sets the NPC free, so an NPC who has
        // finished climbing out is not taken back here.
        if (leaving->IsKinematicShouldBeTrue) {
            leaving->IsKinematicShouldBeTrue = false;
            GiveBack(leaving->gameObject());
        }
    }
    if (GameObject* model = initedDriverModel.get()) {
        // The links are emptied before the model is given back, so a hook that comes back into
        // this method finds nothing left to return.
        initedDriverModel = nullptr;
        initedStatusNpc = nullptr;
        driverIdeal = nullptr;
        GiveBack(model);
    }
    if (GameObject* statusObject = driverStatusGO.get()) {
        driverStatusGO = nullptr;
        GiveBack(statusObject);
    }
}

void DummyDriver::DeInitTrafficDriver() {
    DrivableVehicle* vehicle = Vehicle();
    TrafficDriver* trafficDriver = vehicle ? vehicle->td.get() : nullptr;
    if (!trafficDriver) return;
    // The vehicle lets go of the traffic driver before he returns to the pool, so it never points
    // at a pooled object.
    vehicle->td = nullptr;
    GiveBack(trafficDriver->gameObject());
}

// ---------------------------------------------------------------- thrown off

void DummyDriver::DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
    DrivableVehicle* vehicle = Vehicle();
    // An exit already under way wins: throwing the driver off as well would put a second NPC on
    // the road for the same driver.
    if (!HaveDriver() || !vehicle || gettingOut_) return;
    if (!DriverNPC) {
        Debug::LogWarning(gameObject()->name + ": no driver NPC to throw off");
        return;
    }
    // A bad direction throws nobody anywhere; the driver still falls off.
    const Vector3 push = Finite(direction) ? direction : Vector3::zero;
    if (!std::isfinite(waterHight)) waterHight = 0.0f;

    PoolManager& pool = PoolManager::Instance();
    GameObject* npc = pool.GetFromPool(DriverNPC.get());
    if (!npc) {
        Debug::LogWarning(gameObject()->name + ": the driver NPC could not be taken from the pool");
        return;
    }
    BaseNPC* root = npc->GetComponent<BaseNPC>();
    auto* status = root && root->StatusNpc ? dynamic_cast<HumanoidStatusNPC*>(root->StatusNpc.get())
                                           : npc->GetComponent<HumanoidStatusNPC>();
    if (!status) {
        Debug::LogWarning(gameObject()->name + ": the driver NPC " + npc->name + " has no humanoid status");
        GiveBack(npc);
        return;
    }
    initedStatusNpc = status;
    // A seat at 35 gives the NPC 35. After a death the status has usually left the seat already,
    // so DriverDead sets the health to zero instead.
    if (game::DriverStatus* seat = DriverStatus.get()) status->Health.Current = seat->Health.Current;
    else if (DriverDead) status->Health.Current = 0.0f;

    // The NPC takes the seated pose: the seated model's place, its limbs as the seat holds them.
    Transform* seated = initedDriverModel ? initedDriverModel->transform() : transform();
    // The NPC is detached first, so that no old parent moves him after he is placed.
    npc->transform()->SetParent(nullptr);
    npc->transform()->set_position(seated->position());
    npc->transform()->set_rotation(seated->rotation());
    if (GameObject* model = root ? root->RootModel.get() : nullptr) {
        Transform* ideal = SeatSkeleton(vehicle);
        if (!ideal && initedDriverModel) ideal = initedDriverModel->transform();
        if (ideal) CopyTransformRecurse(ideal, model->transform());
        // The copy gave the model root the skeleton's offset within the vehicle. The NPC already
        // stands at the seated place, so the offset is removed or it would count twice.
        model->transform()->set_localPosition(Vector3::zero);
    }
    if (root) root->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    // Must follow the health lines above, since a driver thrown off dead takes no pedestrian slot.
    if (root) AdoptAsPedestrian(root, !DriverDead && status->Health.Current > 0.0f);

    if (disturber) {
        if (root) {
            BaseControllerNPC* controller = nullptr;
            // The call hands the new controller back through its second argument; it stays null if
            // there is none, and the cast below then skips the targeting.
            root->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
            status->OnStatusAlarm(disturber);
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
                smart->AddPersonalTarget(disturber);
                smart->InitBackToDummyLogic();
            }
        }
        if (disturber->Faction == Faction::Player) {
            if (FactionsManager* factions = FactionsManager::TryInstance()) {
                // Knocked off and able to get up is an attack on a person; for good, a crime.
                if (canWakeUp) factions->PlayerAttackHuman(DriverStatus ? static_cast<HitEntity*>(DriverStatus.get()) : status);
                else factions->CommitedACrime();
            }
        }
    }

    status->IsInWater = isOnWater;
    // With the surface at 10, the NPC gets 8.4. Both water values are set before the ragdoll
    // replaces him.
    status->LastWaterHeight = waterHight - WaterHightOffset;
    GameObject* ragdoll = nullptr;
    status->ReplaceOnRagdoll(canWakeUp, ragdoll);
    if (ragdoll) {
        Transform* metarig = ragdoll->transform()->Find("metarig");
        Transform* hips = metarig ? metarig->Find("hips") : ragdoll->transform()->Find("hips");
        // A push of length 1 becomes a force of 20000; a direction replaced by zero adds none, and
        // the body simply falls.
        if (Rigidbody* body = hips ? hips->GetComponent<Rigidbody>() : nullptr) body->AddForce(push * DropForce);
    }
    Debug::Log(gameObject()->name + " is thrown off " + vehicle->gameObject()->name);

    vehicle->StopVehicle();
    DeInitTrafficDriver();
    // This comes last because it may return the dummy to the pool, while the two calls above still
    // need its link to the vehicle.
    LeaveVehicle();
}

// ---- getting out ----

void DummyDriver::AdoptAsPedestrian(BaseNPC* npc, bool alive) {
    TrafficManager* traffic = TrafficManager::TryInstance();
    // The hook captures this value, so the return frees a slot exactly when one was taken, even if
    // the NPC dies in between.
    const bool slot = alive && traffic;
    if (slot) traffic->TakePedestrianSlot(npc);
    const Ref<BaseNPC> watched(npc);
    const Ref<TrafficManager> manager(traffic);
    PoolManager::Instance().AddBeforeReturnEvent(npc->gameObject(), PoolEventProcessor::PoolEvent([watched, manager, slot](GameObject*) {
        if (BaseNPC* n = watched.get())
            if (game::WaterSensor* water = n->WaterSensor.get()) water->Reset();
        if (slot)
            if (TrafficManager* t = manager.get()) t->FreePedestrianSlot();
    }));
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    DrivableVehicle* vehicle = Vehicle();
    // driverOnVehicle is set by InitDriver alone, so a dummy that merely stands in the car without
    // having been seated cannot get out this way.
    if (!driverOnVehicle || !HaveDriver() || !vehicle || gettingOut_) return;
    if (!DriverNPC) {
        Debug::LogWarning(gameObject()->name + ": no driver NPC to get out of " + vehicle->gameObject()->name);
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    GameObject* npcObject = pool.GetFromPool(DriverNPC.get());
    BaseNPC* npc = npcObject ? npcObject->GetComponent<BaseNPC>() : nullptr;
    auto* status = npc && npc->StatusNpc ? dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.get()) : nullptr;
    if (!status) {
        Debug::LogWarning(gameObject()->name + ": the driver NPC has no humanoid status; nobody gets out");
        if (npcObject) GiveBack(npcObject);
        return;
    }
    // Both flags change before the coroutine starts, so another request in the same frame is
    // already turned away.
    driverOnVehicle = false;
    gettingOut_ = true;
    // Nobody left at the wheel: the car belongs to no faction.
    if (!vehicle->controller) {
        if (VehicleStatus* carStatus = vehicle->GetVehicleStatus()) carStatus->Faction = Faction::NoneFaction;
    }
    const bool dead = DriverDead;
    if (game::WaterSensor* water = npc->WaterSensor.get()) water->Reset();
    AdoptAsPedestrian(npc, !dead);
    BaseControllerNPC* controller = nullptr;
    npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) smart->InitBackToDummyLogic();

    initedStatusNpc = status;
    exitNpc_ = npc;
    // He shares the dummy's parent, which is the car after SeatNew, and so moves with it while he
    // climbs out.
    npcObject->transform()->SetParent(transform()->parent(), true);
    if (SpecificNPCLinks* links = npc->SpecificNpcLinks.get())
        for (const Ref<Collider>& collider : links->ModelColliders)
            if (Collider* c = collider.get()) c->set_isTrigger(true);
    // DeInitDriver reads this flag too, as the sign that the NPC is still on his way out.
    npc->IsKinematicShouldBeTrue = true;
    if (npc->NPCRigidbody) npc->NPCRigidbody->set_isKinematic(true);
    if (game::DriverStatus* seat = DriverStatus.get()) status->Health.Current = seat->Health.Current;
    // Death has the last word, whatever health the seat still shows.
    if (dead) status->Health.Current = 0.0f;
    Debug::Log(gameObject()->name + (dead ? ": the dead driver falls out of " : force ? " is pulled out of " : " gets out of ") +
               vehicle->gameObject()->name);
    StartCoroutine(GetOut(npc, force, disturber, isReplaceOnRagdoll, dead));
}

Routine DummyDriver::GetOut(Ref<BaseNPC> npcRef, bool force, Ref<HitEntity> disturberRef, bool isReplaceOnRagdoll, bool dead) {
    co_await WaitForEndOfFrame();
    BaseNPC* npc = npcRef.get();
    DrivableVehicle* vehicle = Vehicle();
    if (!npc || !vehicle) {
        gettingOut_ = false;
        co_return;
    }
    // His controller sleeps during the exit, so he neither walks nor fights until it is switched
    // on again after the wait.
    if (BaseControllerNPC* controller = npc->CurrentController()) controller->gameObject()->SetActive(false);
    // The exit point: the door for a normal exit, the pulled-out point when forced, the
    // corpse's own point for a dead driver; a template without it uses the first one.
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    // Death outranks force. With five points a corpse uses the one at index 4; with three points
    // that index is out of range and the first point serves.
    const std::size_t index = dead ? 4 : force ? 2 : 0;
    Transform* exit = index < points.size() && points[index] ? points[index].get() : nullptr;
    if (!exit && !points.empty()) exit = points[0].get();
    if (exit) {
        npc->transform()->set_position(exit->position());
        npc->transform()->set_rotation(exit->rotation());
    } else {
        npc->transform()->set_position(vehicle->GetExitPosition(true));
    }
    if (GameObject* model = initedDriverModel.get()) {
        // With the model gone HaveDriver turns false for a dummy that has a model template, and
        // the driver is not seen both in the seat and outside.
        initedDriverModel = nullptr;
        GiveBack(model);
    }

    VehicleSpecific* interior = vehicle->GetComponentInChildren<VehicleSpecific>(true);
    if (!interior) interior = vehicle->VehicleSpecificPrefab.get();
    // A corpse waits 1.7 seconds. A forced exit takes its length from the interior, and a normal
    // one from the dummy, 2.8 by default.
    const float wait = dead ? CorpseFallAnimationLength
                            : force ? (interior ? interior->forceGetOutAnimationLength : getOutAnimationLength)
                                    : getOutAnimationLength;
    co_await WaitForSeconds(wait);

    // The NPC or the vehicle may have gone during the wait, so the pointers taken before it must
    // not be used again.
    npc = npcRef.get();
    vehicle = Vehicle();
    // Cleared before LeaveVehicle, whose DeInitDriver would otherwise still find him as the one
    // climbing out.
    exitNpc_ = nullptr;
    gettingOut_ = false;
    if (!npc || !npc->gameObject()->activeInHierarchy()) {
        // He went back to the pool on the way out (killed and cleared, the car sent back).
        Debug::LogWarning(gameObject()->name + ": the driver was gone before he was out of the car");
        if (vehicle) vehicle->StopVehicle();
        DeInitTrafficDriver();
        LeaveVehicle();
        co_return;
    }
    auto* status = dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.get());
    // Life is judged again here, because he could have been killed while he was climbing out.
    const bool alive = status && !status->Dead && status->Health.Current > 0.0f && !dead;
    if (BaseControllerNPC* controller = npc->CurrentController()) controller->gameObject()->SetActive(true);
    if (SpecificNPCLinks* links = npc->SpecificNpcLinks.get())
        for (const Ref<Collider>& collider : links->ModelColliders)
            if (Collider* c = collider.get()) c->set_isTrigger(false);
    npc->IsKinematicShouldBeTrue = false;
    if (npc->NPCRigidbody) npc->NPCRigidbody->set_isKinematic(false);
    npc->transform()->SetParent(nullptr, true);

    HitEntity* disturber = disturberRef.get();
    if (alive) {
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController())) smart->InitBackToDummyLogic();
        if (!isReplaceOnRagdoll) {
            const Vector3 e = npc->transform()->eulerAngles();
            // He keeps his heading and stands upright: angles of 12, 90 and 5 become 0, 90 and 0.
            npc->transform()->set_rotation(Quaternion::Euler(0.0f, e.y, 0.0f));
        } else {
            // The push goes backwards along the dummy's own forward axis, not the NPC's.
            status->ReplaceOnRagdoll(true, -transform()->forward() * DropForce);
        }
    } else if (status && !status->currentRagdoll) {
        // A corpse: a ragdoll that never gets up.
        GameObject* ragdoll = nullptr;
        status->ReplaceOnRagdoll(false, ragdoll);
    }
    if (disturber && alive) {
        status->OnStatusAlarm(disturber);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController())) smart->AddPersonalTarget(disturber);
    }
    // The crime depends on the pull itself, so it counts even when the driver did not survive it.
    if (disturber && force && disturber->Faction == Faction::Player)
        if (FactionsManager* factions = FactionsManager::TryInstance()) factions->CommitedACrime();

    Debug::Log(npc->gameObject()->name + (alive ? " is out of " : " lies beside ") +
               (vehicle ? vehicle->gameObject()->name : std::string("the car")));
    // Listeners are called while the dummy is still linked to the vehicle, and clearing them keeps
    // the next use of this pooled dummy from calling them again.
    DummyExitEvent.Invoke();
    DummyExitEvent.Clear();
    if (vehicle) vehicle->StopVehicle();
    DeInitTrafficDriver();
    LeaveVehicle();
}

void DummyDriver::DriverDie() {
    DrivableVehicle* vehicle = Vehicle();
    if (GameObject* model = initedDriverModel.get()) {
        VehicleSpecific* interior = vehicle ? vehicle->GetComponentInChildren<VehicleSpecific>(true) : nullptr;
        if (!interior && vehicle) interior = vehicle->VehicleSpecificPrefab.get();
        if (interior && interior->SkeletonDead) CopyTransformRecurse(interior->SkeletonDead.get(), model->transform());
    }
    // Set before the passengers are dropped, because InitOutOfVehicle reads it to choose between a
    // living driver and a corpse.
    DriverDead = true;
    Debug::Log(gameObject()->name + " died at the wheel" + (vehicle ? " of " + vehicle->gameObject()->name : std::string()));
    DeInitTrafficDriver();
    if (vehicle) {
        if (Autopilot* pilot = vehicle->GetComponentInChildren<Autopilot>(); pilot && !pilot->DriverExit) pilot->DropPassangers();
        vehicle->StopVehicle();
    }
}

void DummyDriver::LeaveVehicle() {
    // The vehicle is looked up first, since the dummy's link to it is cleared further down.
    DrivableVehicle* vehicle = Vehicle();
    driverOnVehicle = false;
    DeInitDriver();
    DriverStatus = nullptr;
    bool pooled = false;
    try {
        PoolManager& pool = PoolManager::Instance();
        pooled = pool.InUse(gameObject()) && pool.ReturnToPool(gameObject());
    } catch (const Failure&) {
    }
    if (pooled) return;   // the vehicle forgets its dummy when the pool takes it back
    // A dummy placed by hand: the seat is empty all the same.
    gameObject()->SetActive(false);
    // A car that already has another dummy is left alone; only one still pointing here is emptied.
    if (vehicle && vehicle->DummyDriver.get() == this) {
        vehicle->DummyDriver = nullptr;
        vehicle->ResetDriver();
    }
    localDrivableVehicle = nullptr;
}

} // namespace game
