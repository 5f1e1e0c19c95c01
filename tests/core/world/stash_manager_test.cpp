/*
 * Checks how a stash manager files objects under the sectors of a grid and switches them on or off
 * as the camera moves from sector to sector. A typical test places props, hands them over through
 * MakeStash and runs one frame, in which they are filed and first switched; later frames let a
 * camera move reach the stash. The sector numbers in the tests fit cells 100 units wide, with
 * column floor(x/100)+5 and row floor(z/100)+5, so (-50, 0, 150) is column 4 of row 6, sector 64.
 */
#include "core/world/stash_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/effects/effect_area.h"
#include "combat/npc/npc_list_scriptable.h"
#include "core/world/pseudo_dynamic_object.h"
#include "platform/physics/rigidbody.h"
#include "core/world/sector_manager.h"
#include "progression/respawners/object_respawner.h"
#include "tests/core/world/sector_fixture.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace game {
namespace {

class StashTest : public fixtures::SectorTest {
protected:
    // Null until a test sets it, through MakeStash or by adding the component itself.
    StashManager* stash = nullptr;

    GameObject* Prop(const char* name, Vector3 position, bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(position);
        go->SetActive(active);
        return go;
    }

    // A manager pair on one object; the stash files its objects when it starts.
    void MakeStash(const std::vector<GameObject*>& objects) {
        // The sector manager has to exist before the first frame: a stash that starts without one
        // files nothing. The list is filled before that frame too, as starting reads it and leaves
        // it empty.
        MakeManager({0, 0, 0});
        stash = manager->gameObject()->AddComponent<StashManager>();
        for (GameObject* o : objects) stash->ObjectsToManage.emplace_back(o);
    }
};

TEST_F(StashTest, ObjectsAreSwitchedByTheirSectorAtStartWithoutAnAnnouncement) {
    MoveCamera({50, 0, 50});   // sector 55
    // With the camera in 55 the active block is the centre and its neighbours, columns 4 to 6 of
    // rows 4 to 6. 64 is a corner of that block and 88 lies three cells away. The near prop starts
    // inactive and the far one active, so both must really be switched.
    GameObject* near = Prop("near", {-50, 0, 150}, false);    // 64, active
    GameObject* centre = Prop("centre", {10, 0, 10});         // 55
    GameObject* far = Prop("far", {350, 0, 350});             // 88, inactive
    GameObject* outside = Prop("outside", {900, 0, 0});       // off the grid
    MakeStash({near, nullptr, centre, far, outside});
    // Listening begins before the first frame, so an announcement made during the initial
    // switching would be caught in calls.
    Listen();
    Frame();

    EXPECT_TRUE(near->activeSelf());
    EXPECT_TRUE(centre->activeSelf());
    EXPECT_FALSE(far->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
    EXPECT_TRUE(log.Contains(LogType::Error, "Out of sector net"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(stash->ObjectsToManage.empty());
    // An object off the grid is still filed, under -1, and is switched off like a distant one.
    ASSERT_NE(stash->SectorObjects(-1), nullptr);
    EXPECT_EQ(stash->SectorObjects(-1)->size(), 1u);
    ASSERT_NE(stash->SectorObjects(64), nullptr);
    EXPECT_EQ(stash->SectorObjects(64)->size(), 1u);
    // A sector in which nothing was filed gives null, not an empty list.
    EXPECT_EQ(stash->SectorObjects(12), nullptr);
}

TEST_F(StashTest, ObjectsFollowTheirSectorsAndStayFiledWhereTheyStarted) {
    MoveCamera({50, 0, 50});
    GameObject* west = Prop("west", {-50, 0, 50});    // 54
    GameObject* east = Prop("east", {250, 0, 50});    // 57
    MakeStash({west, east});
    Frame();
    EXPECT_TRUE(west->activeSelf());
    EXPECT_FALSE(east->activeSelf());

    // The west prop is carried east; it stays filed under 54.
    west->transform()->set_position({250, 0, 60});
    MoveCamera({150, 0, 50});   // into 56: column 7 comes in, column 4 goes
    // Gives the sector change many frames to take effect, so the test does not depend on it
    // happening in the first one.
    Frames(110);
    EXPECT_EQ(manager->CenterSector(), 56);
    EXPECT_TRUE(east->activeSelf());
    // West now stands in cell 57, which is active, yet it is off because its filed sector 54 has
    // left the block. Filing by current position would leave it on.
    EXPECT_FALSE(west->activeSelf());

    MoveCamera({50, 0, 50});
    Frames(110);
    EXPECT_EQ(manager->CenterSector(), 55);
    // The reverse case: 54 is active again, so west comes on although it still stands at x 250,
    // while east in the same cell goes off.
    EXPECT_TRUE(west->activeSelf());
    EXPECT_FALSE(east->activeSelf());
}

TEST_F(StashTest, AKnockedOverPropIsPutBackWhenItsSectorIsStashed) {
    MoveCamera({50, 0, 50});
    GameObject* bench = Prop("bench", {-50, 0, 50}, false);   // 54
    bench->SetActive(false);
    auto* prop = bench->AddComponent<PseudoDynamicObject>();
    MakeStash({bench});
    Frame();
    ASSERT_TRUE(bench->activeSelf());
    prop->ReplaceOnDynamic({0, 0, 0}, {0, 0, 0});
    ASSERT_NE(prop->Body(), nullptr);
    // Without gravity the bench moves along z alone. From z 50 at 20 units a second it passes 55
    // after a quarter of a second.
    prop->Body()->useGravity = false;
    prop->Body()->set_velocity({0, 0, 20});
    Frames(20);
    EXPECT_GT(bench->transform()->position().z, 55.0f);

    MoveCamera({350, 0, 50});   // far to the east: column 4 is stashed
    Frames(110);
    EXPECT_FALSE(bench->activeSelf());
    EXPECT_FALSE(prop->IsDynamic());
    // Stashing undoes the knock completely: the bench is back at its starting place and no longer
    // dynamic, and coming back on later does not give it a body again.
    EXPECT_EQ(bench->transform()->position(), Vector3(-50, 0, 50));

    MoveCamera({50, 0, 50});
    Frames(110);
    EXPECT_TRUE(bench->activeSelf());
    EXPECT_EQ(prop->Body(), nullptr);
}

TEST_F(StashTest, DestroyedObjectsAreSkipped) {
    MoveCamera({50, 0, 50});
    // Both props are filed under 57 with the doomed one first, so a failure on it would also keep
    // east2 from being switched on.
    GameObject* east = Prop("east", {250, 0, 50});
    GameObject* east2 = Prop("east2", {250, 0, 70});
    MakeStash({east, east2});
    Frame();
    Object::Destroy(east);
    // Runs a frame between the destruction and the camera move, so the object is gone by the time
    // its sector comes in.
    Frame();
    MoveCamera({150, 0, 50});
    Frames(110);
    EXPECT_TRUE(east2->activeSelf());
    EXPECT_FALSE(log.ContainsSubstring("Exception"));
}

TEST_F(StashTest, WithoutASectorManagerNothingIsFiled) {
    GameObject* prop = Prop("prop", {250, 0, 50});
    stash = GameObject::Create("Stash")->AddComponent<StashManager>();
    stash->ObjectsToManage.emplace_back(prop);
    Frame();
    EXPECT_TRUE(log.ContainsSubstring("SectorManager is not initialized"));
    // The prop keeps the state it was created with, since an unfiled object is not switched by
    // anyone.
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_EQ(stash->SectorObjects(57), nullptr);
}

TEST_F(StashTest, WakingEmptiesTheSpawnedListsAndInstanceFindsTheManager) {
    auto* npcs = ScriptableObject::CreateInstance<NPCListScriptable>("SpawnedNPCs");
    auto* vehicles = ScriptableObject::CreateInstance<VehicleListScriptable>("SpawnedVehicles");
    npcs->Add(GameObject::Create("npc")->AddComponent<BaseNPC>());
    vehicles->Add(GameObject::Create("car")->AddComponent<DrivableVehicle>());

    EXPECT_EQ(StashManager::Instance(), nullptr);
    GameObject* go = GameObject::Create("Stash");
    // The object is inactive while the lists are assigned, so that waking finds them set.
    // Activating it wakes the stash at once; the checks follow without a frame.
    go->SetActive(false);
    auto* s = go->AddComponent<StashManager>();
    s->SpawnedNPCsList = npcs;
    s->SpawnedVehiclesList = vehicles;
    go->SetActive(true);
    EXPECT_EQ(npcs->Count(), 0);
    EXPECT_EQ(vehicles->Count(), 0);
    EXPECT_EQ(StashManager::Instance(), s);
}

TEST_F(StashTest, ADestroyedStashLeavesTheSectorManagersListenersAlone) {
    MoveCamera({50, 0, 50});
    GameObject* east = Prop("east", {250, 0, 50});
    MakeStash({east});
    Frame();
    // Destroys just the stash component. The sector manager sits on the same object and has to
    // live on to make its announcements.
    Object::DestroyImmediate(stash);
    Listen();
    MoveCamera({150, 0, 50});
    Frames(110);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(east->activeSelf());   // nobody switches it any more
}

TEST_F(StashTest, EditorToolGathersPropsRespawnersLightsAndAreas) {
    GameObject* city = GameObject::Create("City");
    GameObject* block = GameObject::Create("Block", city->transform());
    GameObject* bench = GameObject::Create("Bench", block->transform());
    bench->AddComponent<PseudoDynamicObject>();
    GameObject* lamp = GameObject::Create("Lamp", city->transform());
    lamp->AddComponent<PseudoDynamicObject>();
    GameObject* hidden = GameObject::Create("Hidden", city->transform());
    hidden->AddComponent<PseudoDynamicObject>();
    hidden->SetActive(false);
    GameObject* respawner = GameObject::Create("Respawner");
    respawner->AddComponent<ObjectRespawner>();
    GameObject* light = GameObject::Create("Light");
    light->AddComponent<TrafficLight>();
    light->AddComponent<EffectArea>();   // one object, listed once
    GameObject* already = GameObject::Create("Already");

    GameObject* go = GameObject::Create("Stash");
    go->SetActive(false);
    stash = go->AddComponent<StashManager>();
    go->AddComponent<StashHelper>();
    stash->RootCity = city;
    // The list starts with an entry to keep, a null to drop and a lamp that the search will find
    // again and must not list twice.
    stash->ObjectsToManage = {Ref<GameObject>(already), Ref<GameObject>(nullptr), Ref<GameObject>(lamp)};

    go->GetComponent<StashHelper>()->UpdateObjects();
    std::vector<GameObject*> managed;
    for (auto& r : stash->ObjectsToManage) managed.push_back(r.get());
    // Kept entries come first in their old order, then the new finds. Bench is found two levels
    // below the city, the respawner and the light are found outside it, and the inactive Hidden is
    // left out.
    EXPECT_EQ(managed, (std::vector<GameObject*>{already, lamp, bench, respawner, light}));
    EXPECT_TRUE(log.Contains(LogType::Log, "Added 3/2 Managing objects found. \nManaging objects: 5"));
}

} // namespace
} // namespace game
