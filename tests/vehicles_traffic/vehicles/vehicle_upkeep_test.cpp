// What a vehicle does by itself: the 10 s return to the pool outside the active sectors, the
// collision damage and the impact sound by impact speed and by what it hit, the car's door
// animation with its entry lock, the sea level with the hero at the wheel, and a vehicle that
// has no water sensor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/sensors/water_sensor.h"
#include "core/sound/point_sound_manager.h"
#include "platform/animation/animator_controller_builder.h"
#include "platform/audio/audio_source.h"
#include "progression/events/game_event_manager.h"
#include "core/world/sector_manager.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "tests/fixtures/motorcycle_rider.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/on_collision_enter_rerouting.h"

using namespace platform;
using namespace game;
namespace layers = content::layers;

namespace {

using UpkeepTest = fixtures::VehicleTest;

// ---------------------------------------------------------------- out of range

TEST_F(UpkeepTest, UndrivenOutsideTheActiveSectorsItGoesBackToThePoolWithinTenSeconds) {
    struct Case {
        const char* what;
        bool trafficDriver;
        bool heroDrives;
        bool returned;
    };
    // The three rows differ only in who drives: nobody, a TrafficDriver in td, or the hero through
    // TakeWheel. Either kind of driver keeps the car out of the pool.
    const std::vector<Case> cases = {
        {"nobody in it", false, false, true},
        {"driven by traffic", true, false, false},
        {"driven by the hero", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A camera tagged MainCamera and a fresh SectorManager are made for each case and
        // destroyed at its end, so no case sees the sectors of another.
        GameObject* viewer = GameObject::Create("MainCamera");
        viewer->tag = "MainCamera";
        viewer->AddComponent<Camera>();
        GameObject* sectors = GameObject::Create("SectorManager");
        sectors->AddComponent<SectorManager>();
        auto* vehicle =
            pool->GetFromPool(carTemplate, Vector3(10, 0.5f, 10), Quaternion::identity)->GetComponent<DrivableCar>();
        GameObject* trafficDriver = nullptr;
        if (c.trafficDriver) {
            trafficDriver = GameObject::Create("TrafficDriver");
            vehicle->td = trafficDriver->AddComponent<TrafficDriver>();
        }
        if (c.heroDrives) TakeWheel(vehicle);
        // These frames use up the first check while the car is still near the origin. The next one
        // comes a full period later, which is what the timing below relies on.
        Frames(3);   // the first check, in range
        vehicle->transform()->set_position({350, 0.5f, 350});
        // At 0.02 s a step, 9.8 s is 490 steps and the 0.4 s that follow are 20 more. The two
        // looks at the car fall on either side of the 10 s check.
        Frames(Steps(9.8f));
        EXPECT_TRUE(vehicle->gameObject()->activeSelf()) << "not before 10 s";
        Frames(Steps(0.4f));
        EXPECT_EQ(!vehicle->gameObject()->activeSelf(), c.returned);
        EXPECT_FALSE(log.Contains("Shouldn't happen: Vehicle Destroy on DrivableVehicle"));

        // Clean up for the next case.
        interactions->inVehicle = false;
        interactions->LastDrivableVehicle = nullptr;
        // In the first case the car is already back in the pool, so only a car that is still
        // active is returned here.
        if (vehicle->gameObject()->activeSelf()) pool->ReturnToPool(vehicle->gameObject());
        for (GameObject* go : {viewer, sectors, trafficDriver})
            if (go) {
                Object::Destroy(go);
            }
        // Frames for the destroyed objects to go before the next case makes a camera and a manager
        // with the same names.
        Frames(2);
    }
}

TEST_F(UpkeepTest, AVehicleThePoolDoesNotHoldIsDestroyedWithALogLine) {
    GameObject* viewer = GameObject::Create("MainCamera");
    viewer->tag = "MainCamera";
    viewer->AddComponent<Camera>();
    GameObject::Create("SectorManager")->AddComponent<SectorManager>();
    // Instantiate copies the template past the pool, so the pool has no record of this car and
    // cannot take it back. It starts outside the active sectors at once.
    GameObject* stray = Instantiate(carTemplate, Vector3(350, 0.5f, 350), Quaternion::identity);
    stray->SetActive(true);
    // The reference turns false once its object is destroyed, whereas the plain pointer would
    // dangle and must not be read after the frames.
    Ref<GameObject> alive = stray;
    // Three frames are enough because the first check comes right after the start, not after a
    // full period.
    Frames(3);
    EXPECT_TRUE(log.Contains("Shouldn't happen: Vehicle Destroy on DrivableVehicle"));
    EXPECT_FALSE(alive);
}

// ---------------------------------------------------------------- collisions

class CollisionTest : public UpkeepTest {
protected:
    void SetUp() override {
        UpkeepTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject* soundTemplate = scene.CreateTemplate("PointSound");
        soundTemplate->AddComponent<AudioSource>();
        GameObject* holder = GameObject::Create("PointSoundManager");
        // Kept inactive while the template and the clips are filled in, then switched on below, so
        // the manager wakes with its list complete.
        holder->SetActive(false);
        auto* sounds = holder->AddComponent<PointSoundManager>();
        sounds->pointSound = soundTemplate;
        // Each clip is named after its sound type, so Playing() can report which type was chosen.
        // At 0.1 s the clips are short enough to end between hits.
        for (TypeOfSound type : {TypeOfSound::CarHit, TypeOfSound::CarHitHuman, TypeOfSound::CarHitCar,
                                 TypeOfSound::StrongCarHit})
            sounds->AudioClips.push_back(
                {Name(type), nullptr, AudioClip::FromLength(Name(type), 0.1f), 1.0f, type});
        holder->SetActive(true);
        // Ten units away from the car at the origin, so the two never touch by themselves and the
        // only hits are those the tests raise.
        other = pool->GetFromPool(carTemplate, Vector3(10, 0.5f, 0), Quaternion::identity)->GetComponent<DrivableCar>();
        Frames(3);
        status = car->GetVehicleStatus();
        otherStatus = other->GetVehicleStatus();
    }

    static std::string Name(TypeOfSound type) {
        switch (type) {
            case TypeOfSound::CarHit: return "CarHit";
            case TypeOfSound::CarHitHuman: return "CarHitHuman";
            case TypeOfSound::CarHitCar: return "CarHitCar";
            case TypeOfSound::StrongCarHit: return "StrongCarHit";
            default: return "none";
        }
    }

    // The sounds playing now, by clip name; they end before the next hit.
    static std::vector<std::string> Playing() {
        // Point sounds are found by the name the engine gives to copies of the template. Copies
        // that are no longer playing are skipped, so silence gives an empty list.
        std::vector<std::string> out;
        for (GameObject* go : GameObject::AllObjects(false))
            if (go->name == "PointSound(Clone)")
                if (auto* s = go->GetComponent<AudioSource>(); s && s->isPlaying()) out.push_back(s->clip()->name);
        return out;
    }

    // A hit of `speed` along the contact normal, at a point 1 m in front of the car.
    void Hit(Collider* with, float speed, bool withContact = true) {
        // The relative velocity (0, 0, -speed) and the normal (0, 0, -1) have a dot product of
        // exactly speed, so the number in a case is the impact speed. The collision is handed
        // straight to the car, and no bodies have to meet.
        Collision c = PhysicsTesting::MakeCollision(with, Vector3(0, 0, -speed), Vector3::zero, Vector3(0, 0.5f, 2.0f),
                                                    Vector3(0, 0, -1));
        if (!withContact) c.contacts.clear();
        PhysicsTesting::RaiseCollisionEnter(*car, c);
    }

    Collider* Box(const char* name, int layer, float mass = 0.0f) {
        // The boxes hang at height 50, out of the car's way, and serve only as the other party of
        // a made-up collision. With a mass of 0 the box gets no rigid body at all, which is a case
        // of its own for loose and fixed props.
        GameObject* box = ColliderBox(name, layer, {0, 50, 30}, {1, 1, 1});
        if (mass > 0.0f) {
            auto* rb = box->AddComponent<Rigidbody>();
            rb->set_mass(mass);
            // Kinematic, so the box does not fall while its mass can still be read.
            rb->set_isKinematic(true);
        }
        return box->GetComponent<Collider>();
    }

    DrivableCar* other = nullptr;
    VehicleStatus* status = nullptr;
    VehicleStatus* otherStatus = nullptr;
};

TEST_F(CollisionTest, TheImpactSpeedChoosesTheSoundAndWhoTakesTheDamage) {
    Collider* person = Box("Person", layers::Character);
    Collider* lamp = Box("LampPost", layers::SimpleStaticObject);
    Collider* wall = Box("Wall", layers::ComplexStaticObject);
    Collider* road = Box("Road", layers::Terrain);
    Collider* thing = Box("Thing", layers::Default);
    Collider* bolted = Box("BoltedProp", layers::SmallDynamic);
    Collider* crate = Box("Crate", layers::SmallDynamic, 20.0f);
    Collider* otherBody = otherStatus->GetMainCollider();
    struct Case {
        const char* what;
        Collider* with;
        float speed;
        const char* sound;   // "" for none
        float ownDamage;
        float otherDamage;
    };
    // Damage is ten times the speed: 12 costs 120 and 29.9 costs 299. In a hit on another car the
    // other one pays, from speed 7 on, and this car loses nothing. People and small props cost the
    // car nothing. The strong sound starts at exactly 30. The road does damage without a sound,
    // and a hit without contact points has no effect.
    const std::vector<Case> cases = {
        {"a person brushed", person, 6.9f, "", 0, 0},
        {"a person run over", person, 7.5f, "CarHitHuman", 0, 0},
        {"a lamp post touched", lamp, 1.0f, "CarHit", 0, 0},
        {"a lamp post hit", lamp, 12.0f, "CarHit", 120, 0},
        {"a wall just below a strong hit", wall, 29.9f, "CarHit", 299, 0},
        {"a wall hit hard", wall, 30.0f, "StrongCarHit", 300, 0},
        {"the road, landing hard", road, 20.0f, "", 200, 0},
        {"something on the default layer touched", thing, 1.0f, "CarHitCar", 0, 0},
        {"another car touched", otherBody, 6.0f, "", 0, 0},
        {"another car at the damage speed", otherBody, 7.0f, "", 0, 70},
        {"another car rammed", otherBody, 15.0f, "CarHitCar", 0, 150},
        {"another car rammed hard", otherBody, 31.0f, "StrongCarHit", 0, 310},
        {"a bolted prop brushed", bolted, 2.0f, "", 0, 0},
        {"a bolted prop hit", bolted, 3.0f, "CarHit", 0, 0},
        {"a heavy crate hit", crate, 5.0f, "", 0, 0},
        {"a wall without contact points", wall, 20.0f, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cars are refilled to 1000 for every row, so the loss measured below belongs to this
        // hit alone and damage cannot add up to a wreck.
        status->Health.Setup(1000.0f, 1000.0f);
        otherStatus->Health.Setup(1000.0f, 1000.0f);
        // The contact points are dropped according to the row's label, so rewording "without
        // contact" in the table would change what is tested.
        Hit(c.with, c.speed, std::string(c.what).find("without contact") == std::string::npos);
        const std::vector<std::string> playing = Playing();
        if (*c.sound) {
            // Exactly one sound must play. The assertion also guards the index on the next line.
            ASSERT_EQ(playing.size(), 1u);
            EXPECT_EQ(playing[0], c.sound);
        } else {
            EXPECT_TRUE(playing.empty());
        }
        EXPECT_NEAR(1000.0f - status->Health.Current, c.ownDamage, 0.01f);
        EXPECT_NEAR(1000.0f - otherStatus->Health.Current, c.otherDamage, 0.01f);
        // Ten steps of 0.02 s make 0.2 s, twice the length of a clip.
        Frames(10);   // the sounds end
    }
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(CollisionTest, TheDriverIsTheAttackerAndAnotherCarIsHitAwayFromThisOne) {
    GameObject* seat = GameObject::Create("Seat", car->transform());
    auto* driver = seat->AddComponent<DriverStatus>();
    driver->Faction = Faction::Player;
    // The collision reads the attacker from CurrentDriver, so the status is placed there by hand,
    // without a real driver getting in.
    car->CurrentDriver = driver;
    Hit(otherStatus->GetMainCollider(), 10.0f);
    EXPECT_EQ(otherStatus->LastHitOwner.get(), driver);
    EXPECT_EQ(otherStatus->LastDamageType, DamageType::Collision);
    // The expected direction runs from this car's position to the contact point, at unit length,
    // so the other car is pushed away from the one that hit it.
    const Vector3 away = (Vector3(0, 0.5f, 2.0f) - car->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Distance(otherStatus->LastHitVector, away), 0.0f, 1e-4f);
    // Without self-damage a wall sounds but costs nothing.
    car->DamagingFromCollision = false;
    const float before = status->Health.Current;
    Hit(Box("Wall", layers::ComplexStaticObject), 20.0f);
    EXPECT_EQ(status->Health.Current, before);
    // No frame has passed since the first hit, so its sound is still playing beside that of the
    // wall.
    EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(CollisionTest, ALightLooseObjectRattlesAtMostTwiceASecond) {
    // A mass of 1 counts as light, while the crate of 20 in the table above makes no sound at all.
    Collider* can = Box("Can", layers::SmallDynamic, 1.0f);
    Frames(60);   // the timer has run out
    Hit(can, 3.0f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"CarHitHuman"});
    // The second hit comes 0.3 s after the first and is silent. The third comes 0.6 s after the
    // first but only 0.3 s after the silent one, and it sounds, so a refused hit does not start
    // the wait again.
    Frames(Steps(0.3f));
    Hit(can, 3.0f);
    EXPECT_TRUE(Playing().empty()) << "0.3 s later";
    Frames(Steps(0.3f));
    Hit(can, 3.0f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"CarHitHuman"}) << "0.6 s after the first";
}

TEST_F(CollisionTest, ARerouterHandsItsCollisionsToItsVehicle) {
    GameObject* trailer = GameObject::Create("Trailer");
    trailer->AddComponent<BoxCollider>();
    auto* rerouting = trailer->AddComponent<OnCollisionEnterRerouting>();
    // The trailer is a separate object, not a child of the car, so this field is the only link by
    // which the hit can reach the vehicle.
    rerouting->Reciever = car;
    status->Health.Setup(1000.0f, 1000.0f);
    Collision c = PhysicsTesting::MakeCollision(Box("Wall", layers::ComplexStaticObject), Vector3(0, 0, -10), Vector3::zero,
                                                Vector3(0, 0.5f, 2.0f), Vector3(0, 0, -1));
    // The collision is raised on the rerouter and the loss is read on the car: speed 10 costs 100,
    // which leaves 900 of 1000.
    PhysicsTesting::RaiseCollisionEnter(*rerouting, c);
    EXPECT_NEAR(status->Health.Current, 900.0f, 0.01f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"CarHit"});
}

// ---------------------------------------------------------------- doors

TEST_F(UpkeepTest, ADoorOpensWithTheInteriorAndLocksEntryForHalfItsAnimation) {
    // The template itself is changed, before any door opens, because the interior that appears
    // later is a copy of it and brings the animator and the time along.
    auto* interiorTemplate = dynamic_cast<CarSpecific*>(car->VehicleSpecificPrefab.get());
    ASSERT_NE(interiorTemplate, nullptr);
    interiorTemplate->CarAnimator = interiorTemplate->gameObject()->AddComponent<Animator>();
    // The controller has the three parameters but a single state and no transitions. Nothing uses
    // up a trigger, so the test can still read it with GetBool after the door has opened.
    interiorTemplate->CarAnimator->set_runtimeAnimatorController(AnimatorControllerBuilder("Doors")
                                                                     .Bool("EnterInCar")
                                                                     .Trigger("LeftOpen")
                                                                     .Trigger("RightOpen")
                                                                     .State("Shut")
                                                                     .Build());
    // T is 2 s here, so entry unlocks at 1 s and the interior leaves at 2 s. The waits below add
    // up to 0.9, 1.1 and 2.1 s, one on each side of the first limit and one past the second.
    interiorTemplate->GetOutAnimationTime = 2.0f;
    Frames(3);
    car->OpenVehicleDoor(VehicleDoor::RightDoor, true);
    ASSERT_TRUE(car->vehicleSpecific);
    auto* interior = dynamic_cast<CarSpecific*>(car->vehicleSpecific.get());
    ASSERT_NE(interior, nullptr);
    EXPECT_EQ(interior->transform()->parent(), car->transform());
    EXPECT_TRUE(interior->CarAnimator->GetBool("EnterInCar"));
    EXPECT_TRUE(interior->CarAnimator->GetBool("RightOpen"));
    EXPECT_FALSE(interior->CarAnimator->GetBool("LeftOpen"));
    EXPECT_FALSE(car->SimpleModel->activeSelf());
    EXPECT_TRUE(car->whileDoorOpenLock);
    EXPECT_FALSE(car->IsAbleToEnter());

    // A second door while the first is open does nothing.
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
    // The same interior is still in place, so the second call neither replaced it nor took another
    // from the pool.
    EXPECT_EQ(car->vehicleSpecific.get(), interior);

    Frames(Steps(0.9f));
    EXPECT_TRUE(car->whileDoorOpenLock) << "locked before T/2";
    Frames(Steps(0.2f));
    EXPECT_FALSE(car->whileDoorOpenLock) << "open for entry after T/2";
    EXPECT_TRUE(car->IsAbleToEnter());
    EXPECT_TRUE(car->vehicleSpecific) << "the interior stays until T";
    Frames(Steps(1.0f));
    EXPECT_FALSE(car->vehicleSpecific) << "and goes back to the pool at T";
    // The old pointer may still be read because the interior was returned to the pool, which
    // switches it off but does not destroy it.
    EXPECT_FALSE(interior->gameObject()->activeSelf());
    EXPECT_TRUE(car->SimpleModel->activeSelf());

    // A driven car opens no door.
    TakeWheel(car);
    // TakeWheel has given the car its controller, and that alone must keep the door shut: neither
    // an interior nor an entry lock may appear.
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    EXPECT_FALSE(car->vehicleSpecific);
    EXPECT_FALSE(car->whileDoorOpenLock);
}

// ---------------------------------------------------------------- water

TEST_F(UpkeepTest, BelowTheSeaWithTheHeroAtTheWheelTheDrownedEventIsRaisedOncePerSinking) {
    auto* events = GameObject::Create("GameEventManager")->AddComponent<GameEventManager>();
    int drowned = 0;
    // The handler counts the events and also checks that each one names the car that sank.
    events->VehicleDrawing.Subscribe([&](DrivableVehicle* vehicle) {
        EXPECT_EQ(vehicle, car);
        ++drowned;
    });
    GameObject* seat = GameObject::Create("Seat", car->transform());
    auto* driver = seat->AddComponent<DriverStatus>();
    car->CurrentDriver = driver;
    Frames(5);
    // No traffic manager: no sea, and no failure on every step.
    EXPECT_EQ(log.Count(LogType::Exception), 0);

    auto* traffic = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    GameObject* sea = GameObject::Create("SeaLevel");
    // The car sits near y = 0.5, so a level of 5 puts it well under, and the -5 used later puts it
    // clear of the water.
    sea->transform()->set_position({0, 5, 0});   // over the car
    traffic->SeaLevel = sea->transform();
    // Same car, same sea, only the faction differs, so the silence here is down to the driver not
    // being the hero.
    driver->Faction = Faction::NoneFaction;
    Frames(5);
    EXPECT_EQ(drowned, 0) << "not for a driver who is not the hero";

    driver->Faction = Faction::Player;
    // The car stays under for all 30 frames. The event belongs to the moment of going under, not
    // to the state of being there.
    Frames(30);
    EXPECT_EQ(drowned, 1) << "once, however long it stays under";
    sea->transform()->set_position({0, -5, 0});
    // The car must be seen above the sea for a while, or the rise that follows would count as the
    // same sinking.
    Frames(2);
    sea->transform()->set_position({0, 5, 0});
    Frames(2);
    EXPECT_EQ(drowned, 2) << "a new sinking";
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(UpkeepTest, AnAiDriverDeepInWaterIsDroppedAsARagdollThatCannotGetUp) {
    // The fixture's own car is not needed here, and the motorcycle with its rider takes its place.
    pool->ReturnToPool(car->gameObject());
    fixtures::MotorcycleRider made = fixtures::MotorcycleRider::Build(Vector3(10, 0.5f, 0));
    Frames(3);
    EXPECT_TRUE(made.rider->HaveDriver()) << "dry, he stays";

    // The flag is set by hand instead of raising water over the bike, so the test covers only the
    // rider's reaction to it, within a single frame.
    made.bike->DeepInWater = true;
    Frame();
    EXPECT_FALSE(made.rider->HaveDriver());
    // The bike must forget its rider on both fields, or it would go on pointing at somebody who is
    // no longer on it.
    EXPECT_FALSE(made.bike->DummyDriver);
    EXPECT_FALSE(made.bike->CurrentDriver);
    int ragdolls = 0;
    // The bool adds 1 for each ragdoll that is active, so pooled ones lying switched off do not
    // count.
    for (RagdollStatus* ragdoll : FindObjectsOfType<RagdollStatus>()) ragdolls += ragdoll->gameObject()->activeInHierarchy();
    EXPECT_EQ(ragdolls, 1);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(UpkeepTest, WithoutAWaterSensorAVehicleIsTakenAsNotInWater) {
    Frames(3);
    ASSERT_TRUE(car->WaterSensor);
    Object::Destroy(car->WaterSensor->gameObject());
    // The object is destroyed and the field cleared as well, so the vehicle finds no sensor at
    // all.
    car->WaterSensor = nullptr;
    // A stale depth far above the car would make it count as sunk if the check still used the last
    // known value.
    car->waterDepth = 100.0f;   // the last surface it knew, far over it
    Frames(60);
    EXPECT_FALSE(car->DeepInWater);
    EXPECT_TRUE(car->IsAbleToEnter());
    int reported = 0;
    // The comparison adds 0 or 1 for each logged warning, so the sum is the number of exact
    // matches. Sixty frames cover several checks, and still only one line may appear.
    for (const std::string& warning : log.Texts(LogType::Warning))
        reported += warning == "Car(Clone): a vehicle without a water sensor is taken as not in water";
    EXPECT_EQ(reported, 1) << "once, not on every check";
}

} // namespace
