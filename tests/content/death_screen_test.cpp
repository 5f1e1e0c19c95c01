// The demo city's death screen and the hero's small parts: the dead panel takes the HUD's
// place while the hero is dead and gives it back; a death in an explosion leaves a charred
// body, for the hero and for the people; the police heat shows on the HUD; the shown gun
// holds the hero's left hand; the cape restarts its cloth; the rider's arm solver is on the
// hero's arms.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "character/death/player_die_manager.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/ik/ik_point_on_gun.h"
#include "character/ik/my_custom_ik.h"
#include "character/ik/shootin_ik_handler.h"
#include "character/people/cloak_resetter.h"
#include "combat/explosions/explosion.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/weapons/weapon_controller.h"
#include "content/city/city_places.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/menus/menu_panel_manager.h"

using namespace game;

namespace {

using DemoCityDeath = fixtures::GameSceneTest;

// The true flag makes the search return switched-off objects too; without it the closed dead panel
// could not be fetched before the death opens it.
GameObject* Hud(const char* path) { return GameObject::Find(std::string("UI/Canvas/") + path, true); }

// The pooled copy's template name: "BurntRagdoll(Clone)" -> "BurntRagdoll".
std::string TemplateOf(GameObject* copy) {
    // A missing body reads as "none", so a comparison with a template name fails with a readable
    // message instead of dereferencing null. A name without "(Clone)" comes back whole.
    if (!copy) return "none";
    const std::string name = copy->name;
    const auto clone = name.find("(Clone)");
    return clone == std::string::npos ? name : name.substr(0, clone);
}

// The ragdoll copies lying in the scene, by template.
std::map<std::string, int> LyingBodies() {
    // A template with no body gets no entry, so comparing the whole map also proves that no other
    // kind of body lies in the scene.
    std::map<std::string, int> bodies;
    for (RagdollStatus* status : FindObjectsOfType<RagdollStatus>()) ++bodies[TemplateOf(status->gameObject())];
    return bodies;
}

} // namespace

TEST_F(DemoCityDeath, TheDeadPanelTakesTheHudsPlaceUntilTheHeroStandsAgain) {
    Player* hero = PlayerManager::Instance()->Player.get();
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_TRUE(hero && deaths);
    // Both panels are fetched once, up front, and the same pointers are checked before the death,
    // during it and after the return, whichever of the two is open.
    GameObject* game = Hud("Game");
    GameObject* dead = Hud("DeadPanel");
    ASSERT_TRUE(game && dead);
    Frames(2);   // the HUD's panel switcher opens its first panel when it starts
    ASSERT_NE(deaths->Links.MenuManager.get(), nullptr);
    EXPECT_EQ(deaths->Links.MenuManager->gameObject(), GameObject::Find("UI/Canvas"));
    EXPECT_EQ(deaths->Links.DeadPanel.get(), dead->GetComponent<Animator>());
    EXPECT_EQ(deaths->Links.MenuManager->GetCurrentPanel(), game->GetComponent<Animator>());
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(dead->activeSelf());

    Frames(25);
    // Twice the full health in one hit: with a maximum of 100 that is 200 damage, so the hero dies
    // whatever health he has left, with a margin to spare.
    hero->OnHit(DamageType::Bullet, nullptr, 2.0f * hero->Health.Max, hero->transform()->position(), Vector3::up);
    ASSERT_TRUE(hero->Dead);
    Frames(3);
    EXPECT_TRUE(dead->activeSelf()) << "the dead panel is open";
    EXPECT_FALSE(game->activeInHierarchy()) << "no control is shown to a dead hero";
    // Checks the input side as well as the picture: the axis must be gone from the input manager,
    // not merely hidden with the panel.
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Vertical")) << "the stick is off with the HUD";

    // Waits for two things, the death event to finish and the HUD to be active again, since either
    // may come last. The limit of 400 frames turns a return that never comes into failed
    // expectations below rather than an endless loop.
    for (int i = 0; i < 50 * 8 && (deaths->deadEventTriggered || !game->activeSelf()); ++i) Frame();
    EXPECT_FALSE(hero->Dead);
    EXPECT_TRUE(game->activeSelf()) << "the HUD is back";
    EXPECT_FALSE(dead->activeSelf());
    EXPECT_TRUE(GameObject::Find("UI/Canvas/Game/Controls/Character/OnGroundControls")->activeInHierarchy());
    EXPECT_TRUE(CrossPlatformInputManager::AxisExists("Vertical")) << "the stick writes again";
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(DemoCityDeath, ADeathInAnExplosionLeavesACharredBodyAndOtherDeathsTheUsualOne) {
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* burnt = scene.FindTemplate("BurntRagdoll");
    ASSERT_NE(burnt, nullptr);
    ASSERT_NE(burnt->transform()->Find("metarig/hips"), nullptr) << "the pose copy and the camera find its hips";
    struct Case {
        DamageType type;
        // Null means that the manager names no special body for this damage, and the usual one is
        // used.
        GameObject* ragdoll;
    };
    const Case cases[] = {{DamageType::Explosion, burnt},   {DamageType::Bullet, nullptr},
                          {DamageType::MeleeHit, nullptr},  {DamageType::Water, nullptr},
                          {DamageType::Energy, nullptr},    {DamageType::Collision, nullptr}};
    // The damage type is printed as its number, which tells the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(deaths->GetSpecificRagdoll(c.type), c.ragdoll) << static_cast<int>(c.type);

    // A passer-by in a grenade's blast falls charred; one shot dead falls as himself.
    PoolManager& pool = PoolManager::Instance();
    GameObject* civilianTemplate = scene.FindTemplate("Civilian");
    ASSERT_NE(civilianTemplate, nullptr);
    const Vector3 street(content::city::SidewalkOffset, 0.0f, 70.0f);
    auto* blasted = pool.GetFromPool(civilianTemplate, street, Quaternion::identity)->GetComponent<HumanoidStatusNPC>();
    // The civilian was placed in this same frame, so the colliders must be brought to the new
    // position before the blast looks for what it hits; no physics step runs in between to do it.
    Physics::SyncTransforms();
    auto* grenade = pool.GetFromPool(scene.FindTemplate("Explosion"), street, Quaternion::identity)->GetComponent<Explosion>();
    // The blast does its damage inside this call: the death is checked straight after, with no
    // frame run.
    grenade->Init(nullptr, {});
    ASSERT_TRUE(blasted->IsDead());
    // Exactly one charred body and no "NpcRagdoll" entry: the special body replaces the usual one
    // instead of being added to it.
    EXPECT_EQ(LyingBodies(), (std::map<std::string, int>{{"BurntRagdoll", 1}}));

    // Stands at z = 100, thirty units along from the blast at 70, so that only the bullet accounts
    // for this death.
    auto* shot = pool.GetFromPool(civilianTemplate, street + Vector3(0, 0, 30), Quaternion::identity)
                     ->GetComponent<HumanoidStatusNPC>();
    shot->OnHit(DamageType::Bullet, nullptr, 2.0f * shot->Health.Max, shot->transform()->position(), Vector3::forward);
    ASSERT_TRUE(shot->IsDead());
    EXPECT_EQ(LyingBodies(), (std::map<std::string, int>{{"BurntRagdoll", 1}, {"NpcRagdoll", 1}}));

    // The hero blown up lies charred, and is brought back standing without it.
    Player* hero = PlayerManager::Instance()->Player.get();
    Frames(25);
    hero->OnHit(DamageType::Explosion, nullptr, 2.0f * hero->Health.Max, hero->transform()->position(), Vector3::up);
    ASSERT_TRUE(hero->Dead);
    // The body is a pooled copy, so it is compared by template name; its pointer would never equal
    // the template's.
    EXPECT_EQ(TemplateOf(hero->GetCurrentRagdoll()), "BurntRagdoll");
    // The bodies of the two civilians are still lying there, so the hero's raises the charred
    // count from 1 to 2.
    EXPECT_EQ(LyingBodies(), (std::map<std::string, int>{{"BurntRagdoll", 2}, {"NpcRagdoll", 1}}));
    for (int i = 0; i < 50 * 8 && deaths->deadEventTriggered; ++i) Frame();
    EXPECT_FALSE(hero->Dead);
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(DemoCityDeath, ThePoliceHeatShowsOnTheHudAsStarsAndAFinerBar) {
    FactionsManager& factions = FactionsManager::Instance();
    Slider* stars = factions.CopRelationSlider.get();
    Slider* heat = factions.CopRelationSubSlider.get();
    ASSERT_TRUE(stars && heat);
    EXPECT_EQ(stars->gameObject(), GameObject::Find("UI/Canvas/Game/PoliceHeat/Stars"));
    EXPECT_EQ(heat->gameObject(), GameObject::Find("UI/Canvas/Game/PoliceHeat/Heat"));
    EXPECT_FLOAT_EQ(stars->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(heat->maxValue(), 10.0f);
    struct Case {
        // The police relation to set, then the values both sliders must show for it. The relation
        // falls below zero as the heat rises.
        float police, stars, heat;
    };
    // The bar shows the relation without its sign, up to its end: -10.5 gives 10. The stars fit
    // half of that, rounded down: 7 / 2 = 3.5 gives 3, and 1 / 2 gives none. The last row goes
    // back to 0 and must empty both sliders.
    const Case cases[] = {{-1.0f, 0.0f, 1.0f}, {-3.0f, 1.0f, 3.0f}, {-7.0f, 3.0f, 7.0f}, {-10.5f, 5.0f, 10.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // The call takes a change, not a value, so the current relation is subtracted: going from
        // -1 to -3 passes -2. Reading it anew on each pass keeps an earlier row from shifting the
        // next.
        factions.ChangePlayerRelations(Faction::Police, c.police - factions.GetPlayerRelationsValue(Faction::Police));
        EXPECT_FLOAT_EQ(stars->value(), c.stars) << c.police;
        EXPECT_FLOAT_EQ(heat->value(), c.heat) << c.police;
    }
}

TEST_F(DemoCityDeath, TheShownGunHoldsTheLeftHandAndTheHerosOtherPartsAreInPlace) {
    Player* hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    auto* grip = hero->GetComponent<ShootinIKHandler>();
    WeaponController* holder = PlayerManager::Instance()->WeaponController.get();
    ASSERT_TRUE(grip && holder);
    EXPECT_FALSE(grip->DoIKAnimation) << "the fists hold nothing";

    struct Case {
        const char* slot;
        bool twoHanded;
    };
    // The order matters: the grip must switch on, off for a one-handed weapon, on again for the
    // same gun, and off for the fists, so a flag left over from the previous weapon is caught.
    for (const Case& c : {Case{"Slot2", true}, Case{"Slot1", false}, Case{"Slot2", true}, Case{"Slot0", false}}) {
        Tap("UI/Canvas/Game/Weapon");
        Tap(std::string("UI/Canvas/WeaponPanel/") + c.slot);
        EXPECT_EQ(grip->DoIKAnimation, c.twoHanded) << c.slot;
        if (c.twoHanded) {
            // Looked up anew on the weapon now in hand, because each gun carries its own grip
            // point.
            auto* point = holder->CurrentWeapon()->GetComponentInChildren<IKAnimation::IKPointOnGun>();
            ASSERT_NE(point, nullptr);
            // Positions are compared, not pointers, so the goal may be a transform of its own that
            // is kept at the grip point.
            EXPECT_LT(Vector3::Distance(grip->leftIKHandTarget->position(), point->transform()->position()), 1e-4f)
                << "the hand's goal is on the gun";
        }
    }

    // The cape restarts its cloth a frame after it is shown again.
    Transform* cape = hero->transform()->Find("Cape");
    ASSERT_NE(cape, nullptr);
    auto* resetter = cape->GetComponent<CloakResetter>();
    ASSERT_NE(resetter, nullptr);
    EXPECT_EQ(resetter->cloak.get(), cape->GetComponent<Cloth>());
    // Hiding and showing in one frame sets off the restart. The cloth must be off at once, and the
    // three frames that follow leave room for it to come back on.
    cape->gameObject()->SetActive(false);
    cape->gameObject()->SetActive(true);
    EXPECT_FALSE(cape->GetComponent<Cloth>()->enabled());
    Frames(3);
    EXPECT_TRUE(cape->GetComponent<Cloth>()->enabled());

    // The rider's arm solver holds the hero's arms, waiting for a machine's grips.
    auto* arms = hero->rootModel->GetComponent<MyCustomIK>();
    ASSERT_NE(arms, nullptr);
    // Asserted rather than expected, because the checks below index both limbs; their order, right
    // arm first, is part of what is tested.
    ASSERT_EQ(arms->Limbs.size(), 2u);
    for (const MyCustomIK::Limb& limb : arms->Limbs) {
        EXPECT_TRUE(limb.upperArm && limb.forearm && limb.hand) << limb.LimbName;
        EXPECT_FALSE(limb.target) << limb.LimbName;
    }
    EXPECT_EQ(arms->Limbs[0].LimbName, "RightArm");
    EXPECT_EQ(arms->Limbs[0].hand->gameObject()->name, "hand.R");
    EXPECT_EQ(arms->Limbs[1].LimbName, "LeftArm");
    EXPECT_EQ(arms->Limbs[1].hand->gameObject()->name, "hand.L");
}

#if CITY_DEV_BUILD
TEST_F(DemoCityDeath, ADevelopmentBuildShowsTheCheatPanelAndItsKillButtonKillsTheHero) {
    // Searched without the flag for switched-off objects, so that finding the panel means it is
    // shown.
    GameObject* cheats = GameObject::Find("UI/Canvas/CheatPanel");
    ASSERT_NE(cheats, nullptr) << "shown in a development build";
    for (const char* action : {"AddExperience", "AddHealth", "ResetStamina", "AddMoney", "AddGems", "CompleteTask", "Teleport"})
        EXPECT_NE(cheats->transform()->Find(action), nullptr) << action;
    Player* hero = PlayerManager::Instance()->Player.get();
    Frames(25);
    // The button sits directly under the canvas, not inside the cheat panel, so its path does not
    // go through that panel.
    Tap("UI/Canvas/KillButton");
    EXPECT_TRUE(hero->Dead);
}
#endif
