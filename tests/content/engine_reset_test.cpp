// A reset engine forgets what the game keeps for the whole run (the layer numbers it looked
// up, the entity registry, the shop's record of bought items, run-wide switches), so that
// each test starts as a new run of `city` does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_input/input/input_wrapper.h"
#include "camera_input/utils/cursor_locking.h"
#include "camera_input/utils/debug_draw.h"
#include "character/abilities/super_kick.h"
#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "character/hero/target_manager.h"
#include "character/people/human.h"
#include "character/sensors/fast_spawn_area.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "core/scenes/m_application.h"
#include "core/sound/ambient_sound_point.h"
#include "core/updates/gameplay_utils.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/shop_manager.h"
#include "vehicles_traffic/controllers/car_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

using namespace game;

namespace {

// Each test here follows one pattern: it puts a value that a fresh run would not have into static
// or singleton state, calls Engine::Instance().Reset(), and reads the same state back. The dirty
// value has to differ from the expected one, or a reset that did nothing would pass. The state
// belongs to the game classes and outlives a single test body, so a field the reset misses could
// carry over into whichever test runs next in the process.
class EngineResetOfTheGame : public fixtures::EngineTest {};

TEST_F(EngineResetOfTheGame, LayerNumbersAreLookedUpAgain) {
    // One row per cached number: the name is for the failure message, and the pointer lets a
    // single loop dirty and check statics of unrelated classes.
    struct Cache {
        const char* name;
        int* number;
        int unknown;   // the value that makes the owner look the layer up
    };
    // The expected value differs by owner: the DrivableVehicle rows go back to 0, the others to
    // -1. A new row must use the value its own class treats as not looked up.
    const std::vector<Cache> caches = {
        {"AmbientSoundPoint::AmbiantSoundLayer", &AmbientSoundPoint::AmbiantSoundLayer, -1},
        {"TargetManager::chatacterLayerNumber", &TargetManager::chatacterLayerNumber, -1},
        {"Player::smallDynamicLayerNumber", &Player::smallDynamicLayerNumber, -1},
        {"WaterSensor::WaterLayerNumber", &WaterSensor::WaterLayerNumber, -1},
        {"Human::chatacterLayerNumber", &Human::chatacterLayerNumber, -1},
        {"Human::bigDynamicLayerNumber", &Human::bigDynamicLayerNumber, -1},
        {"RagdollDamageReciever::terrainLayerNumber", &RagdollDamageReciever::terrainLayerNumber, -1},
        {"RagdollDamageReciever::staticObjectLayerNumber", &RagdollDamageReciever::staticObjectLayerNumber, -1},
        {"RagdollDamageReciever::complexStaticObjectLayerNumber",
         &RagdollDamageReciever::complexStaticObjectLayerNumber, -1},
        {"RagdollDamageReciever::WaterLayerNumber", &RagdollDamageReciever::WaterLayerNumber, -1},
        {"RagdollWakeUper::BigDynamicLayerNumber", &RagdollWakeUper::BigDynamicLayerNumber, -1},
        {"HumanoidStatusNPC::SmallDynamicLayerNumber", &HumanoidStatusNPC::SmallDynamicLayerNumber, -1},
        {"BaseStatusNPC::bigDynamicLayerNumber", &BaseStatusNPC::bigDynamicLayerNumber, -1},
        {"CarController::terrainLayerNumber", &CarController::terrainLayerNumber, -1},
        {"CarController::chatacterLayerNumber", &CarController::chatacterLayerNumber, -1},
        {"CarController::staticObjectLayerNumber", &CarController::staticObjectLayerNumber, -1},
        {"CarController::smallDynamicLayerNumber", &CarController::smallDynamicLayerNumber, -1},
        {"CarController::complexStaticObjectLayerNumber", &CarController::complexStaticObjectLayerNumber, -1},
        {"CarController::bigDynamicLayerNumber", &CarController::bigDynamicLayerNumber, -1},
        {"CarController::defaultLayerNumber", &CarController::defaultLayerNumber, -1},
        {"DrivableVehicle::terrainLayerNumber", &DrivableVehicle::terrainLayerNumber, 0},
        {"DrivableVehicle::chatacterLayerNumber", &DrivableVehicle::chatacterLayerNumber, 0},
        {"DrivableVehicle::staticObjectLayerNumber", &DrivableVehicle::staticObjectLayerNumber, 0},
        {"DrivableVehicle::smallDynamicLayerNumber", &DrivableVehicle::smallDynamicLayerNumber, 0},
        {"DrivableVehicle::complexStaticObjectLayerNumber", &DrivableVehicle::complexStaticObjectLayerNumber, 0},
        {"DrivableVehicle::bigDynamicLayerNumber", &DrivableVehicle::bigDynamicLayerNumber, 0},
        {"DrivableVehicle::defaultLayerNumber", &DrivableVehicle::defaultLayerNumber, 0},
    };
    // 30 equals neither -1 nor 0, so a cache the reset skips still reads 30 below and fails.
    for (const Cache& cache : caches) *cache.number = 30;   // as if looked up under other names
    Engine::Instance().Reset();
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every stale
    // cache.
    for (const Cache& cache : caches) EXPECT_EQ(*cache.number, cache.unknown) << cache.name;
}

TEST_F(EngineResetOfTheGame, TheEntityRegistryStartsEmpty) {
    auto* enemy = GameObject::Create("Enemy")->AddComponent<HitEntity>();
    auto* hero = GameObject::Create("Hero")->AddComponent<HitEntity>();
    // This reference is taken before the reset and read after it, so the test relies on the
    // registry being emptied in place, not replaced by another object.
    EntityManager& registry = EntityManager::Instance();
    registry.Register(enemy);
    registry.RegisterPlayer(hero);
    int heard = 0;
    // The listener counts through a pointer to the local above and is subscribed by address, so
    // both must live until the Invoke at the end of the test.
    struct Listener {
        int* heard;
        void OnKill(HitEntity*) { ++*heard; }
    } listener{&heard};
    registry.PlayerKillEvent.Subscribe(&listener, &Listener::OnKill);
    // Two entities are registered but the count is 1: the hero is not counted among the enemies.
    // The check also shows that the 0 expected later comes from the reset.
    ASSERT_EQ(registry.EnemiesCount(), 1);

    Engine::Instance().Reset();

    EXPECT_EQ(registry.EnemiesCount(), 0);
    EXPECT_EQ(registry.PlayersCount(), 0);
    EXPECT_EQ(registry.LivingRagdollsCount(), 0);
    EXPECT_EQ(registry.KillExperience(), 0);
    // OnKill ignores its argument, so null is enough here; a subscription that survived would
    // raise heard to 1.
    registry.PlayerKillEvent.Invoke(nullptr);
    EXPECT_EQ(heard, 0) << "the listeners of the last run are gone";
}

TEST_F(EngineResetOfTheGame, TheShopReadsTheBoughtItemsOfTheNewStore) {
    ShopManager::SetBIValue(42, 3);
    // Shows that the 3 can be read back first; without this, the 0 below would prove nothing.
    ASSERT_EQ(ShopManager::GetBIValue(42, false), 3);
    Engine::Instance().Reset();
    // The store is opened after the reset, so a 3 read below would point to a record kept from
    // before.
    PlayerPrefs::OpenInMemory();
    EXPECT_EQ(ShopManager::GetBIValue(42, false), 0);
    EXPECT_FALSE(ShopManager::BoughtAlredy(42));
}

TEST_F(EngineResetOfTheGame, RunWideSwitchesStartAsInANewRun) {
    // The switches' own code is what sets them in play (and links their resets in).
    ASSERT_FALSE(FastSpawnArea::PlayerInArea());
    ASSERT_TRUE(utils::DebugDraw::Instance());
    // Each value set from here on is unlike its starting one, for example a time scale of 0.25
    // against 1 and level 7 against 1. DebugDraw::Enabled starts as true, so it is the switch to
    // turn off.
    FastSpawnArea::lastTimeTriggerStay = 5.0f;
    SuperKick::isInKickState = true;
    GameplayUtils::_currentTimeScale = 0.25f;
    InputWrapper::Mobile = true;
    utils::CursorLocking::IsLocked = true;
    utils::DebugDraw::Enabled = false;
    MApplication::set_CurrentLevel(7);

    Engine::Instance().Reset();

    // Exact comparison works for these floats, since 0 and 1 are represented exactly and are
    // expected as assigned, not computed.
    EXPECT_EQ(FastSpawnArea::lastTimeTriggerStay, 0.0f);
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_EQ(GameplayUtils::_currentTimeScale, 1.0f);
    EXPECT_FALSE(InputWrapper::Mobile);
    EXPECT_FALSE(utils::CursorLocking::IsLocked);
    EXPECT_TRUE(utils::DebugDraw::Enabled);
    // The level starts at 1, not 0, so clearing it to zero would fail here.
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
}

} // namespace
