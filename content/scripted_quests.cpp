#include "content/scripted_quests.h"

#include <string>

#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "content/quest_net.h"
#include "core/layers.h"
#include "core/world/stash_manager.h"
#include "platform/animation/animator_controller_builder.h"
#include "progression/quests/scripted_quests.h"
#include "progression/respawners/object_respawner.h"

namespace content {

using namespace game;

namespace {

// A group of the city that is there exactly while a quest runs (the skull's script does that
// for any object): the people of the boss's and the smugglers' quests are placed only then,
// so the rest of the city is the same whether or not those quests are played.
GameObject* QuestSite(const std::string& name, const std::string& questName) {
    GameObject* site = GameObject::Create(name);
    site->SetActive(false);
    auto* script = GameObject::Create(name + "Switch")->AddComponent<SkullQuest>();
    script->questName = questName;
    script->Skull = site;
    return site;
}

// A respawner of `prefab` under `site`; a guard fights from the start. Like the city's other
// respawn points it is switched with its sector: a person placed while his sector is out of
// view would go straight back to the pool and never come again, so the point places him when
// the hero comes near (and again after he went back to the pool with his sector).
ObjectRespawner* Respawner(const std::string& name, GameObject* site, const Vector3& at, float heading, GameObject* prefab,
                           bool guard) {
    GameObject* point = GameObject::Create(name, site->transform());
    point->transform()->set_position(at);
    point->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
    auto* respawner = point->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = prefab;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 60.0f;
    respawner->SpawnGuardNpc = guard;
    if (GameObject* stash = GameObject::Find("StashManager", true))
        if (auto* manager = stash->GetComponent<StashManager>()) manager->ObjectsToManage.emplace_back(point);
    return respawner;
}

// The door: shut until the hero comes to it, then open while he is in front of it; the
// opening plays the door's sound for a second.
void BuildDoor() {
    using namespace quest_places;
    GameObject* door = city::TriggerBox("DeliveryDoor", nullptr, DeliveryDoor, Vector3::zero, Vector3(3, 3, 6), layers::IgnoreRaycast);
    // The door leaf stands in the wall of the block beside the sidewalk; the trigger is in
    // front of it, on the sidewalk.
    city::StaticBox("Leaf", door->transform(), Vector3(DeliveryX - 1.6f, 1.4f, DeliveryDoor.z), Vector3(0.1f, 2.6f, 1.4f),
                    layers::IgnoreRaycast, false)
        ->GetComponent<BoxCollider>()
        ->set_isTrigger(true);
    auto controller = platform::AnimatorControllerBuilder("DeliveryDoor")
                          .Bool("NeedToOpen")
                          .Bool("NeedToClose")
                          .Layer("Base")
                          .State("Closed")
                          .Clip("DoorClosed", 1.0f, true)
                          .Transition("Opening")
                          .If("NeedToOpen")
                          .Duration(0.1f)
                          .State("Opening")
                          .Clip("DoorOpening", 1.0f)
                          .Event(0.0f, "TurnSoundOn", 1.0f)
                          .Transition("Closed")
                          .If("NeedToClose")
                          .Duration(0.1f)
                          .Build();
    door->AddComponent<Animator>()->set_runtimeAnimatorController(controller);
    door->AddComponent<DoorOpener>()->questName = "Special delivery";
}

void BuildSkull() {
    using namespace quest_places;
    GameObject* skull = city::StaticBox("Skull", nullptr, SkullPoint + Vector3(0, 0.45f, 0), Vector3(0.3f, 0.3f, 0.3f),
                                        layers::IgnoreRaycast, false);
    skull->GetComponent<BoxCollider>()->set_isTrigger(true);
    auto* script = GameObject::Create("SkullQuest")->AddComponent<SkullQuest>();
    script->questName = "Find the skull";
    script->Skull = skull;
}

void BuildBoss(Scene& scene) {
    GameObject* boss = scene.FindTemplate("Boss");
    if (!boss) {
        Debug::LogWarning("The demo city has no \"Boss\" template; \"Kill the boss\" has no boss");
        return;
    }
    GameObject* site = QuestSite("BossSite", "Kill the boss");
    ObjectRespawner* respawner = Respawner("BossRespawner", site, quest_places::Boss, 180.0f, boss, true);
    auto* script = GameObject::Create("BossQuest")->AddComponent<BossQuest>();
    script->questName = "Kill the boss";
    script->BossRespawner = respawner;
}

// The boat at the east side of the east pier: the hero comes to the pier's end, steps over the
// gangway onto the deck, and the boat carries him out east past the buoys to the smugglers'
// jetty, where it waits while a pirate stands. The ride starts on the deck, not on the pier:
// he rides under the ship wherever he stood when it started.
void BuildBoat(Scene& scene) {
    using namespace quest_places;
    const Vector3 deck = Ship + Vector3(0, 0.3f, 0);   // the hull's top, level with the pier
    GameObject* ride = city::TriggerBox("SmugglersBoat", nullptr, deck, Vector3(0, 1, 0), Vector3(6, 2, 3), layers::IgnoreRaycast);
    auto* quest = ride->AddComponent<BoatPirateQuest>();

    GameObject* ship = GameObject::Create("HeroShip");
    ship->transform()->set_position(Ship);
    ship->transform()->set_rotation(Quaternion::Euler(0, 90.0f, 0));
    auto* body = ship->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    city::StaticBox("Hull", ship->transform(), Ship, Vector3(4, 0.6f, 8), layers::BigDynamic, false);
    quest->HeroShip = ship;
    // From the pier's edge over the water to the hull.
    const float pierEdge = city::PierEast.x + city::PierWidth * 0.5f;
    const float hullEdge = Ship.x - 4.0f;
    city::StaticBox("Gangway", nullptr, Vector3((pierEdge + hullEdge) * 0.5f, -0.05f, Boarding.z),
                    Vector3(hullEdge - pierEdge + 1.0f, 0.1f, 2.0f), layers::Terrain, false);

    GameObject* points = city::Group("ShipPoints", nullptr);
    for (int k = 0; k < ShipPointCount; ++k)
        quest->Points.emplace_back(city::Marker("ShipPoint" + std::to_string(k), points->transform(), ShipPoints[k])->transform());

    GameObject* obstacles = city::Group("SmugglersObstacles", nullptr);
    for (int k = 1; k < ShipPointCount - 1; ++k) {
        const Vector3 beside = (ShipPoints[k] + ShipPoints[k + 1]) * 0.5f + Vector3(0, 0.2f, 8);
        city::StaticBox("Buoy" + std::to_string(k), obstacles->transform(), beside, Vector3(1, 1, 1), layers::BigDynamic, false);
    }
    obstacles->SetActive(false);
    quest->Obstacles = obstacles;

    city::StaticBox("SmugglersJetty", nullptr, Jetty, Vector3(10, 1, 8), layers::Terrain, true);
    GameObject* site = QuestSite("SmugglersSite", BoatPirateQuest::QuestName);
    if (GameObject* pirate = scene.FindTemplate("Pirate"))
        for (int k = 0; k < PirateCount; ++k)
            quest->PiratesRespawners.emplace_back(
                Respawner("PirateRespawner" + std::to_string(k + 1), site, Pirates[k], 270.0f, pirate, true));
    else
        Debug::LogWarning("The demo city has no \"Pirate\" template; the smugglers' jetty is empty");
}

} // namespace

void BuildScriptedQuests(Scene& scene) {
    BuildDoor();
    BuildSkull();
    BuildBoss(scene);
    BuildBoat(scene);
}

} // namespace content
