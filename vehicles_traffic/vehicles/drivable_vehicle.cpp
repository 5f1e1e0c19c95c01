/*
 * Carries a vehicle from the pool through driving, water and exit back to the pool. Drive attaches
 * a pooled controller; GetOut moves it to oldController while it winds down, and
 * OnControllerDeInited returns it, so the two fields together tell whether the vehicle is still in
 * use. FixedUpdate reads the water height before the sinking and drowning checks, while WaterCheck
 * sets DeepInWater at its own slower pace. AI drivers are attached by SetDummyDriver and detached
 * by a pool hook. DeInit and OnDestroy both put the hero out first.
 */
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

#include <algorithm>
#include <cctype>

#include "character/hero/player.h"
#include "character/sensors/water_sensor.h"
#include "core/pool/pool_manager.h"
#include "core/sound/point_sound_manager.h"
#include "core/world/sector_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/stats/stats_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/car_transformer.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/wheels/fake_wheels.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] {
    // Zero is the mark that makes LookUp ask for the number again.
    DrivableVehicle::terrainLayerNumber = 0;
    DrivableVehicle::chatacterLayerNumber = 0;
    DrivableVehicle::staticObjectLayerNumber = 0;
    DrivableVehicle::smallDynamicLayerNumber = 0;
    DrivableVehicle::complexStaticObjectLayerNumber = 0;
    DrivableVehicle::bigDynamicLayerNumber = 0;
    DrivableVehicle::defaultLayerNumber = 0;
});
} // namespace

namespace {

// Zero means not looked up yet, so a number once found is kept. An unknown name gives -1, which is
// stored as 0 and so is tried again on the next call.
void LookUp(int& number, const char* name) {
    if (number == 0) number = std::max(LayerMask::NameToLayer(name), 0);
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void DrivableVehicle::LookUpLayers() {
    LookUp(terrainLayerNumber, "Terrain");
    LookUp(chatacterLayerNumber, "Character");
    LookUp(staticObjectLayerNumber, "SimpleStaticObject");
    LookUp(smallDynamicLayerNumber, "SmallDynamic");
    LookUp(complexStaticObjectLayerNumber, "ComplexStaticObject");
    LookUp(bigDynamicLayerNumber, "BigDynamic");
    LookUp(defaultLayerNumber, "Default");
}

void DrivableVehicle::Awake() {
    LookUpLayers();
    AnimateGetInOut = true;
    // A copy of a live vehicle must not count down the original's check.
    verySlowUpdateProc = SlowUpdateProc();
    // Without a VehicleSource the empty check set above stays, so the vehicle is never taken back
    // for being out of range, and boxSource and isTransformer keep their values.
    if (VehicleSource* source = GetComponentInChildren<VehicleSource>(true)) {
        vehicleSource = source;
        boxSource = source->SourceCollider();
        source->set_RootVehicle(this);
        verySlowUpdateProc = SlowUpdateProc([this] { OutOfRangeCheck(); }, VerySlowUpdatePeriod);
        // The robot's car form carries its transformer on the root.
        isTransformer = transform()->root()->GetComponent<CarTransformer>() != nullptr;
    }
    if (SimpleModel) SimpleModelPosition = SimpleModel->transform()->localPosition();
}

void DrivableVehicle::OnEnable() {
    // Wheels are braked on each enabling, so a vehicle just taken from the pool doesn't roll off.
    StopVehicle();
    // Routines end when the object is switched off, so every enabling starts the check again.
    IsCheckingIsOnWaterOn = true;
    StartCoroutine(WaterCheck());
}

void DrivableVehicle::FixedUpdate() {
    verySlowUpdateProc.ProceedOnFixedUpdate();
    // Falls by 2 a second and stops at or just below -1: from 1 that takes about one second.
    if (hitTimer > -1.0f) hitTimer -= 2.0f * Time::deltaTime;
    // Read before the checks below, since DrownAiDriver passes the height on to the ragdoll.
    // Without a sensor the last value stays.
    if (WaterSensor) waterDepth = WaterSensor->CurrWaterSurfaceHeight();
    CheckSeaLevel();
    DrownAiDriver();
    CheckLocationOnGround();
    ++upkeepSteps;
}

// Returns false without a traffic manager or a sea marker and then leaves height untouched, so
// callers must test the result before they use it.
bool DrivableVehicle::SeaLevelHeight(float& height) {
    TrafficManager* traffic = TrafficManager::TryInstance();
    Transform* sea = traffic ? traffic->SeaLevel.get() : nullptr;
    if (!sea) return false;
    height = sea->position().y;
    return true;
}

// Compares the vehicle's own origin with the sea marker, apart from the water sensor: with the sea
// at 10, an origin at 9.9 is sinking and one at 10 is not. Just a driver of the player's faction
// is handled here; AI drivers go through DrownAiDriver.
void DrivableVehicle::CheckSeaLevel() {
    float sea = 0.0f;
    if (!SeaLevelHeight(sea) || transform()->position().y >= sea) {
        sinkingReported_ = false;   // afloat (or no sea): a later sinking is a new one
        return;
    }
    DriverStatus* driverStatus = CurrentDriver.get();
    if (!driverStatus || driverStatus->Faction != Faction::Player) return;
    // The hero is put out on every step while he is still its driver (while he is being
    // seated he cannot get out yet); quests and achievements hear of the sinking once.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->GetOutFromVehicle(false);
    if (sinkingReported_) return;
    sinkingReported_ = true;
    if (GameEventManager* events = GameEventManager::TryInstance()) events->VehicleDrawingEvent(this);
}

// Relies on the flag from WaterCheck, so an AI driver can stay seated for up to one check period
// after the water gets too deep.
void DrivableVehicle::DrownAiDriver() {
    game::DummyDriver* dummy = DummyDriver.get();
    if (!DeepInWater || !dummy) return;
    dummy->DropRagdoll(nullptr, Vector3::zero, false, true, waterDepth);
    ResetDriver();
}

Routine DrivableVehicle::WaterCheck() {
    for (;;) {
        co_await WaitForSeconds(WaterCheckPeriod);
        if (!WaterSensor) {
            // Nothing tells where the water is: the vehicle is taken as not in water.
            if (!noWaterSensorLogged_) {
                noWaterSensorLogged_ = true;
                Debug::LogWarning(gameObject()->name + ": a vehicle without a water sensor is taken as not in water");
            }
            DeepInWater = false;
            continue;
        }
        // waterDepth is a surface height in the world, not a depth, as it is compared with a world
        // y. For an upright vehicle at height 0 with a limit of 1.5, the point is at 1.5, and a
        // surface at 2 counts as deep. Upside down the point lies at -1.5, so much lower water is
        // enough.
        const Vector3 top = transform()->position() + transform()->up() * MaxAcceptableWaterHigh;
        DeepInWater = top.y < waterDepth;
    }
}

// Sends an unused vehicle back to the pool once it has left the active sectors. The guards come
// first, because a vehicle can be out of range and still be in use.
void DrivableVehicle::OutOfRangeCheck() {
    if (td) return;   // traffic looks after the vehicles it drives
    // Never from under a driver: the hero's vehicle (driven, winding down or with the hero
    // still seated) stays, wherever the sectors are.
    if (controller || oldController) return;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle && interactions->LastDrivableVehicle.get() == this)
        return;
    SectorManager* sectors = nullptr;
    try {
        sectors = SectorManager::Instance();
    } catch (const Failure&) {
        return;   // a scene without sectors keeps its vehicles
    }
    if (sectors->IsInActiveSector(transform()->position())) return;
    PoolManager* pool = nullptr;
    try {
        pool = &PoolManager::Instance();
    } catch (const Failure&) {
    }
    // A vehicle that the pool doesn't take back is destroyed, or it would stay in the world for
    // good.
    if (!pool || !pool->ReturnToPool(gameObject())) {
        Debug::Log("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
        Destroy(gameObject());
    }
}

// ---------------------------------------------------------------- pooling

void DrivableVehicle::Init() {
    sinkingReported_ = false;
    // The upper bound of the integer range is exclusive, so the index always fits the list: three
    // materials give 0, 1 or 2. It is drawn before ChangeBodyColor below, which reads it.
    bodyMaterialIndex = BodyMaterials.empty() ? 0 : Random::Range(0, static_cast<int>(BodyMaterials.size()));
    // Every drive needs this template, so a vehicle without it fails here, before its status and
    // body are set up.
    if (!VehicleControllerPrefab) throw Failure(gameObject()->name + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (!WaterSensor) WaterSensor = GetComponentInChildren<game::WaterSensor>(true);
    if (WaterSensor) WaterSensor->Init();
}

void DrivableVehicle::DeInit() {
    // A vehicle taken back while the hero sits in it puts him out first, so he is never left
    // seated in a vehicle that is gone.
    HandOutTheHero();
    AnimateGetInOut = true;
    if (VehicleController* attached = controller.get()) {
        // Cleared before the return, so code run by the pool sees a vehicle without a controller.
        // The hook set in Drive shows the simple model again.
        controller = nullptr;
        bool returned = false;
        try {
            returned = PoolManager::Instance().ReturnToPool(attached->gameObject());
        } catch (const Failure&) {
        }
        if (!returned) Destroy(attached->gameObject());
    }
    RemoveObstacle();
    if (WaterSensor) WaterSensor->Reset();
}

void DrivableVehicle::OnDestroy() { HandOutTheHero(); }

// Acts just when this is the hero's last vehicle. A seated hero leaves at once; one who isn't
// inside yet but has MoveToCar set gets a zero step instead. Without a manager there is nothing to
// do.
void DrivableVehicle::HandOutTheHero() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || interactions->LastDrivableVehicle.get() != this) return;
    if (interactions->inVehicle) {
        interactions->InstantExitVehicle(false);
    } else if (Player* hero = interactions->Player(); hero && hero->MoveToCar) {
        interactions->MoveToCarStep(Vector2::zero);
    }
}

// ---------------------------------------------------------------- driving

bool DrivableVehicle::IsAbleToEnter() {
    // A vehicle without a body counts as standing still. The limit itself is already too fast, and
    // a transformer can't be entered at any speed.
    Rigidbody* body = MainRigidbody();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

// True when the point is nearer to centre + right than to centre - right. A point one unit along
// right() has distances 0 and 2 and gives true; one at equal distances gives false. Callers should
// go by this and not by the name.
bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) {
    Rigidbody* body = MainRigidbody();
    const Vector3 centre = body ? body->position() : transform()->position();
    const Vector3 right = transform()->right();
    return Vector3::Distance(pointPosition, centre + right) < Vector3::Distance(pointPosition, centre - right);
}

void DrivableVehicle::Drive(Player* newDriver) {
    // A vehicle with a controller attached ignores the call, so a second Drive neither changes the
    // driver nor takes another controller.
    if (!VehicleControllerPrefab || controller) return;
    ChangeSubstrate(false);
    // Init normally sets the status up; this covers a vehicle that is driven without having cached
    // one.
    if (!vehStatus) {
        if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    }
    if (VehicleStatus* status = vehStatus.get()) {
        status->SetCameraIgnoreCollision();
        // Without a driver object the vehicle still counts as the player's. GetOut sets the
        // faction back to none.
        status->Faction = newDriver ? newDriver->Faction : Faction::Player;
    }
    driver = newDriver;
    if (Rigidbody* body = MainRigidbody()) body->set_velocity(Vector3::zero);

    PoolManager& pool = PoolManager::Instance();
    GameObject* copy = pool.GetFromPool(VehicleControllerPrefab.get());
    VehicleController* taken = copy ? copy->GetComponent<VehicleController>() : nullptr;
    if (!taken) {
        Debug::LogError(gameObject()->name + ": the controller template has no VehicleController");
        // A copy without the component is of no use, so it goes back at once and isn't left in the
        // scene.
        if (copy && !pool.ReturnToPool(copy)) Destroy(copy);
        return;
    }
    // The hook comes before the controller's Init, so the simple model comes back whichever way
    // the controller is returned.
    pool.AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent(this, &DrivableVehicle::OnControllerReturned));
    // Parented and centred before Init, so the controller starts in its place on the vehicle.
    copy->transform()->SetParent(transform(), false);
    copy->transform()->set_localPosition(Vector3::zero);
    copy->transform()->set_localRotation(Quaternion::identity);
    controller = taken;
    taken->Init(this);

    if (SimpleModel) SimpleModel->SetActive(false);
    // When the hero takes a traffic vehicle its AI driver component has to go, or two drivers
    // would hold the vehicle. td is cleared before the return, so code run by the pool no longer
    // finds it.
    if (TrafficDriver* trafficDriver = td.get()) {
        td = nullptr;
        if (!pool.ReturnToPool(trafficDriver->gameObject())) Destroy(trafficDriver->gameObject());
    }
    if (GameEventManager* events = GameEventManager::TryInstance()) events->GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

void DrivableVehicle::OnControllerReturned(GameObject*) {
    if (SimpleModel) SimpleModel->SetActive(true);
}

void DrivableVehicle::GetOut() {
    CurrentDriver = nullptr;
    if (VehicleController* attached = controller.get()) {
        // oldController is set before DeInit is called, because the callback reads it and may run
        // at once. The callback holds a Ref because the vehicle may be gone if the wind-down ends
        // later.
        oldController = attached;
        controller = nullptr;
        attached->DeInit([self = Ref<DrivableVehicle>(this)] {
            if (DrivableVehicle* vehicle = self.get()) vehicle->OnControllerDeInited();
        });
    }
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->RemoveCameraIgnoreCollision();
        status->Faction = Faction::NoneFaction;
    }
    driver = nullptr;
}

// Ends the exit begun in GetOut: the wheels are switched off, the controller goes back and the
// get-out event is sent. Until then OutOfRangeCheck keeps the vehicle because oldController is
// set.
void DrivableVehicle::OnControllerDeInited() {
    ChangeSubstrate(true);
    if (VehicleController* old = oldController.get()) {
        oldController = nullptr;
        // The controller may already be back, when the vehicle itself went to the pool meanwhile.
        bool returned = false;
        try {
            returned = PoolManager::Instance().ReturnToPool(old->gameObject());
        } catch (const Failure&) {
        }
        // The old controller is destroyed just when the pool didn't take it and it isn't attached
        // again as the current one.
        if (!returned && controller.get() != old) Destroy(old->gameObject());
    }
    if (GameEventManager* events = GameEventManager::TryInstance()) events->GetOutVehicleEvent(this);
}

void DrivableVehicle::StopVehicle() {
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) wheel->brakeTorque = BrakeTorqueOnStart;
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) {
    const auto& points = VehiclePoints.EnterFromPositions;
    // Left is point 1 and right is point 0. With one point in the list, a left exit uses point 0
    // as well; with none, the vehicle's own position is returned.
    const std::size_t index = toLeft ? 1 : 0;
    if (index < points.size() && points[index]) return points[index]->position();
    // A template without the exit marker falls back to the first entry point.
    if (!points.empty() && points[0]) return points[0]->position();
    return transform()->position();
}

// Returns true when the left side or the space over the driver is blocked, and sets offset in each
// case. Left and head free give an offset to the left and false. Otherwise the offset goes to the
// right if that side is free, and straight up if it isn't.
bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, Transform* driverTransform, Vector3& offset,
                                          bool horizontalCheckOnly) {
    // Without an interior template a height of 2 is assumed, so the side rays start 1 above the
    // origin.
    const float maxHeight = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    const Vector3 right = transform()->right();
    const Vector3 sideOrigin = transform()->position() + transform()->up() * (maxHeight * 0.5f);
    const bool leftBlocked = Physics::Raycast(sideOrigin, -right, ExitLeftMinDistance, blockedLayerMask);
    DebugLines::DrawRay(sideOrigin, -right * ExitLeftMinDistance, Color::cyan);
    bool headBlocked = false;
    if (!horizontalCheckOnly && driverTransform) {
        if (auto* capsule = driverTransform->GetComponent<CapsuleCollider>()) {
            const Transform* t = capsule->transform();
            const Vector3 up = t->up();
            const Vector3 head = t->position() + t->TransformDirection(capsule->center()) + up * (capsule->height() / 2.0f);
            // The ray runs from the top of the capsule down 80% of its height: for a height of 2
            // it covers 1.6 and leaves the lowest 0.4 out, so the ground under the driver's feet
            // doesn't count as a block.
            headBlocked = Physics::Raycast(head, -up, capsule->height() * 0.8f, blockedLayerMask);
            DebugLines::DrawRay(head, -up * (capsule->height() * 0.8f), Color::yellow);
        }
    }
    if (!leftBlocked && !headBlocked) {
        offset = -right * ExitLeftMinDistance;
        return false;
    }
    if (!Physics::Raycast(sideOrigin, right, ExitRightMinDistance, blockedLayerMask))
        offset = right * ExitRightMinDistance;
    else
        offset = Vector3::up * ExitUpMinDistance;
    return true;
}

// ---------------------------------------------------------------- navigation obstacle

bool DrivableVehicle::AddObstacle() {
    // One obstacle at a time: false tells the caller that one was already there and nothing was
    // added.
    if (obstacle) return false;
    auto* added = gameObject()->AddComponent<NavMeshObstacle>();
    added->shape = NavMeshObstacleShape::Box;
    // Without a source box the obstacle keeps its default size and centre.
    if (BoxCollider* box = boxSource.get()) {
        added->size = box->size();
        added->center = box->center();
    }
    added->carving = true;
    // The hole in the navigation mesh is cut while the vehicle moves too, not just once it has
    // come to rest.
    added->carveOnlyStationary = false;
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle() {
    if (NavMeshObstacle* existing = obstacle.get()) {
        obstacle = nullptr;
        // Destroy takes effect at the end of the frame, so the obstacle is switched off first to
        // stop blocking paths at once.
        existing->set_enabled(false);
        Destroy(existing);
    }
}

// ---------------------------------------------------------------- drivers

void DrivableVehicle::SetDummyDriver(game::DummyDriver* newDriver) {
    // Null is ignored and doesn't clear the driver; clearing is left to OnDummyDriverReturned and
    // ResetDriver.
    if (!newDriver) return;
    DummyDriver = newDriver;
    CurrentDriver = newDriver->DriverStatus;
    try {
        PoolManager& pool = PoolManager::Instance();
        // Just a driver in use by the pool gets the hook. A driver placed some other way is kept
        // without one, and a Failure has the same effect.
        if (pool.InUse(newDriver->gameObject()))
            pool.AddBeforeReturnEvent(newDriver->gameObject(),
                                      PoolEventProcessor::PoolEvent(this, &DrivableVehicle::OnDummyDriverReturned));
    } catch (const Failure&) {
    }
}

void DrivableVehicle::OnDummyDriverReturned(GameObject*) {
    DummyDriver = nullptr;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // If this is the hero's last vehicle, CurrentDriver and the faction may already be his, so the
    // AI driver's return must not reset them.
    if (!interactions || interactions->LastDrivableVehicle.get() != this) ResetDriver();
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver = nullptr;
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

bool DrivableVehicle::DriverIsVulnerable() {
    // A vehicle without a status has no armour to protect the driver, so he counts as vulnerable.
    VehicleStatus* status = GetVehicleStatus();
    return !status || !status->IsArmored;
}

// ---------------------------------------------------------------- body

Rigidbody* DrivableVehicle::MainRigidbody() {
    // Found on first use and then kept, so it also works for calls made before Awake. The result
    // is null when there is no body, and callers have to test it.
    if (!mainRigidbody) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
    // Inactive children are searched too, so a status on a switched-off part is still found.
    if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
    return vehStatus.get();
}

VehicleSource* DrivableVehicle::GetVehicleSource() const { return vehicleSource.get(); }

float DrivableVehicle::Speed() {
    Rigidbody* body = MainRigidbody();
    if (!body) return 0.0f;
    // Just the motion along the forward axis counts, turned from metres per second into kilometres
    // per hour: 10 forwards gives 36, 10 backwards gives -36 and a pure sideways slide gives 0.
    return Vector3::Dot(body->velocity(), transform()->forward()) * 3.6f;
}

void DrivableVehicle::SetPlayerStats(bool reset) {
    if (reset) {
        playerAccelerationStatMultiplyer = 1.0f;
        playerMaxSpeedStatMultiplyer = 1.0f;
    }
    // The stats are read even after a reset, so the factors of 1 last just when there is no stats
    // manager. A stat of 0.2 gives a factor of 1.2.
    if (StatsManager* stats = StatsManager::Instance()) {
        playerAccelerationStatMultiplyer = 1.0f + stats->GetPlayerStat(StatsList::CarAcceleration);
        playerMaxSpeedStatMultiplyer = 1.0f + stats->GetPlayerStat(StatsList::DrivingMaxSpeed);
    }
}

void DrivableVehicle::SetFakeWheelsActive(bool active) {
    if (FakeWheels) FakeWheels->gameObject()->SetActive(active);
}

// The body's centre of mass takes no account of the transform's scale, so the marker's local
// position is scaled by hand: a marker at -0.5 on a vehicle scaled by 2 gives -1. The tensor is
// recomputed even without a marker.
void DrivableVehicle::ApplyCenterOfMass(Transform* newCenterOfMass) {
    Rigidbody* body = MainRigidbody();
    if (body && newCenterOfMass)
        body->set_centerOfMass(Vector3::Scale(newCenterOfMass->localPosition(), transform()->localScale()));
    CalculateInertiaTensor();
}

// Builds the inertia tensor from the main collider's size, each axis taking the squares of the
// other two. A size of 2, 1, 4 gives 17, 20 and 5, each times k. Without a body or a main collider
// nothing changes. The call also stops the body's spin.
void DrivableVehicle::CalculateInertiaTensor() {
    Rigidbody* body = MainRigidbody();
    VehicleStatus* status = GetVehicleStatus();
    Collider* collider = status ? status->GetMainCollider() : nullptr;
    if (!body || !collider) return;
    const Quaternion rotation = transform()->rotation();
    // Bounds follow the world axes, so the vehicle is turned to zero rotation while they are read;
    // turned by 90 degrees, its width and length would be swapped. The rotation is put back at the
    // end.
    transform()->set_rotation(Quaternion::identity);
    const Vector3 size = collider->bounds().size();
    const float k = body->mass() * MagicConstant;
    body->set_inertiaTensor(Vector3((size.y * size.y + size.z * size.z) * k, (size.x * size.x + size.z * size.z) * k,
                                    (size.x * size.x + size.y * size.y) * k));
    body->set_inertiaTensorRotation(Quaternion::identity);
    body->set_angularVelocity(Vector3::zero);
    transform()->set_rotation(rotation);
}

// Replaces one material at most: the last whose name contains "#colored" in any case. The new
// material needs that mark in its name too, or a later colour change won't find the slot.
void DrivableVehicle::ReplaceColoredMaterial(Renderer* renderer, const std::shared_ptr<Material>& material) {
    if (!renderer || !material) return;
    std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
    // Testing before the decrement lets the unsigned index count down to 0 without wrapping, and
    // an empty list skips the loop.
    for (std::size_t i = materials.size(); i-- > 0;) {
        if (materials[i] && Lower(materials[i]->name).find("#colored") != std::string::npos) {
            materials[i] = material;
            // The changes were made to a copied list, so it has to be set on the renderer to take
            // effect.
            renderer->set_sharedMaterials(std::move(materials));
            return;
        }
    }
}

void DrivableVehicle::ChangeBodyColor(const std::vector<Ref<Renderer>>& renderers) {
    if (!Tuning) return;
    if (DebugLog) Debug::Log("bodyMaterialIndex = " + std::to_string(bodyMaterialIndex));
    // An index outside BodyMaterials gives null, which ReplaceColoredMaterial ignores, so the
    // renderers then keep their colour.
    const std::shared_ptr<Material> material = GetBodyMaterial();
    for (const Ref<Renderer>& renderer : renderers) ReplaceColoredMaterial(renderer.get(), material);
}

void DrivableVehicle::CopyBodyColor(const std::vector<Ref<Renderer>>& renderers) {
    if (!Tuning) return;
    // Goes by currentMaterialIndex, not by the bodyMaterialIndex that Init draws; an index outside
    // the list leaves the renderers as they are.
    if (currentMaterialIndex < 0 || currentMaterialIndex >= static_cast<int>(BodyMaterials.size())) return;
    const std::shared_ptr<Material> material = BodyMaterials[static_cast<std::size_t>(currentMaterialIndex)];
    for (const Ref<Renderer>& renderer : renderers) ReplaceColoredMaterial(renderer.get(), material);
}

std::shared_ptr<Material> DrivableVehicle::GetBodyMaterial() const {
    if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size())) return nullptr;
    return BodyMaterials[static_cast<std::size_t>(bodyMaterialIndex)];
}

// True switches the wheels off and false switches them on. Drive passes false and the end of an
// exit passes true. A vehicle that lacks either object is left alone, so its wheels aren't hidden
// with nothing to stand on.
void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    if (Wheels && VehicleSubstrateColider) Wheels->SetActive(!isSubstrate);
}

} // namespace game
