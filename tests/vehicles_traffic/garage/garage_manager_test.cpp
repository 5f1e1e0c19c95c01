// The garage: the hero's main vehicle kept at its parking place by the main respawner, a new
// one chosen (stored under "MainVehicle" and parked once the garage is clear, every other
// parked vehicle cleared away, tried again every second while someone is in the way), the
// stored choice put in place at start, and a damaged or unknown stored choice.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "progression/items/game_item_vehicle.h"
#include "progression/items/items_manager.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/garage/garage_manager.h"
#include "vehicles_traffic/garage/garage_sensor.h"

using namespace platform;
using namespace game;

namespace {

const Vector3 kSpot(40, 0.65f, 10);

class GarageTest : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The fixture's own car is not the garage's.
        pool->ReturnToPool(car->gameObject());
        car = nullptr;
        vanTemplate = content::BuildCarTemplates(SceneManager::GetActiveScene());
        vanTemplate->name = "Van";
        GameObject* items = GameObject::Create("Items");
        items->AddComponent<ItemsManager>();
        carItem = VehicleItem(items, "CarItem", 301, carTemplate);
        vanItem = VehicleItem(items, "VanItem", 302, vanTemplate);
    }

    static GameItemVehicle* VehicleItem(GameObject* root, const char* name, int id, GameObject* vehicle) {
        auto* item = GameObject::Create(name, root->transform())->AddComponent<GameItemVehicle>();
        item->ID = id;
        item->VehiclePrefab = vehicle;
        return item;
    }

    // As the city's garage: the respawner at the spot with the car, the sensor box over it.
    void BuildGarage() {
        GameObject* spot = GameObject::Create("GarageRespawner");
        spot->SetActive(false);
        spot->transform()->set_position(kSpot);
        spot->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
        respawner = spot->AddComponent<ControlableObjectRespawner>();
        respawner->ObjectPrefab = carTemplate;
        respawner->RespawnTime = 10.0f;
        spot->SetActive(true);
        GameObject* volume = ColliderBox("GarageSensor", content::layers::CollisionSensor, kSpot + Vector3(0, 0.75f, 0),
                                         {7, 2, 4}, true);
        sensor = volume->AddComponent<GarageSensor>();
        sensor->GarageRespawner = respawner;
        manager = GameObject::Create("GarageManager")->AddComponent<GarageManager>();
        manager->MainRespawner = respawner;
        manager->GarageSensor = sensor;
        Frames(5);
    }

    GameObject* Parked() const { return respawner->GetControlledObject(); }
    static std::string TemplateOf(const GameObject* object) { return object ? object->name : "nothing"; }
    static int Stored() { return BaseProfile::ResolveValue<int>(GarageManager::VehicleKey, -1); }

    GameObject* vanTemplate = nullptr;
    GameItemVehicle* carItem = nullptr;
    GameItemVehicle* vanItem = nullptr;
    ControlableObjectRespawner* respawner = nullptr;
    GarageSensor* sensor = nullptr;
    GarageManager* manager = nullptr;
};

TEST_F(GarageTest, ANewMainVehicleIsStoredAndParkedInTheClearedGarage) {
    BuildGarage();
    GameObject* first = Parked();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Car(Clone)");
    EXPECT_NEAR(Vector3::Distance(first->transform()->position(), kSpot), 0.0f, 0.1f);
    EXPECT_EQ(GarageManager::Instance(), manager);
    // A stranger's car parked beside it is in the garage too.
    GameObject* stranger = pool->GetFromPool(carTemplate, kSpot + Vector3(0, 0, 1.2f), Quaternion::Euler(0, 90, 0));
    Frames(3);
    EXPECT_EQ(sensor->enteredVehicles.size(), 2u);

    // The vehicle that is already the main one: nothing stored, nothing parked anew.
    manager->SetVehicle(carItem);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Parked(), first);

    manager->SetVehicle(vanItem);
    EXPECT_EQ(Stored(), 302);
    ASSERT_NE(Parked(), nullptr);
    EXPECT_EQ(Parked()->name, "Van(Clone)");
    EXPECT_NEAR(Vector3::Distance(Parked()->transform()->position(), kSpot), 0.0f, 0.1f);
    EXPECT_FALSE(first->activeSelf()) << "the old car went back to the pool";
    EXPECT_FALSE(stranger->activeSelf()) << "the stranger's car was cleared away";
    EXPECT_FALSE(sensor->spawnRequest);
    EXPECT_FALSE(sensor->newVehicle);
}

TEST_F(GarageTest, WhileTheGarageIsInUseTheNewVehicleWaitsAndComesWithinASecondOfItClearing) {
    // A person's last report of staying inside may come just after a retry, so the retry after
    // the next may be the first to find the garage clear.
    struct Case {
        const char* what;
        bool heroInCar;
        bool personInside;
        float clearedWithin;
    };
    for (const Case c : {Case{"the hero sits in the garage's car", true, false, 1.1f},
                         Case{"a person stands in the garage", false, true, 2.1f}}) {
        SCOPED_TRACE(c.what);
        BuildGarage();
        GameObject* first = Parked();
        ASSERT_NE(first, nullptr);
        GameObject* person = nullptr;
        if (c.heroInCar) {
            interactions->LastDrivableVehicle = first->GetComponent<DrivableVehicle>();
            interactions->inVehicle = true;
        }
        if (c.personInside) {
            person = ColliderBox("Person", content::layers::Character, kSpot + Vector3(2.5f, 0.5f, 1.2f), {0.6f, 1.8f, 0.6f});
            person->AddComponent<Rigidbody>()->set_isKinematic(true);
            Frames(3);
        }

        manager->SetVehicle(vanItem);
        EXPECT_EQ(Stored(), 302) << "stored at once";
        EXPECT_EQ(Parked(), first) << "but not parked yet";
        EXPECT_TRUE(sensor->spawnRequest);
        EXPECT_EQ(respawner->ObjectPrefab.get(), vanTemplate);
        Frames(Steps(3.0f));
        EXPECT_EQ(Parked(), first) << "still in use after 3 s";

        if (c.heroInCar) interactions->inVehicle = false;
        if (person) person->transform()->set_position({200, 0.5f, 200});
        Frames(Steps(c.clearedWithin));
        EXPECT_EQ(TemplateOf(Parked()), "Van(Clone)");
        EXPECT_FALSE(first->activeSelf());
        EXPECT_FALSE(sensor->spawnRequest);

        // Clean up for the next case.
        interactions->LastDrivableVehicle = nullptr;
        if (GameObject* van = Parked()) pool->ReturnToPool(van);
        for (GameObject* go : {respawner->gameObject(), sensor->gameObject(), manager->gameObject(), person})
            if (go) {
                Object::Destroy(go);
            }
        BaseProfile::StoreValue(0, GarageManager::VehicleKey);
        Frames(2);
    }
}

TEST_F(GarageTest, ASwitchedOffSensorDropsItsRequestAndTriesAgainWhenSwitchedOn) {
    BuildGarage();
    GameObject* first = Parked();
    interactions->LastDrivableVehicle = first->GetComponent<DrivableVehicle>();
    interactions->inVehicle = true;
    manager->SetVehicle(vanItem);
    ASSERT_TRUE(sensor->spawnRequest);
    sensor->gameObject()->SetActive(false);
    EXPECT_FALSE(sensor->spawnRequest);
    interactions->inVehicle = false;
    Frames(Steps(2.0f));
    EXPECT_EQ(Parked(), first) << "no retries while switched off";
    sensor->gameObject()->SetActive(true);
    EXPECT_EQ(TemplateOf(Parked()), "Van(Clone)") << "the waiting vehicle comes as the sensor is switched on";
}

TEST_F(GarageTest, ASweptMainVehicleIsParkedAgainAtOnceAWreckedOneAfterTheRespawnTime) {
    BuildGarage();
    // Swept back to the pool without a scratch (around the hero's death): parked again a
    // moment later, while the garage's sector stays active.
    GameObject* swept = Parked();
    ASSERT_NE(swept, nullptr);
    swept->transform()->set_position({100, 0.5f, 100});
    ASSERT_TRUE(pool->ReturnToPool(swept));
    EXPECT_EQ(Parked(), nullptr);
    Frames(2);
    GameObject* first = Parked();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(Vector3::Distance(first->transform()->position(), kSpot), 0.0f, 0.1f);

    // Wrecked: the garage stays empty until the respawn time is over and its sector comes back.
    auto* status = first->GetComponentInChildren<VehicleStatus>();
    status->Die();
    if (first->activeSelf()) {
        ASSERT_TRUE(pool->ReturnToPool(first));   // as its wreck does
    }
    EXPECT_EQ(Parked(), nullptr);
    Frames(Steps(5.0f));
    respawner->gameObject()->SetActive(false);
    respawner->gameObject()->SetActive(true);
    EXPECT_EQ(Parked(), nullptr) << "5 s after the wreck the garage is still empty";
    Frames(Steps(5.5f));
    EXPECT_EQ(Parked(), nullptr) << "nor without its sector coming back";
    respawner->gameObject()->SetActive(false);
    respawner->gameObject()->SetActive(true);
    ASSERT_NE(Parked(), nullptr);
    EXPECT_EQ(Parked()->name, "Car(Clone)");
    EXPECT_FALSE(Parked()->GetComponentInChildren<VehicleStatus>()->IsDead());
}

// The stored choice at start: a catalogue vehicle replaces the garage's own; an unknown
// item or a damaged value is reported and the garage keeps its own.
struct StoredCase {
    const char* what;
    int id;             // stored under "MainVehicle" when not 0
    const char* text;   // else this text is, when given
    const char* parked;
    const char* warning;
};

class GarageStartTest : public GarageTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(GarageStartTest, TheStoredMainVehicleIsParkedAtStart) {
    const StoredCase& c = GetParam();
    if (c.id != 0) BaseProfile::StoreValue(c.id, GarageManager::VehicleKey);
    else if (c.text) PlayerPrefs::SetString(std::string(BaseProfile::SerializationPrefix) + GarageManager::VehicleKey, c.text);
    log.Clear();
    BuildGarage();
    EXPECT_EQ(TemplateOf(Parked()), c.parked);
    if (c.warning) {
        EXPECT_TRUE(log.ContainsSubstring(c.warning)) << c.warning;
    } else {
        EXPECT_FALSE(log.ContainsSubstring("MainVehicle"));
        EXPECT_FALSE(log.ContainsSubstring("main vehicle"));
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    // Only one vehicle is out: a replaced car went back to the pool.
    int out = 0;
    for (DrivableVehicle* vehicle : FindObjectsOfType<DrivableVehicle>()) out += vehicle->gameObject()->activeInHierarchy();
    EXPECT_EQ(out, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarageStartTest,
    ::testing::Values(StoredCase{"nothing stored", 0, nullptr, "Car(Clone)", nullptr},
                      StoredCase{"the van", 302, nullptr, "Van(Clone)", nullptr},
                      StoredCase{"an unknown item", 77, nullptr, "Car(Clone)", "the stored main vehicle 77"},
                      StoredCase{"a damaged value", 0, "{\"$type\":", "Car(Clone)", "MainVehicle"},
                      StoredCase{"a value of the wrong kind", 0, "\"Van\"", "Car(Clone)", "MainVehicle"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

} // namespace
