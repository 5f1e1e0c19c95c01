// The inspector buttons for trying damage and ragdolls by hand (development builds only).
#include <gtest/gtest.h>

#include "core/dev/tests_helper.h"

#if CITY_DEV_BUILD
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "character/damage/hit_entity.h"
#include "tests/combat/npc_fixture.h"

namespace game {
namespace {

class TestsHelperTest : public fixtures::NpcTest {
protected:
    // Each call makes a fresh helper with no entity set, the state the first test relies on.
    TestsHelper* Helper() { return GameObject::Create("TestsHelper")->AddComponent<TestsHelper>(); }
};

TEST_F(TestsHelperTest, WithoutAnEntityOrHeroEachButtonFailsWithItsText) {
    TestsHelper* helper = Helper();
    try {
        helper->SetDamage();
        // FAIL records the failure and returns from the test, so the catch below sees only what
        // SetDamage threw.
        FAIL() << "no entity to hurt";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Don't have hit entity for set damage");
    }
    try {
        helper->ChangeOnRagdoll();
        FAIL() << "no entity to turn";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Don't have hit entity for change on ragdoll");
    }
}

TEST_F(TestsHelperTest, HurtsTheEntityAndTurnsAPersonIntoARagdoll) {
    HumanoidStatusNPC* npc = Spawn(NpcTemplate("Walker", Faction::Civilian), Vector3(3, 0, 0));
    const float before = npc->Health.Current;
    TestsHelper* helper = Helper();
    helper->CurrentHitEntity = npc;
    helper->dmg = 15.0f;
    // Called by name, so the message lookup is covered along with the damage: 15 comes off the
    // current health.
    helper->SendMessage("SetDamage");
    EXPECT_FLOAT_EQ(npc->Health.Current, before - 15.0f);

    helper->CanWakeUp = false;
    helper->ChangeOnRagdoll();
    // The ragdoll is a separate object held in currentRagdoll; the person is switched off, not
    // destroyed.
    ASSERT_NE(npc->currentRagdoll.get(), nullptr);
    EXPECT_FALSE(npc->gameObject()->activeSelf()) << "the ragdoll takes the person's place";
}

TEST_F(TestsHelperTest, AnEntityThatIsNoPersonCannotBecomeARagdoll) {
    GameObject* crate = GameObject::Create("Crate");
    auto* entity = crate->AddComponent<HitEntity>();
    TestsHelper* helper = Helper();
    helper->CurrentHitEntity = entity;
    // The type of the failure is checked first. The second call reads its text and needs no FAIL,
    // since a missing throw already shows here.
    EXPECT_THROW(helper->ChangeOnRagdoll(), Failure);
    try {
        helper->ChangeOnRagdoll();
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Can't change on ragdoll");
    }
}

TEST_F(TestsHelperTest, RewardedHelpIsOfferedWithoutWaiting) {
    auto* ads = GameObject::Create("Ads")->AddComponent<HelpfullAdsManager>();
    // Makes sure the zero below comes from the call. The helper is given no reference to the
    // manager and finds it by itself.
    ASSERT_GT(ads->HelpTimerLength, 0.0f);
    Helper()->HelpfulAds();
    EXPECT_FLOAT_EQ(ads->HelpTimerLength, 0.0f);
}

} // namespace
} // namespace game
#endif
