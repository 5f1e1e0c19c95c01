// Getting into the demo city's yard vehicles as `city` plays it, in each state a vehicle can be
// found in: on its roof or side, sinking by the east pier, and on fire. The get-in button on
// the HUD shows exactly for the vehicles the hero may take; what happens then depends on the
// kind: a bike is stood up before he gets on, a car or a tank is taken as it lies, a car or a
// motorcycle in deep water is refused, a bicycle or a tank in deep water takes him in and puts
// him out again, and a burning vehicle takes him in and burns on, offering its repair.
#include <gtest/gtest.h>

#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/ground_vehicle_places.h"
#include "content/city/city_places.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::Vector3;
namespace yard = content::yard;

enum class State { UpsideDown, Sinking, Burning };

struct Row {
    const char* name;
    VehicleType kind;
    State state;
    bool button;        // the get-in button shows for it
    bool seated;        // the hero ends up in it
    bool thrownOut;     // ... and is put out again by the vehicle
};

std::string Name(const testing::TestParamInfo<Row>& info) { return info.param.name; }

constexpr const char* kAchievementClose = "UI/Canvas/QwestCompletePanel/MissionComplete/Close";

class CityVehicleStates : public fixtures::GameSceneTest, public testing::WithParamInterface<Row> {
protected:
    static Vector3 Spot(VehicleType kind) {
        switch (kind) {
            case VehicleType::Motorbike: return yard::Motorcycle;
            case VehicleType::Bicycle: return yard::Bicycle;
            case VehicleType::Tank: return yard::Tank;
            default: return yard::ParkedCar;
        }
    }
    void Put(const Vector3& at, float heading) {
        hero->transform()->set_position(at);
        hero->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
        if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_velocity(Vector3::zero);
        }
    }
    static void Move(DrivableVehicle* vehicle, const Vector3& at, const Quaternion& rotation) {
        vehicle->transform()->set_position(at);
        vehicle->transform()->set_rotation(rotation);
        if (Rigidbody* body = vehicle->MainRigidbody()) {
            body->set_position(at);
            body->set_rotation(rotation);
            body->set_velocity(Vector3::zero);
            body->set_angularVelocity(Vector3::zero);
        }
    }
    DrivableVehicle* Find(VehicleType kind) const {
        DrivableVehicle* found = nullptr;
        float nearest = 30.0f;
        for (DrivableVehicle* v : FindObjectsOfType<DrivableVehicle>()) {
            if (!v->gameObject()->activeInHierarchy() || v->GetVehicleType() != kind) continue;
            const float d = Vector3::Distance(v->transform()->position(), Spot(kind));
            if (d < nearest) {
                nearest = d;
                found = v;
            }
        }
        return found;
    }
    bool ButtonShown() const {
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        return interactions->GetInVehicleButton && interactions->GetInVehicleButton->activeInHierarchy();
    }

    Player* hero = nullptr;
};

TEST_P(CityVehicleStates, TheButtonAndTheEntryFollowTheVehiclesState) {
    const Row& row = GetParam();
    hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    const Vector3 spot = Spot(row.kind);
    Put(spot + Vector3(0, 0.15f, -6.0f), 0.0f);
    DrivableVehicle* vehicle = nullptr;
    for (int i = 0; i < 400 && !(vehicle = Find(row.kind)); ++i) Frame();
    ASSERT_NE(vehicle, nullptr) << "the yard's vehicle was not placed";
    Frames(50);
    const float heading = vehicle->transform()->eulerAngles().y;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();

    // Beside it, on its right.
    Vector3 stand = spot + Quaternion::Euler(0, heading, 0) * Vector3(1.5f, 0, 0) + Vector3(0, 0.15f, 0);
    switch (row.state) {
        case State::UpsideDown:
            Move(vehicle, vehicle->transform()->position() + Vector3(0, 1.5f, 0), Quaternion::Euler(0, heading, 180.0f));
            Frames(150);
            ASSERT_LT(Vector3::Dot(vehicle->transform()->up(), Vector3::up), -0.5f) << "it lies on its roof";
            break;
        case State::Sinking: {
            // In the sea beside the east pier, held at the surface as it goes down.
            const Vector3 water(content::city::PierEast.x + content::city::PierWidth * 0.5f + 2.0f, -1.2f,
                                content::city::PierEast.z);
            Move(vehicle, water, Quaternion::Euler(0, 0, 0));
            vehicle->MainRigidbody()->set_isKinematic(true);
            stand = Vector3(content::city::PierEast.x + content::city::PierWidth * 0.5f - 1.0f, 0.05f, content::city::PierEast.z);
            break;
        }
        case State::Burning: {
            VehicleStatus* status = vehicle->GetVehicleStatus();
            status->Health.Max = 2000.0f;
            status->OnHit(DamageType::Instant, nullptr, status->Health.Current - 300.0f, status->transform()->position(),
                          Vector3::up, 0.0f);
            Frames(5);
            ASSERT_TRUE(status->IsBurning()) << "at critical health the vehicle catches fire";
            break;
        }
    }
    Put(stand, 0.0f);
    Frames(60);
    EXPECT_EQ(ButtonShown(), row.button);
    if (row.button) Tap("UI/Canvas/VehicleButtons/GetIn");
    else interactions->GetIntoVehicle();   // a press that cannot be made on the HUD changes nothing either
    bool seated = false;
    for (int i = 0; i < 700 && !seated; ++i) {
        Frame();
        seated = interactions->sitInVehicle && interactions->LastDrivableVehicle.get() == vehicle;
    }
    EXPECT_EQ(seated, row.seated);
    if (seated && row.state == State::UpsideDown) {
        const bool righted = row.kind == VehicleType::Motorbike || row.kind == VehicleType::Bicycle;
        EXPECT_EQ(Vector3::Dot(vehicle->transform()->up(), Vector3::up) > 0.5f, righted);
    }
    if (seated) {
        bool out = false;
        for (int i = 0; i < 300 && !out; ++i) {
            // A tank sunk completes the "Submarine" achievement, whose panel holds the game.
            if (GameObject* close = GameObject::Find(kAchievementClose, true); close && close->activeInHierarchy())
                Tap(kAchievementClose);
            Frame();
            out = !interactions->inVehicle;
        }
        EXPECT_EQ(out, row.thrownOut);
        if (row.state == State::Burning) {
            // It burns on under him; as his vehicle at critical health it waits, unhurt, for
            // the answer to the offer of its repair.
            VehicleStatus* status = vehicle->GetVehicleStatus();
            EXPECT_TRUE(status->IsBurning());
            EXPECT_TRUE(status->Immortal);
        }
    }
    if (!row.seated) {
        EXPECT_FALSE(interactions->inVehicle);
    }
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

const Row kRows[] = {
    {"CarOnItsRoof", VehicleType::Car, State::UpsideDown, true, true, false},
    {"MotorcycleOnItsSide", VehicleType::Motorbike, State::UpsideDown, true, true, false},
    {"BicycleOnItsSide", VehicleType::Bicycle, State::UpsideDown, true, true, false},
    {"TankOnItsRoof", VehicleType::Tank, State::UpsideDown, true, true, false},
    {"CarSinking", VehicleType::Car, State::Sinking, false, false, false},
    {"MotorcycleSinking", VehicleType::Motorbike, State::Sinking, false, false, false},
    {"BicycleSinking", VehicleType::Bicycle, State::Sinking, true, true, true},
    {"TankSinking", VehicleType::Tank, State::Sinking, true, true, true},
    {"CarBurning", VehicleType::Car, State::Burning, true, true, false},
    {"MotorcycleBurning", VehicleType::Motorbike, State::Burning, true, true, false},
    {"BicycleBurning", VehicleType::Bicycle, State::Burning, true, true, false},
    {"TankBurning", VehicleType::Tank, State::Burning, true, true, false},
};
INSTANTIATE_TEST_SUITE_P(Yard, CityVehicleStates, testing::ValuesIn(kRows), Name);

// The city's own car on its roof, by the avenue x = -200: its respawner puts it there once its
// district comes into view, and the hero takes it as it lies.
class CityRoofCar : public fixtures::GameSceneTest {};

TEST_F(CityRoofCar, TheCarOnItsRoofIsTakenAsItLies) {
    Player* hero = PlayerManager::Instance()->Player.get();
    const Vector3 at = content::roof::RoofCar + Vector3(0, 0.15f, -3.5f);
    hero->transform()->set_position(at);
    if (Rigidbody* body = hero->GetComponent<Rigidbody>()) body->set_position(at);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    for (int i = 0; i < 300 && !interactions->GetInVehicleButton->activeInHierarchy(); ++i) Frame();
    Frames(100);   // it has come to rest
    DrivableVehicle* car = interactions->LastDrivableVehicle.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject()->name, "RoofCar(Clone)");
    EXPECT_LT(Vector3::Dot(car->transform()->up(), Vector3::up), -0.5f) << "on its roof";
    Tap("UI/Canvas/VehicleButtons/GetIn");
    for (int i = 0; i < 700 && !interactions->sitInVehicle; ++i) Frame();
    EXPECT_TRUE(interactions->sitInVehicle);
    EXPECT_TRUE(log.ContainsSubstring("Hero gets into the Pregunta"));
    Frames(300);   // the get-out button shows 5 s after he got in
    Tap("UI/Canvas/VehicleButtons/GetOut");
    Frames(100);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(log.ContainsSubstring("Hero got out of the Pregunta"));
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
