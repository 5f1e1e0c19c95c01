/*
 * Tests the slots that hold a player's equipped abilities, with their saved loadout, and timed
 * buffs that stack. Abilities are saved as item IDs, with 0 for an empty slot, and loading turns
 * the IDs back into items from the catalogue that SetUp builds. The slots and the loadout are
 * reached through static calls, so SetUp reloads the loadout before each test. CountingAbility and
 * CountingBuff count their callbacks, which shows how often something was switched and not just
 * that it was.
 */
#include "character/abilities/base_buff.h"
#include "character/abilities/player_ability_manager.h"
#include "combat/effects/base_fx.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/items_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/player_store_profile.h"

namespace game::testing {
namespace {

// An ability that counts how often it was switched on and off.
class CountingAbility : public GameItemAbility {
    COMPONENT(CountingAbility)
public:
    int enabled = 0;
    int disabled = 0;
    void Enable() override { ++enabled; }
    void Disable() override { ++disabled; }
};

class Abilities : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerStoreProfile::LoadLoadout();
        GameObject* catalogue = GameObject::Create("Items");
        items = catalogue->AddComponent<ItemsManager>();
        fly = Ability(catalogue, "Fly", 301, true);
        rope = Ability(catalogue, "Rope", 302, true);
        kick = Ability(catalogue, "Kick", 303, true);
        landing = Ability(catalogue, "Landing", 310, false);
        GameObject* suitObject = GameObject::Create("Suit", catalogue->transform());
        suit = suitObject->AddComponent<GameItemSkin>();
        suit->ID = 500;
        fly->RelatedSkins = {suit};
        // Init comes last, when every item is in the catalogue and has its ID; loading later looks
        // items up by these IDs.
        items->Init();
    }
    // The active flag decides which table an item belongs to: true for the three active slots,
    // false for the five passive ones.
    static CountingAbility* Ability(GameObject* catalogue, const char* name, int id, bool active) {
        auto* a = GameObject::Create(name, catalogue->transform())->AddComponent<CountingAbility>();
        a->ID = id;
        a->IsActive = active;
        return a;
    }

    ItemsManager* items = nullptr;
    CountingAbility* fly = nullptr;
    CountingAbility* rope = nullptr;
    CountingAbility* kick = nullptr;
    CountingAbility* landing = nullptr;
    GameItemSkin* suit = nullptr;
};

TEST_F(Abilities, AddedAbilitiesAreSwitchedOnSavedAndReadBackIntoTheirSlots) {
    PlayerAbilityManager::AddAbility(fly, 0);
    PlayerAbilityManager::AddAbility(rope, 2);
    PlayerAbilityManager::AddAbility(landing, 4);
    EXPECT_EQ(fly->enabled, 1);
    EXPECT_TRUE(PlayerAbilityManager::IsAbilityAdded(rope));
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(kick));
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(rope), 2);
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(landing), 4);
    // Slots 0 and 2 are filled and the gap between them is kept as 0, so a position in the array
    // is the slot number. The passive array is padded up to slot 4 in the same way.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers, (Array<int>{301, 0, 302}));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().PasiveSuperpowers, (Array<int>{0, 0, 0, 0, 310}));

    // A later run: the saved loadout read back from the store fills the same slots.
    PlayerAbilityManager::Clear();
    PlayerStoreProfile::LoadLoadout();
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].get(), fly);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].get(), nullptr);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].get(), rope);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[4].get(), landing);
    PlayerAbilityManager::EnableEbilities();
    // AddAbility accounts for the first call; loading and enabling together add one more, not two.
    EXPECT_EQ(fly->enabled, 2);
    EXPECT_EQ(landing->enabled, 2);
    EXPECT_EQ(kick->enabled, 0);
}

TEST_F(Abilities, SwitchingASlotDisablesItsOccupantAndRemovingEmptiesIt) {
    PlayerAbilityManager::AddAbility(fly, 1);
    // Slot 1 is taken, so fly is switched off and its ID 301 gives way to 303.
    PlayerAbilityManager::AddAbility(kick, 1);
    EXPECT_EQ(fly->disabled, 1);
    EXPECT_EQ(kick->enabled, 1);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(fly));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers, (Array<int>{0, 303, 0}));
    PlayerAbilityManager::RemoveAbility(kick);
    EXPECT_EQ(kick->disabled, 1);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers, (Array<int>{0, 0, 0}));
    // Removing what is not there disables nothing and still saves.
    PlayerAbilityManager::RemoveAbility(rope);
    EXPECT_EQ(rope->disabled, 0);
    // A slot outside the array is refused.
    PlayerAbilityManager::AddAbility(rope, 3);
    PlayerAbilityManager::AddAbility(rope, -1);
    EXPECT_EQ(rope->enabled, 0);
}

TEST_F(Abilities, ClothesWornWithAnotherEquippedAbilityStayOn) {
    // A skin may come off if no other equipped ability lists it in RelatedSkins. Nothing is
    // equipped yet, so suit is free; once fly is in a slot, it holds suit against rope but not
    // against itself.
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(suit, rope));
    PlayerAbilityManager::AddAbility(fly, 0);
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(suit, rope));
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(suit, fly));   // the ability itself is leaving
}

TEST_F(Abilities, ADamagedLoadoutFillsOnlyWhatItCan) {
    // A reference to the live loadout: the damage written here is what LoadAbilities reads, and
    // the saved arrays are seen through it at the end.
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    loadout.ActiveSuperpowers = Array<int>{999, 302, 303, 301, 301};   // unknown ID, too many entries
    loadout.PasiveSuperpowers = Array<int>{500};                      // a skin, not an ability; too few
    // Entries are matched by index: 999 leaves slot 0 empty and logs, 302 and 303 fill slots 1 and
    // 2, and the two 301s past the third slot are dropped. The skin 500 leaves its passive slot
    // empty.
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].get(), nullptr);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].get(), rope);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].get(), kick);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[0].get(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no ability item with ID 999"));
    // Saving writes the full size of each table, 3 and 5, whatever length the damaged arrays had.
    PlayerAbilityManager::SaveAbilities();
    EXPECT_EQ(loadout.ActiveSuperpowers.size(), 3u);
    EXPECT_EQ(loadout.PasiveSuperpowers.size(), 5u);
}

// A buff that counts its stacks.
class CountingBuff : public BaseBuff {
    COMPONENT(CountingBuff)
public:
    int added = 0;
    int cleared = 0;

protected:
    void AddStackEffect() override { ++added; }
    void ClearStacksEffects() override { ++cleared; }
};

TEST_F(Abilities, ABuffEndsAfterItsDurationStackedOrNot) {
    struct Case {
        bool stackable;
        float endsAt;   // seconds after the first start; the second start comes 1 s later
    };
    // Both cases start at 0 s and 1 s with a duration of 5 s. Stackable adds the second duration
    // to the first end, 5 + 5 = 10; otherwise the end is counted anew from the second start, 1 + 5
    // = 6.
    for (const Case& c : {Case{true, 10.0f}, Case{false, 6.0f}}) {
        SCOPED_TRACE(c.stackable);
        GameObject* object = GameObject::Create("Buff");
        auto* fx = object->AddComponent<BaseFX>();
        auto* buff = object->AddComponent<CountingBuff>();
        buff->EffectDuration = 5.0f;
        buff->StackableDuration = c.stackable;
        buff->MaxStacks = 3;
        buff->VFX = fx;
        Frames(1);
        EXPECT_FLOAT_EQ(fx->EffectDuration, 5.0f);
        EXPECT_EQ(fx->StackableDuration, c.stackable);
        const float start = Time::time;
        buff->StartEffect();
        EXPECT_TRUE(buff->IsActive());
        EXPECT_TRUE(fx->IsActive());
        Frames(50);
        buff->StartEffect();
        EXPECT_EQ(buff->currStacks, 2);
        EXPECT_NEAR(buff->timeToStop - start, c.endsAt, 0.03f);
        while (buff->IsActive() && Time::time - start < 20.0f) Frames(1);
        // The loop above gives up at 20 s, so a buff that never ends fails here instead of hanging
        // the test.
        EXPECT_NEAR(Time::time - start, c.endsAt, 0.05f);
        EXPECT_FALSE(fx->IsActive());
        EXPECT_EQ(buff->currStacks, 0);
        EXPECT_EQ(buff->cleared, 1);
        EXPECT_EQ(buff->timeToStop, 0.0f);
        Object::DestroyImmediate(object);
    }
}

TEST_F(Abilities, ABuffStacksNoHigherThanItsMaximum) {
    auto* buff = GameObject::Create("Buff")->AddComponent<CountingBuff>();
    buff->MaxStacks = 2;
    buff->EffectDuration = 0.0f;   // no automatic end
    Frames(1);
    // Four starts against a maximum of 2: the stack effect runs twice and the other starts add
    // nothing.
    for (int i = 0; i < 4; ++i) buff->StartEffect();
    EXPECT_EQ(buff->currStacks, 2);
    EXPECT_EQ(buff->added, 2);
    // 500 frames are 10 s, and a duration of 0 still does not end the buff; StopEffect does.
    Frames(500);
    EXPECT_TRUE(buff->IsActive());
    buff->StopEffect();
    EXPECT_FALSE(buff->IsActive());
}

} // namespace
} // namespace game::testing
