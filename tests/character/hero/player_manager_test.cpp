/*
 * Swaps the hero for copies of a template and back, and checks what must survive the swap. The
 * manager keeps the scene's own hero and its ragdoll hidden while a copy plays, destroys a copy
 * when the next one replaces it, and shows the original again on ResetPlayer. What hangs on the
 * outgoing body has to move before that body goes: health, ability buttons, the seat in a car, the
 * flash light. The tests set up the template's helper before SwitchPlayer, because the copy takes
 * its powers, collision and camera mode from there, and mostly run a frame before they look at the
 * result.
 */
#include "character/abilities/super_kick.h"
#include "character/flight/hero_flight.h"
#include "character/hero/player_initializer.h"
#include "character/rope/rope_shooter.h"
#include "character/hero/player_setuper_helper.h"
#include "content/camera_rig.h"
#include "tests/character/hero/hero_fixture.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"

namespace game::testing {
namespace {

using CurrentHero = HeroFixture;

// Before any switch the current and the default hero are the same object, and so are the two
// ragdolls. The ragdoll copy exists from the start but stays inactive.
TEST_F(CurrentHero, TheManagerHoldsTheSceneHeroAndItsHiddenRagdollCopy) {
    EXPECT_EQ(players->Player.get(), hero);
    EXPECT_EQ(players->DefaulPlayer.get(), hero);
    EXPECT_EQ(players->AnimationController.get(), moves);
    EXPECT_TRUE(players->PlayerIsDefault());
    EXPECT_TRUE(players->IsOriginalPlayer());
    ASSERT_NE(players->PlayerRagdoll(), nullptr);
    EXPECT_EQ(players->PlayerRagdoll(), players->defaultRagdollInstance.get());
    EXPECT_FALSE(players->PlayerRagdoll()->activeSelf());
    EXPECT_EQ(players->PlayerAsTarget(), hero);
    EXPECT_EQ(PlayerManager::Instance(), players);
}

TEST_F(CurrentHero, SwitchingTwiceDestroysTheFirstCopyAndResetBringsTheDefaultBack) {
    GameObject* model = SceneManager::GetActiveScene().FindTemplate("Hero");
    ASSERT_NE(model, nullptr);
    Stick(0, 1);
    Steps(30);
    const Vector3 at = Position();
    // A marker value: the copy has to show the same 60 after the switch.
    hero->Health.Set(60.0f);

    players->SwitchPlayer(model);
    Frame(Dt);
    // These references turn false once their object is destroyed, which is how the second switch
    // is checked below.
    Ref<GameObject> first = players->currPlayerInstance;
    Ref<GameObject> firstRagdoll = players->playerRagdollInstance;
    ASSERT_TRUE(first);
    EXPECT_FALSE(players->IsOriginalPlayer());
    EXPECT_FALSE(players->PlayerIsDefault());
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_NEAR(Vector3::Distance(first->transform()->position(), at), 0.0f, 0.05f);
    EXPECT_NEAR(players->Player->Health.Current, 60.0f, 0.5f);   // the meters carry over

    // Now the outgoing hero is itself a copy, so it and its ragdoll must be destroyed, while the
    // default pair has to survive for the later reset.
    players->SwitchPlayer(model);
    Frame(Dt);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstRagdoll);
    EXPECT_TRUE(players->defaultRagdollInstance);
    EXPECT_TRUE(players->defaultPlayerInstance);

    // The switched hero walks on: it was initialised in the start-up order.
    Steps(20);
    // The stick has been held forward since the start, so 20 steps, 0.4 s, must carry the copy
    // more than half a metre on.
    EXPECT_GT(players->Player->transform()->position().z, at.z + 0.5f);

    players->ResetPlayer();
    Frame(Dt);
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_EQ(players->Player.get(), hero);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_EQ(players->playerRagdollInstance, players->defaultRagdollInstance);
    // Reset again while the default is current changes nothing.
    players->ResetPlayer();
    EXPECT_EQ(players->Player.get(), hero);
}

TEST_F(CurrentHero, ASwitchedHeroTakesTheDefaultHerosAbilityButtonsAndShowsThoseItHas) {
    GameObject* model = SceneManager::GetActiveScene().FindTemplate("Hero");
    ASSERT_NE(model, nullptr);
    GameObject* kickButton = GameObject::Create("KickButton");
    GameObject* sprintButton = GameObject::Create("SprintButton");
    GameObject* ropeButton = GameObject::Create("RopeButton");
    GameObject* flyOn = GameObject::Create("FlyOn");
    GameObject* flyOff = GameObject::Create("FlyOff");
    // The buttons are given to the scene's hero and not to the template, so a copy can only get
    // them through the switch.
    hero->GetComponentInChildren<SuperKick>()->SuperKickButton = kickButton;
    hero->GetComponent<RopeShooter>()->SprintButton = sprintButton;
    hero->GetComponent<RopeShooter>()->ShootRopeButtons = {ropeButton};
    hero->GetComponent<HeroFlight>()->FlyInputs = {flyOn, flyOff};

    struct Case {
        bool rope, fly;
    };
    PlayerSetuperHelper* templateHelper = model->GetComponent<PlayerSetuperHelper>();
    // From the second case on, the hero being replaced is a copy, so the buttons must also pass
    // from copy to copy.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string("rope ") + (c.rope ? "on" : "off") + ", flight " + (c.fly ? "on" : "off"));
        // The flags are changed on the template before the switch, since the new hero is made from
        // it.
        templateHelper->Rope = c.rope;
        templateHelper->SuperFly = c.fly;
        players->SwitchPlayer(model);
        // Shown by the new hero's powers as the switch sets it up.
        EXPECT_EQ(ropeButton->activeSelf(), c.rope);
        EXPECT_EQ(flyOn->activeSelf(), c.fly);
        EXPECT_EQ(flyOff->activeSelf(), c.fly);
        Frame(Dt);
        game::Player* copy = players->Player.get();
        ASSERT_NE(copy, hero);
        EXPECT_EQ(copy->GetComponentInChildren<SuperKick>()->SuperKickButton.get(), kickButton);
        // The references are handed over even when the power is off: with rope off the button is
        // hidden, yet the copy still holds it and can pass it on.
        auto* rope = copy->GetComponent<RopeShooter>();
        EXPECT_EQ(rope->SprintButton.get(), sprintButton);
        ASSERT_EQ(rope->ShootRopeButtons.size(), 1u);
        EXPECT_EQ(rope->ShootRopeButtons[0].get(), ropeButton);
        auto* flight = copy->GetComponent<HeroFlight>();
        ASSERT_EQ(flight->FlyInputs.size(), 2u);
        // The order of the list is kept too: the second entry is still the off button.
        EXPECT_EQ(flight->FlyInputs[1].get(), flyOff);
    }
    // Back to the default hero, whose template has every power: its buttons show again.
    ropeButton->SetActive(false);
    flyOn->SetActive(false);
    // The last case had left the rope button showing, so it was hidden by hand first; otherwise
    // its check below would pass without the reset doing anything.
    players->ResetPlayer();
    EXPECT_EQ(players->Player.get(), hero);
    EXPECT_TRUE(ropeButton->activeSelf());
    EXPECT_TRUE(flyOn->activeSelf());
}

TEST_F(CurrentHero, SwitchingADeadOrJumpingHeroOrToAModelWithoutSetupNeverCrashes) {
    GameObject* bare = SceneManager::GetActiveScene().CreateTemplate("BareHero");
    // This template gets a Player but no PlayerSetuperHelper, so the switch has no setup to read
    // and must log that instead of failing.
    bare->AddComponent<Player>();
    Hold(InputType::Jump);
    Steps(1);
    // The switch comes one step after the jump key went down, while the hero is taking off.
    players->SwitchPlayer(bare);
    EXPECT_TRUE(log.ContainsSubstring("has no PlayerSetuperHelper"));
    Steps(5);
    players->ResetPlayer();
    hero->OnHit(DamageType::Instant, nullptr, 1000.0f, Vector3(), Vector3(), 0.0f);
    // No step runs between the lethal hit and this switch, so the manager has to replace a hero
    // whose death has not been processed yet.
    players->SwitchPlayer(SceneManager::GetActiveScene().FindTemplate("Hero"));
    Steps(5);
    Vector3 p = players->Player->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(CurrentHero, TheLineOfSightStopsAtWallsAndAtTheGivenLength) {
    GameObject* target = ColliderBox("Target", 9, Vector3(0, 0, 12), Vector3(1, 2, 1));
    auto* entity = target->AddComponent<HitEntity>();
    GameObject* open = ColliderBox("Open", 9, Vector3(-8, 0, 0), Vector3(1, 2, 1));
    auto* visible = open->AddComponent<HitEntity>();
    // The boxes were created just now; without the sync the physics queries below could miss them
    // or find them at old positions.
    Physics::SyncTransforms();
    EXPECT_FALSE(players->OnPlayerSignline(entity, 50.0f));   // the wall at z = 8.5 stands between
    // The same target gives the opposite answer: the wall at 8.5 m lies beyond the 5 m tested, so
    // nothing blocks the line. True therefore means no obstacle within the length, not that the
    // target was reached.
    EXPECT_TRUE(players->OnPlayerSignline(entity, 5.0f));     // only the first 5 m are tested
    EXPECT_TRUE(players->OnPlayerSignline(visible));
    EXPECT_FALSE(players->OnPlayerSignline(target->transform()));
}

TEST_F(CurrentHero, AHeroWithoutCapsuleOrAgentLogsAndStillSetsUp) {
    GameObject* odd = GameObject::Create("Odd");
    odd->AddComponent<Rigidbody>();
    // A box stands in for the capsule and no agent is added, so both lookups in the setup fail.
    odd->AddComponent<BoxCollider>();
    odd->AddComponent<Animator>();
    auto* controller = odd->AddComponent<AnimationController>();
    auto* player = odd->AddComponent<Player>();
    auto* initializer = odd->AddComponent<PlayerInitializer>();
    initializer->Initialaize();
    EXPECT_TRUE(log.Contains(LogType::Error, " collider cannot be cast to CapsuleCollider"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find agent"));
    EXPECT_EQ(controller->capsule.get(), nullptr);
    // The controller now runs with a null capsule; these steps show that its updates cope with
    // that.
    Steps(5);
    Vector3 p = player->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(HeroBesideACar, AtTheWheelNpcsAimAtTheSeatAndASwitchTakesTheOldBodyOutFirst) {
    interactions->InstantEnterVehicle(car, false);
    Steps(5);
    ASSERT_TRUE(interactions->inVehicle);
    DriverStatus* seat = car->CurrentDriver.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(players->PlayerAsTarget(), seat) << "not the hidden body in the seat";
    // The count is taken after entering the car, so only a refresh caused by the switch can raise
    // it.
    const int arrows = events->qwestArrowRefreshes;

    players->SwitchPlayer(model);
    Frame(Dt);
    Player* copy = players->Player.get();
    ASSERT_NE(copy, hero);
    EXPECT_FALSE(interactions->inVehicle) << "nobody is left at the wheel";
    // Both sides of the link must be cleared: the car forgets its controller and driver, and the
    // old body is detached. A body left as a child of the seat would be carried along with the
    // car.
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(car->CurrentDriver);
    EXPECT_EQ(hero->transform()->parent(), nullptr) << "the old body is not left in the seat";
    EXPECT_EQ(players->PlayerAsTarget(), copy);
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), copy->transform());
    EXPECT_GT(events->qwestArrowRefreshes, arrows) << "the quest arrow is re-aimed at the new body";
    // A further 0.4 s makes sure that nothing puts the new hero back behind the wheel.
    Steps(20);
    EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(HeroBesideACar, ASwitchSetsTheHerosCameraCollisionAndSavesTheFlashFromTheBodyThatGoes) {
    model->GetComponent<PlayerSetuperHelper>()->CollisionConfigName = "Transformer";
    players->SwitchPlayer(model);
    Frame(Dt);
    EXPECT_EQ(collision->config->GetCurrentMode(), "Transformer");

    // A shot of the switched-in body puts the flash on its muzzle; the next switch destroys that
    // body, but the flash goes back to its owner first.
    weapons->StartShootSFX(players->Player->transform(), ShotSFXType::Gun);
    // The flash is now a child of the copy and would be destroyed along with it.
    ASSERT_EQ(flash->transform()->parent(), players->Player->transform());
    players->SwitchPlayer(model);
    Frame(Dt);
    ASSERT_TRUE(flash) << "the flash light went with the destroyed body";
    EXPECT_EQ(flash->transform()->parent(), weapons->transform());

    // The flash goes onto the copy once more, to test that ResetPlayer rescues it just as
    // SwitchPlayer does.
    weapons->StartShootSFX(players->Player->transform(), ShotSFXType::Gun);
    players->ResetPlayer();
    Frame(Dt);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->transform()->parent(), weapons->transform());
    EXPECT_EQ(collision->config->GetCurrentMode(), "Default");
}

TEST_F(HeroBesideACar, AHeroWhoWantsAnotherCameraModeMakesItTheStartModeUntilTheDefaultComesBack) {
    // The game's camera rig, with its third-person and big third-person modes.
    content::BuildCameraRig(hero->transform());
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_TRUE(cameras->HasCameraMode(CameraMode::Type::ThirdPersonBig));
    CameraMode* usual = cameras->ActivateModeOnStart.get();
    ASSERT_EQ(usual->ModeType(), CameraMode::Type::ThirdPerson);
    players->defaulCameraMode = usual;   // as the default hero found it when the scene started
    Steps(2);

    // The field holds the mode as a plain int, hence the cast.
    model->GetComponent<PlayerSetuperHelper>()->CameraModeType = static_cast<int>(CameraMode::Type::ThirdPersonBig);
    players->SwitchPlayer(model);
    Steps(2);
    ASSERT_TRUE(cameras->ActivateModeOnStart);
    // Two things must change: the mode used at start and, below, the one running now. Setting only
    // the first would leave the current view as it was.
    EXPECT_EQ(cameras->ActivateModeOnStart->ModeType(), CameraMode::Type::ThirdPersonBig);
    ASSERT_NE(cameras->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(cameras->GetCurrentCameraMode()->ModeType(), CameraMode::Type::ThirdPersonBig) << "the mode is reset to it";

    players->ResetPlayer();
    Steps(2);
    // Compared by pointer: the very mode stored before the switch has to return, not just one of
    // the same type.
    EXPECT_EQ(cameras->ActivateModeOnStart.get(), usual);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), usual);
}

} // namespace
} // namespace game::testing
