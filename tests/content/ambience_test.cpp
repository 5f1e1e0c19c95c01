// The game scene's sound: ambient zones in the parks, by the sea and on the avenues that
// start when the hero walks in and fade out when he leaves, and the parked car's radio.
#include <gtest/gtest.h>

#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/sound/ambient_sound_point.h"
#include "core/sound/background_music.h"
#include "core/sound/radio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/garage/garage_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

using namespace platform;
using namespace game;

namespace {

class Ambience : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        fixtures::TodaysBonusTaken();
        SceneManager::LoadScene("Game");
        Frames(40);   // the zones set themselves up half a second after they start
    }
    static AmbientSoundPoint* ZoneAt(const char* name) {
        GameObject* zone = GameObject::Find(std::string("City/AmbientZones/") + name);
        return zone ? zone->GetComponent<AmbientSoundPoint>() : nullptr;
    }
    static Transform* Hero() {
        PlayerManager* players = PlayerManager::Instance();
        return players && players->Player ? players->Player->transform() : nullptr;
    }
};

TEST_F(Ambience, EveryZoneHasItsClipsAndOneTriggerBox) {
    for (const char* name : {"Park", "SouthPark", "Harbour", "Traffic", "AvenueEast", "AvenueWest"}) {
        SCOPED_TRACE(name);
        AmbientSoundPoint* zone = ZoneAt(name);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->gameObject()->layer, 14);
        EXPECT_EQ(zone->GetComponents<BoxCollider>().size(), 1u) << "the city's box is the zone's";
        ASSERT_FALSE(zone->AmbientPoints.empty());
        for (const auto& point : zone->AmbientPoints) {
            ASSERT_TRUE(point.AmbientSound) << point.Name;
            EXPECT_TRUE(point.AudioSource) << point.Name << ": a pooled source";
        }
    }
    EXPECT_FALSE(log.ContainsSubstring("Ambience:")) << "every clip and zone found";
}

// The zones' layer meets the characters' layer and no other: a body of any other layer
// (ragdoll parts, vehicles, sensors, props) passing through a zone leaves it silent.
TEST_F(Ambience, OnlyCharactersReachAZone) {
    AmbientSoundPoint* park = ZoneAt("Park");
    ASSERT_NE(park, nullptr);
    // The hero waits on the avenue south of the park, near enough for its trigger to be on.
    Transform* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const Vector3 middle = content::city::Parks[0].center + Vector3(0, 1.0f, 0);
    hero->set_position(Vector3(middle.x, content::city::SidewalkHeight, 196.0f));
    Frames(60);
    ASSERT_FALSE(park->IsPlaing);
    ASSERT_TRUE(park->GetComponent<BoxCollider>()->enabled());
    struct Case {
        const char* layer;
        bool heard;
    } cases[] = {
        {"Default", false}, {"Ignore Raycast", false}, {"Water", false},         {"Terrain", false},
        {"SmallDynamic", false}, {"BigDynamic", false}, {"CollisionSensor", false}, {"AmbiantSound", false},
        {"Character", true},
    };
    for (const Case& k : cases) {
        const int layer = LayerMask::NameToLayer(k.layer);
        ASSERT_GE(layer, 0) << k.layer;
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("AmbiantSound"), layer), !k.heard) << k.layer;
        GameObject* visitor = GameObject::Create("Visitor");
        visitor->layer = layer;
        visitor->transform()->set_position(middle + Vector3(0, 0, 60));   // outside the box
        visitor->AddComponent<SphereCollider>()->set_radius(0.5f);
        auto* body = visitor->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        Frames(2);
        body->MovePosition(middle);
        Frames(5);
        EXPECT_EQ(park->IsPlaing, k.heard) << k.layer;
        Object::DestroyImmediate(visitor);
        Frames(2);
    }
}

// Counts the trigger messages its object gets.
class TriggerCounter : public Behaviour {
    COMPONENT(TriggerCounter)
public:
    int messages = 0;
    void OnTriggerEnter(Collider&) override { ++messages; }
    void OnTriggerStay(Collider&) override { ++messages; }
};

// Far from the hero a zone switches its trigger off, and then hears nothing of the people
// standing in it.
TEST_F(Ambience, AZoneWithItsTriggerOffHearsNothing) {
    AmbientSoundPoint* traffic = ZoneAt("Traffic");
    ASSERT_NE(traffic, nullptr);
    auto* counter = traffic->gameObject()->AddComponent<TriggerCounter>();
    GameObject* person = GameObject::Create("Person");
    person->layer = LayerMask::NameToLayer("Character");
    person->transform()->set_position(Vector3(-20, 1, -20));
    person->AddComponent<CapsuleCollider>();
    person->AddComponent<Rigidbody>()->useGravity = false;
    Frames(10);
    ASSERT_GT(counter->messages, 0) << "the zone hears the person while the hero is near";
    Transform* hero = Hero();
    ASSERT_NE(hero, nullptr);
    hero->set_position(Vector3(350, content::city::SidewalkHeight, 395));
    Frames(60);
    ASSERT_FALSE(traffic->GetComponent<BoxCollider>()->enabled());
    const int before = counter->messages;
    Frames(200);
    EXPECT_EQ(counter->messages, before) << "messages while the trigger is off";
}

TEST_F(Ambience, AParkPlaysWhileTheHeroIsInItAndFadesWhenHeLeaves) {
    Transform* hero = Hero();
    ASSERT_NE(hero, nullptr);
    AmbientSoundPoint* park = ZoneAt("Park");
    ASSERT_NE(park, nullptr);
    EXPECT_FALSE(park->IsPlaing) << "the hero starts far from the park";

    // Into the park's middle: the zone starts and fades its sounds up.
    hero->set_position(content::city::Parks[0].center + Vector3(0, content::city::SidewalkHeight, 0));
    Frames(100);
    ASSERT_TRUE(park->IsPlaing);
    AudioSource* source = park->AmbientPoints[0].AudioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->path(), "Sounds/Ambient/Park");
    const float inside = source->volume();
    EXPECT_GT(inside, 0.0f);
    EXPECT_FALSE(ZoneAt("Harbour")->IsPlaing);

    // Out again, to the sea front: the park fades down and stops, the harbour starts.
    hero->set_position(Vector3(100.0f, 0.0f, content::city::ShoreZ + 5.0f));
    Frames(50);
    EXPECT_FALSE(park->IsPlaing);
    EXPECT_LT(source->volume(), inside) << "fading out";
    Frames(800);   // the fade halves the volume about every 1.4 s
    EXPECT_FALSE(source->isPlaying()) << "stopped once faded";
    EXPECT_TRUE(ZoneAt("Harbour")->IsPlaing);
}

TEST_F(Ambience, TheParkedCarsRadioPlaysItsStationsThroughTheMusicSource) {
    auto* radio = RadioManager::Instance();
    ASSERT_NE(radio, nullptr);
    ASSERT_EQ(radio->Stations.size(), 5u);
    for (auto& station : radio->Stations) {
        SCOPED_TRACE(station.Name);
        EXPECT_NE(RadioManager::getChineseStr(station.Name), "") << "a name the radio shows";
        ASSERT_FALSE(station.AudioClipNames.empty());
        for (int k = 0; k < static_cast<int>(station.AudioClipNames.size()); ++k)
            EXPECT_TRUE(station.GetAudioClip(k)) << station.AudioClipNames[k];
    }

    auto* garage = FindObjectOfType<GarageManager>();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->MainRespawner);
    GameObject* parked = garage->MainRespawner->GetControlledObject();
    DrivableVehicle* car = parked ? parked->GetComponent<DrivableVehicle>() : nullptr;
    ASSERT_NE(car, nullptr);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    interactions->LastDrivableVehicle = car;
    interactions->InteractionWithVehicle();
    Frames(5);
    EXPECT_TRUE(radio->IsOn()) << "getting in switches the radio on";
    AudioSource* music = BackgroundMusic::instance()->GetAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(music->clip());
    EXPECT_EQ(music->clip()->path().rfind(RadioManager::RadioFolder, 0), 0u) << music->clip()->path();
    EXPECT_TRUE(log.ContainsSubstring(RadioManager::getChineseStr(radio->Stations[radio->CurrentStationIndex()].Name)));

    radio->NextStation();
    EXPECT_TRUE(music->isPlaying());
    radio->DisableRadio();
    EXPECT_FALSE(music->isPlaying());
}

} // namespace
