// Collections: the world's collection items and weapon pick-ups are elements kept by
// respawners; a taken element is counted per kind, saved, and never placed again; the HUD line
// counts the kind, and the last element of a kind raises the collection-picked event once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "progression/achievements/achievement.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/pickups/weapon_pickup.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/respawners/object_respawner.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/hud/in_game_log_manager.h"

namespace game {

// Hears the collection-picked event as an achievement does.
class CollectionListener : public Achievement {
    COMPONENT(CollectionListener)
public:
    std::vector<std::string> heard;
    void PickUpCollectionEvent(const std::string& collectionName) override { heard.push_back(collectionName); }
};

namespace {

class Collections : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        picture = Template<CollectionPickup>(scene, "Picture");
        mask = Template<CollectionPickup>(scene, "Mask");
        mask->GetComponent<CollectionPickup>()->CollectionType = CollectionTypes::Mask;
        weapon = Template<WeaponPickup>(scene, "Shotgun");
    }
    template <class Kind>
    static GameObject* Template(Scene& scene, const char* name) {
        GameObject* t = scene.CreateTemplate(name);
        t->AddComponent<SphereCollider>()->set_isTrigger(true);
        t->AddComponent<Kind>();
        return t;
    }

    // The game scene: its pool, values, message log, event router with a listener, and the
    // collection's respawners (10 pictures, 2 masks, a weapon), then the manager.
    void StartScene(int pictures = 10) {
        for (GameObject* root : roots) Object::Destroy(root);
        roots.clear();
        respawners.clear();
        Frame();
        roots.push_back(GameObject::Create("Pool"));
        roots.back()->AddComponent<PoolManager>();
        roots.push_back(GameObject::Create("PlayerInfo"));
        roots.back()->AddComponent<PlayerInfoManager>();
        GameObject* panel = GameObject::Create("MessageLog");
        roots.push_back(panel);
        panel->SetActive(false);
        auto* messages = panel->AddComponent<InGameLogManager>();
        GameObject* line = GameObject::Create("Line", panel->transform());
        messages->TextSample = line->AddComponent<Text>();
        line->SetActive(false);
        panel->SetActive(true);
        GameObject* events = GameObject::Create("GameEventManager");
        roots.push_back(events);
        events->SetActive(false);
        events->AddComponent<GameEventManager>();
        listener = GameObject::Create("Collector", events->transform())->AddComponent<CollectionListener>();
        listener->achievementName = "Collector";
        events->SetActive(true);

        GameObject* root = GameObject::Create("Collections");
        roots.push_back(root);
        root->SetActive(false);
        manager = root->AddComponent<CollectionPickUpsManager>();
        auto add = [&](GameObject* prefab, float x, std::vector<Ref<ObjectRespawner>>& list) {
            GameObject* point = GameObject::Create("Element" + std::to_string(respawners.size()), root->transform());
            point->transform()->set_position(Vector3(x, 0.5f, 0));
            auto* respawner = point->AddComponent<ObjectRespawner>();
            respawner->ObjectPrefab = prefab;
            respawner->ObjectType = RespawnedObjectType::Pickup;
            list.emplace_back(respawner);
            respawners.push_back(respawner);
        };
        for (int i = 0; i < pictures; ++i) add(picture, static_cast<float>(i), manager->collectionRespauners);
        add(mask, 20, manager->collectionRespauners);
        add(mask, 21, manager->collectionRespauners);
        add(weapon, 30, manager->collectionWeapons);
        root->SetActive(true);
        Frame();
    }
    GameObject* Placed(int element) const { return respawners[static_cast<std::size_t>(element)]->controlledObject.get(); }
    void TakeElement(int element) {
        GameObject* object = Placed(element);
        ASSERT_NE(object, nullptr) << element;
        object->GetComponent<PickUp>()->TakePickUp();
        Frames(60);   // its two lines shown (one every half second), as a player takes them
    }
    bool Shown(const std::string& text) {
        Frames(800);   // the log shows one line every half second
        return log.Contains("HUD: " + text);
    }

    GameObject* picture = nullptr;
    GameObject* mask = nullptr;
    GameObject* weapon = nullptr;
    std::vector<GameObject*> roots;
    std::vector<ObjectRespawner*> respawners;
    CollectionPickUpsManager* manager = nullptr;
    CollectionListener* listener = nullptr;
};

TEST_F(Collections, TheLastPictureCompletesThePicturesOnceAndAWeaponCountsForNoKind) {
    StartScene();
    ASSERT_TRUE(manager->initialized());
    EXPECT_EQ(manager->Total(CollectionTypes::Pictures), 10);
    EXPECT_EQ(manager->Total(CollectionTypes::Mask), 2);
    EXPECT_EQ(manager->Total(CollectionTypes::Balloon), 0);
    EXPECT_EQ(respawners[0]->ObjectType, RespawnedObjectType::CollectionItem);
    EXPECT_EQ(respawners[12]->ObjectType, RespawnedObjectType::CollectionItem) << "the weapon is an element too";
    std::vector<CollectionTypes> taken;
    manager->OnElementTakenEvent.Subscribe([&](CollectionTypes type) { taken.push_back(type); });

    for (int i = 0; i < 9; ++i) TakeElement(i);
    EXPECT_EQ(manager->Taken(CollectionTypes::Pictures), 9);
    EXPECT_FALSE(manager->IsCollectionCompleted(CollectionTypes::Pictures));
    EXPECT_TRUE(listener->heard.empty()) << "the ninth does not complete them";
    EXPECT_EQ(PlayerInfoManager::Money(), 9 * 300);

    TakeElement(9);
    EXPECT_TRUE(Shown("+你已经收集 10 / 10 得到 Pictures"));
    EXPECT_TRUE(log.Contains("HUD: +你已经收集 9 / 10 得到 Pictures"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Pictures"});
    EXPECT_TRUE(manager->IsCollectionCompleted(CollectionTypes::Pictures));
    EXPECT_EQ(taken.size(), 10u);

    // The world's weapon: its element is taken, with no collection line.
    log.Clear();
    manager->ElementWasTaken(Placed(12));
    EXPECT_TRUE(manager->collectinBools()[12]);
    Frames(800);
    EXPECT_FALSE(log.ContainsSubstring("你已经收集"));
    EXPECT_EQ(taken.size(), 10u);

    // An object that is no element's is ignored: nothing marked, nothing raised.
    GameObject* stray = Instantiate(picture);
    stray->SetActive(true);
    manager->ElementWasTaken(stray);
    EXPECT_TRUE(log.ContainsSubstring("is no element of the collections"));
    EXPECT_EQ(manager->Taken(CollectionTypes::Pictures), 10);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(Collections, ATakenElementIsNeverPlacedAgainInThisRunOrAfterARestart) {
    StartScene();
    TakeElement(3);
    TakeElement(10);   // a mask
    // Well past the respawn time, and the sector out of view and back.
    Frames(3100, 0.02f);
    respawners[3]->gameObject()->SetActive(false);
    respawners[3]->gameObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(respawners[3]->IsObjectSpawned());
    manager->SaveCollections();

    StartScene();
    EXPECT_EQ(manager->Taken(CollectionTypes::Pictures), 1);
    EXPECT_EQ(manager->Taken(CollectionTypes::Mask), 1);
    EXPECT_TRUE(respawners[3]->isTaken);
    EXPECT_FALSE(respawners[3]->IsObjectSpawned());
    EXPECT_TRUE(respawners[4]->IsObjectSpawned());
    TakeElement(11);
    EXPECT_TRUE(Shown("+你已经收集 2 / 2 得到 Mask"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Mask"});

    // The scene gains an element: the saved flags no longer fit, and all start untaken.
    manager->SaveCollections();
    StartScene(11);
    EXPECT_TRUE(log.ContainsSubstring("the saved collections hold 13 flags for 14 elements"));
    EXPECT_EQ(manager->Taken(CollectionTypes::Pictures), 0);
    EXPECT_EQ(manager->Taken(CollectionTypes::Mask), 0);
    EXPECT_TRUE(respawners[3]->IsObjectSpawned());
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Collections")->size(), 14u);
}

} // namespace
} // namespace game
