// Collections: the world's collection items and weapon pick-ups are elements kept by
// respawners; a taken element is counted per kind, saved, and never placed again; the HUD line
// counts the kind, and the last element of a kind raises the collection-picked event once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "progression/achievements/achievement.h"
#include "progression/achievements/achievement_kinds.h"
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
        // The collection achievements of two kinds, as the game's manager holds them.
        maskAchievement = GameObject::Create("Masks", events->transform())->AddComponent<CollectionAchievement>();
        maskAchievement->achievementName = "Living Without a Mask";
        maskAchievement->collectionType = CollectionTypes::Mask;
        maskAchievement->Rewards.MoneyReward = 1000;
        pictureAchievement = GameObject::Create("Pictures", events->transform())->AddComponent<CollectionAchievement>();
        pictureAchievement->achievementName = "Art Gallery";
        pictureAchievement->collectionType = CollectionTypes::Pictures;
        events->SetActive(true);
        router = events->GetComponent<GameEventManager>();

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
    CollectionAchievement* maskAchievement = nullptr;
    CollectionAchievement* pictureAchievement = nullptr;
    GameEventManager* router = nullptr;
};

bool IsActive(const GameEventManager* events, const Achievement* achievement) {
    for (const Ref<Achievement>& active : events->activeAchievements)
        if (active.get() == achievement) return true;
    return false;
}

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

// The collection achievement counts the taken elements of its kind against the kind's elements
// in the world, and the last one completes it and pays once; the other kind's is untouched.
TEST_F(Collections, TheCollectionAchievementCountsItsKindAndTheLastElementCompletesItOnce) {
    StartScene();
    EXPECT_EQ(maskAchievement->achiveParams.achiveTarget, 2);
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 0);
    EXPECT_EQ(pictureAchievement->achiveParams.achiveTarget, 10);

    TakeElement(10);   // a mask
    TakeElement(0);    // a picture
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 1);
    EXPECT_EQ(pictureAchievement->achiveParams.achiveCounter, 1);
    EXPECT_TRUE(log.Contains("Achievement \"Living Without a Mask\": 1 / 2 Mask"));
    EXPECT_FALSE(maskAchievement->achiveParams.isDone);
    manager->ElementWasTaken(Placed(12));   // the weapon counts for no kind
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 1);

    const int money = PlayerInfoManager::Money();
    TakeElement(11);
    EXPECT_TRUE(maskAchievement->achiveParams.isDone);
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 2);
    EXPECT_TRUE(log.Contains("Achievement \"Living Without a Mask\" completed"));
    EXPECT_FALSE(IsActive(router, maskAchievement));
    EXPECT_TRUE(IsActive(router, pictureAchievement));
    EXPECT_FALSE(pictureAchievement->achiveParams.isDone) << "another kind's completion";
    const int paid = PlayerInfoManager::Money() - money;
    EXPECT_EQ(paid, 300 + 1000) << "the mask's own money and the achievement's reward";

    // The kind's event again (another raiser, a repeated call) pays nothing more.
    router->Event->PickUpCollectionEvent("Mask");
    maskAchievement->AchievComplite();
    EXPECT_EQ(PlayerInfoManager::Money() - money, paid);
}

// Progress and completion outlive the game scene: the counter is the collections' own count
// after a restart, and a done achievement stays done and hears nothing.
TEST_F(Collections, TheCollectionAchievementKeepsItsProgressAndCompletionAcrossARestart) {
    StartScene();
    TakeElement(10);
    TakeElement(3);
    router->SaveAchievements();   // as the pause panel does: the achievements and the collections

    StartScene();
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 1);
    EXPECT_EQ(maskAchievement->achiveParams.achiveTarget, 2);
    EXPECT_EQ(pictureAchievement->achiveParams.achiveCounter, 1);
    TakeElement(11);
    ASSERT_TRUE(maskAchievement->achiveParams.isDone);
    manager->SaveCollections();

    StartScene();
    EXPECT_TRUE(maskAchievement->achiveParams.isDone) << "saved at once on completion";
    EXPECT_FALSE(IsActive(router, maskAchievement));
    EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 2);
    EXPECT_TRUE(IsActive(router, pictureAchievement));
}

// A stored state of the wrong shape reads as the first state, with a line naming its key; the
// achievement counts on from the collections' figures.
TEST_F(Collections, ACollectionAchievementStoredInTheWrongShapeStartsAfreshWithALogLine) {
    const struct {
        const char* name;
        std::function<void()> store;
    } cases[] = {
        {"a number", [] { BaseProfile::StoreValue<int>(7, "Living Without a Mask"); }},
        {"a text", [] { BaseProfile::StoreValue<std::string>("done", "Living Without a Mask"); }},
        {"not JSON", [] { platform::PlayerPrefs::SetString(BaseProfile::StoredKey("Living Without a Mask"), "{not json"); }},
        {"a list", [] { platform::PlayerPrefs::SetString(BaseProfile::StoredKey("Living Without a Mask"), "[true,1,2]"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PlayerPrefs::OpenInMemory();
        log.Clear();
        c.store();
        StartScene();
        EXPECT_TRUE(log.ContainsSubstring("Living Without a Mask")) << "a line names the key";
        EXPECT_FALSE(maskAchievement->achiveParams.isDone);
        EXPECT_TRUE(IsActive(router, maskAchievement));
        EXPECT_EQ(maskAchievement->achiveParams.achiveTarget, 2);
        TakeElement(10);
        EXPECT_EQ(maskAchievement->achiveParams.achiveCounter, 1);
    }
}

} // namespace
} // namespace game
