// A search puts its marks on the nearest matching pooled objects, about three times a second.
#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/search/search_process.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

// These tests run a search over pooled pick-ups and read back which transforms its marks hold.
// Take hands out copies of one template, a SearchProcess picks the matching ones with its
// predicate, and SearchProcessing, sitting on its own object, refreshes the marks as frames pass.
// Distances are measured from the hero, which starts at the origin and is moved partway through. A
// returned copy must drop out at the next pass.
class SearchProcessTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        hero = GameObject::Create("Hero")->AddComponent<Player>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->Player = hero;
        item = SceneManager::GetActiveScene().CreateTemplate("Item");
        item->AddComponent<QuestPickUp>();
    }
    QuestPickUp* Take(const Vector3& at, QwestPickupType type) {
        GameObject* copy = PoolManager::Instance().GetFromPool(item);
        copy->transform()->set_position(at);
        auto* pickup = copy->GetComponent<QuestPickUp>();
        pickup->PickupType = type;
        return pickup;
    }
    // Gives the targets in mark order, with null for a mark that has none, so one comparison
    // checks order, count and unused marks.
    std::vector<Transform*> Targets(const SearchProcessing& search) const {
        std::vector<Transform*> targets;
        for (const SearchMark& mark : search.Marks()) targets.push_back(mark.target.get());
        return targets;
    }

    Player* hero = nullptr;
    GameObject* item = nullptr;
};

TEST_F(SearchProcessTest, TheMarksGoToTheNearestMatchesAndTheRestHaveNoTarget) {
    QuestPickUp* far = Take({30, 0, 0}, QwestPickupType::Case);
    QuestPickUp* near = Take({5, 0, 0}, QwestPickupType::Case);
    Take({1, 0, 0}, QwestPickupType::Phone);   // nearest, but not a match
    QuestPickUp* middle = Take({0, 0, -12}, QwestPickupType::Case);

    auto process = std::make_shared<SearchProcess<QuestPickUp>>([](QuestPickUp* p) { return p->PickupType == QwestPickupType::Case; });
    process->countMarks = 10;
    process->markType = "Pickup";
    GameObject* holder = GameObject::Create("SearchProcessing_Test");
    auto* search = holder->AddComponent<SearchProcessing>();
    search->process = process;
    search->Init();
    Frame();
    std::vector<Transform*> expected{near->transform(), middle->transform(), far->transform()};
    // Three matches, at distances 5, 12 and 30, are padded with seven nulls to the ten marks asked
    // for.
    expected.resize(10, nullptr);
    EXPECT_EQ(Targets(*search), expected) << "nearest first, seven marks without a target";
    EXPECT_EQ(search->Marks()[0].type, "Pickup");

    // The hero moves and the nearest one goes back to the pool: the next pass follows.
    hero->transform()->set_position({30, 0, 1});
    PoolManager::Instance().ReturnToPool(near->gameObject());
    // Five frames of 0.02 s make 0.1 s, so the mark still holds the returned copy.
    Frames(5);
    EXPECT_EQ(Targets(*search)[0], near->transform()) << "not before 0.3 s";
    // Twelve more bring the total to 0.34 s, past the 0.3 s interval.
    Frames(12);
    expected = {far->transform(), middle->transform()};
    expected.resize(10, nullptr);
    EXPECT_EQ(Targets(*search), expected);

    // The test keeps its own shared pointer to the process, so the marks can still be read after
    // the holder is gone.
    Object::DestroyImmediate(holder);
    EXPECT_TRUE(process->Marks().empty()) << "destroying the search releases its marks";
}

} // namespace
