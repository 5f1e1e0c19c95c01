// The fighting controller's decisions on a small block: which target it chooses, when it
// fights, flees or searches, the return to the quiet controller, and its weapon holder
// choosing, keeping and refilling the weapons of its case.
#include <gtest/gtest.h>

#include <string>

#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

using ControllerType = BaseNPC::NPCControllerType;
using State = SmartHumanoidController::ActionState;

class SmartController : public fixtures::NpcTest {
protected:
    void SetUp() override {
        NpcTest::SetUp();
        GameObject* ground = ColliderBox("Ground", 8, Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        (void)ground;
        holder = smartController->gameObject()->AddComponent<SmartHumanoidWeaponController>();
        smartController->WeaponController = holder;
        Frame();
    }

    // A pistol (cartridge `cartridge`, reserve `reserve`) and the fists, in that order.
    WeaponForSmartHumanoidNPC* Case(const std::string& name, int cartridge, int reserve, bool withFists = true) {
        GameObject* root = SceneManager::GetActiveScene().CreateTemplate(name);
        auto* weaponCase = root->AddComponent<WeaponForSmartHumanoidNPC>();
        GameObject* hand = GameObject::Create("Right", root->transform());
        weaponCase->RightHandWeaponPlaceholder = hand;
        GameObject* gun = GameObject::Create("Gun", hand->transform());
        auto* pistol = gun->AddComponent<RangedWeapon>();
        pistol->Name = "Pistol";
        pistol->RangedWeaponType = RangedWeaponType::Pistol;
        pistol->AttackDistance = 40;
        pistol->Damage = 10;
        pistol->AttackDelay = 0.5f;
        pistol->AmmoCartridgeCapacity = cartridge;
        pistol->AmmoOutOfCartridgeCount = reserve;
        pistol->RangedFireDistanceNPC = 12.0f;
        if (withFists) {
            auto* fists = GameObject::Create("Fists", root->transform())->AddComponent<MeleeWeapon>();
            fists->Name = "Fists";
            fists->AttackDelay = 1.0f;
        }
        return weaponCase;
    }

    // A person of a faction with health `health` of 100 standing at `at`, registered.
    HitEntity* Person(const char* name, Faction faction, const Vector3& at, float health = 100.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform()->set_position(at);
        auto* person = object->AddComponent<HitEntity>();
        person->Faction = faction;
        person->Health.Max = 100.0f;
        person->Initialization(true);
        person->Health.Current = health;
        return person;
    }

    // A gang member turned fighter at `at`, with `temper`.
    SmartHumanoidController* Fighter(const Vector3& at, ActionType temper = ActionType::Agressive,
                                     WeaponForSmartHumanoidNPC* weapons = nullptr) {
        GameObject* npcTemplate = NpcTemplate("Gangster" + std::to_string(++made), Faction::Gang);
        auto* links = npcTemplate->GetComponent<SpecificNPCLinks>();
        links->SmartActionType = temper;
        links->UsingWeapons = weapons;
        HumanoidStatusNPC* status = Spawn(npcTemplate, at);
        status->Health.Setup(100.0f, 100.0f);
        npc = status->BaseNPC.get();
        return static_cast<SmartHumanoidController*>(npc->ChangeController(ControllerType::Smart));
    }

    SmartHumanoidWeaponController* holder = nullptr;
    BaseNPC* npc = nullptr;
    int made = 0;
};

// The three lists in order: who hit it beats what it sees, however near; what it sees beats
// the lower-priority list; within a list the nearest wins. Friends and itself are never
// taken; a dead target and one gone back to the pool leave every list at the next choice.
TEST_F(SmartController, ChoosesTheNearestTargetOfTheFirstListThatHasOne) {
    SmartHumanoidController* smart = Fighter(Vector3::zero);
    HitEntity* farCop = Person("FarCop", Faction::Police, Vector3(0, 0, 20));
    HitEntity* nearCop = Person("NearCop", Faction::Police, Vector3(0, 0, 3));
    HitEntity* midCop = Person("MidCop", Faction::Police, Vector3(0, 0, 6));
    HitEntity* driver = Person("Driver", Faction::Police, Vector3(0, 0, 1));
    HitEntity* brother = Person("Brother", Faction::Gang, Vector3(0, 0, 2));
    smart->AddTarget(brother, false);
    smart->AddTarget(npc->StatusNpc.get(), false);
    EXPECT_TRUE(smart->TargetsInSight().empty()) << "neither a friend nor itself";

    smart->AddTarget(driver, true);
    float range = 0.0f;
    EXPECT_EQ(smart->FindNearesEnemyTarget(range), driver) << "only the lower-priority list has one";
    smart->AddTarget(midCop, false);
    smart->AddTarget(nearCop, false);
    EXPECT_EQ(smart->FindNearesEnemyTarget(range), nearCop);
    EXPECT_NEAR(range, 9.0f, 1e-3f);
    smart->AddPersonalTarget(farCop);
    EXPECT_EQ(smart->FindNearesEnemyTarget(range), farCop) << "who hit it comes first";

    farCop->Dead = true;
    EXPECT_EQ(smart->FindNearesEnemyTarget(range), nearCop);
    EXPECT_TRUE(smart->PersonalTargets().empty());
    nearCop->gameObject()->SetActive(false);   // gone back to a pool
    EXPECT_EQ(smart->FindNearesEnemyTarget(range), midCop);
    EXPECT_EQ(smart->TargetsInSight().size(), 1u);
    Object::Destroy(midCop->gameObject());
    Frame();
    HitEntity* left = smart->FindNearesEnemyTarget(range);
    EXPECT_EQ(left, driver) << "a destroyed target is dropped, the next list is tried";
}

// The sight list takes only hostile targets, a maniac every one that is not a friend; who hit
// it may be anyone not a friend.
TEST_F(SmartController, TheSightFilterTakesHostilesAndTheManiacEveryStranger) {
    struct Case {
        Faction faction;
        bool maniac;
        bool personal;
        bool chosen;
    } cases[] = {
        {Faction::Police, false, false, true},   {Faction::Civilian, false, false, false},
        {Faction::Civilian, true, false, true},  {Faction::Civilian, false, true, true},
        {Faction::Gang, true, true, false},
    };
    for (const Case& c : cases) {
        SmartHumanoidController* smart = Fighter(Vector3::zero);
        smart->IsFCKingManiac = c.maniac;
        HitEntity* other = Person("Other", c.faction, Vector3(0, 0, 4));
        if (c.personal) smart->AddPersonalTarget(other);
        else smart->AddTarget(other, false);
        float range = 0.0f;
        EXPECT_EQ(smart->FindNearesEnemyTarget(range) == other, c.chosen)
            << static_cast<int>(c.faction) << " maniac " << c.maniac << " personal " << c.personal;
        smart->IsFCKingManiac = false;
        pool->ReturnToPool(npc->gameObject());
    }
}

// By temper: the aggressive one fights, the neutral one fights while above 30 % of its health
// and flees at 30 % or below, the coward flees; a flight sprints at 2.5 times the run for the
// sprint time, then runs.
TEST_F(SmartController, FightsOrFleesByTemperAndHealth) {
    struct Case {
        ActionType temper;
        float health;
        State state;
    } cases[] = {
        {ActionType::Agressive, 10.0f, State::Enemy}, {ActionType::Neutral, 31.0f, State::Enemy},
        {ActionType::Neutral, 30.0f, State::RunOut},  {ActionType::Coward, 100.0f, State::RunOut},
    };
    for (const Case& c : cases) {
        SmartHumanoidController* smart = Fighter(Vector3::zero, c.temper);
        npc->StatusNpc->Health.Current = c.health;
        HitEntity* cop = Person("Cop", Faction::Police, Vector3(0, 0, 8));
        smart->AddPersonalTarget(cop);
        smart->SlowUpdate();
        EXPECT_EQ(smart->CurrentActionState(), c.state) << static_cast<int>(c.temper) << " at " << c.health;
        EXPECT_EQ(smart->EnemyTarget(), cop);
        if (c.state == State::RunOut) {
            EXPECT_TRUE(smart->MoveToDestination());
            EXPECT_FLOAT_EQ(smart->MoveSpeed(), 2.5f);
            Frames(110);   // 2.2 s: past the sprint
            smart->SlowUpdate();
            EXPECT_FLOAT_EQ(smart->MoveSpeed(), 1.0f);
        }
        pool->ReturnToPool(npc->gameObject());
        Object::Destroy(cop->gameObject());
        Frame();
    }
}

// A fighter who loses its target goes to where it was last seen; once the search delay has
// run out (each hit restarts it) it searches for 3 s and hands the NPC back to its quiet
// controller.
TEST_F(SmartController, LosesItsTargetSearchesAndFallsBackToTheQuietController) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Gangster", Faction::Gang), Vector3::zero);
    npc = status->BaseNPC.get();
    HitEntity* cop = Person("Cop", Faction::Police, Vector3(0, 0, 10));
    status->OnStatusAlarm(cop);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    npc->SpecificNpcLinks->SmartActionType = ActionType::Agressive;
    smart->NPCActionType = ActionType::Agressive;
    Frames(30);
    EXPECT_EQ(smart->CurrentActionState(), State::Enemy);

    cop->Dead = true;
    Frames(30);
    EXPECT_EQ(smart->EnemyTarget(), nullptr);
    EXPECT_TRUE(smart->MoveToDestination()) << "on to the last seen point";
    EXPECT_EQ(npc->CurrentControllerType(), ControllerType::Smart);

    // The delay counts the fixed step per decision: 25 decisions (12.5 s) before the search.
    Frames(500);
    EXPECT_EQ(npc->CurrentControllerType(), ControllerType::Smart);
    status->OnHit(DamageType::Collision, nullptr, 1.0f, Vector3::zero, Vector3::zero);
    EXPECT_FLOAT_EQ(smart->BackToTargetSearchingTimer(), 0.5f) << "a hit restarts the delay";
    Frames(850);   // 12.5 s of delay again, then 3 s of searching
    EXPECT_EQ(npc->CurrentControllerType(), ControllerType::Simple);
    EXPECT_FALSE(smart->IsInited());
}

// The holder takes the case from the pool: the gun in hand first (the fists when it is dry),
// the gun's pose reported while not attacking, its reach taken as the controller's ranged
// distance; a second NPC taking the case gets the reserve it had at first use.
TEST_F(SmartController, TheHolderChoosesKeepsAndRefillsTheCasesWeapons) {
    WeaponForSmartHumanoidNPC* weapons = Case("GangCase", 2, 3);
    SmartHumanoidController* smart = Fighter(Vector3::zero, ActionType::Agressive, weapons);
    ASSERT_EQ(holder->Weapons.size(), 0u) << "the template's holder stays empty";
    SmartHumanoidWeaponController* hand = smart->WeaponController.get();
    ASSERT_EQ(hand->Weapons.size(), 2u);
    auto* pistol = dynamic_cast<RangedWeapon*>(hand->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
    EXPECT_FALSE(hand->Weapons[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(smart->RangeAttackDistance, 12.0f);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 2);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 1);

    const AttackState& idle = hand->UpdateAttackState(false);
    EXPECT_EQ(idle.RangedWeaponType, RangedWeaponType::Pistol);
    EXPECT_FALSE(idle.Aim);
    EXPECT_FALSE(idle.CanAttack);
    const AttackState& aiming = hand->UpdateAttackState(true);
    EXPECT_TRUE(aiming.Aim);
    EXPECT_TRUE(aiming.CanAttack);

    // Up close the fists, at mid range the gun again.
    smart->SwitchOnComfortWeapon(1.5f);
    EXPECT_NE(dynamic_cast<MeleeWeapon*>(hand->CurrentWeapon()), nullptr);
    EXPECT_FLOAT_EQ(smart->AttackDistance(), smart->MeleeAttackDistance);
    smart->SwitchOnComfortWeapon(10.0f);
    EXPECT_EQ(hand->CurrentWeapon(), pistol);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 2) << "the cartridge went to the reserve and came back";

    // Dry: no ammunition left makes the holder's check false and the fists come out.
    pistol->set_AmmoInCartridgeCount(0);
    pistol->AmmoOutOfCartridgeCount = 0;
    EXPECT_FALSE(hand->CheckCurrentWeaponAmmoExist());
    EXPECT_FALSE(hand->ActivateWeaponByType(WeaponArchetype::Ranged) && hand->CurrentWeapon() != pistol);
    Frame();
    EXPECT_NE(dynamic_cast<MeleeWeapon*>(hand->CurrentWeapon()), nullptr) << "the attack update took the fists";

    pool->ReturnToPool(npc->gameObject());
    Fighter(Vector3(5, 0, 0), ActionType::Agressive, weapons);
    auto* again = dynamic_cast<RangedWeapon*>(
        static_cast<SmartHumanoidController*>(npc->CurrentController())->WeaponController->CurrentWeapon());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, pistol) << "the same pooled case";
    EXPECT_EQ(again->AmmoCount(), 3) << "its first reserve back";
}

// A case of one weapon holds it whatever it is; a fighter with no case holds nothing and its
// attack state never lets it attack.
TEST_F(SmartController, ASingleWeaponStaysInHandAndNoCaseMeansNoAttack) {
    SmartHumanoidController* smart = Fighter(Vector3::zero, ActionType::Agressive, Case("OneGun", 4, 0, false));
    SmartHumanoidWeaponController* hand = smart->WeaponController.get();
    Weapon* only = hand->CurrentWeapon();
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(hand->ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_FALSE(hand->ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_EQ(hand->CurrentWeapon(), only);
    pool->ReturnToPool(npc->gameObject());

    SmartHumanoidController* bare = Fighter(Vector3::zero);
    EXPECT_EQ(bare->WeaponController->CurrentWeapon(), nullptr);
    const AttackState& state = bare->WeaponController->UpdateAttackState(true);
    EXPECT_FALSE(state.CanAttack);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::None);
    EXPECT_EQ(state.RangedAttackState, RangedAttackState::None);
}

// A recorded target that dies or goes back to the pool before the shot's cue is not shot at:
// no round is spent on it.
TEST_F(SmartController, AShotAtATargetThatIsGoneIsNeverFired) {
    SmartHumanoidController* smart = Fighter(Vector3::zero, ActionType::Agressive, Case("GangCase", 5, 5));
    SmartHumanoidWeaponController* hand = smart->WeaponController.get();
    auto* pistol = dynamic_cast<RangedWeapon*>(hand->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    struct Case {
        const char* how;
        void (*gone)(HitEntity*);
    } cases[] = {
        {"dead", [](HitEntity* cop) { cop->Dead = true; }},
        {"pooled", [](HitEntity* cop) { cop->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        HitEntity* cop = Person("Cop", Faction::Police, Vector3(0, 0, 6));
        hand->Attack(cop);
        c.gone(cop);
        hand->InvokedAttack();
        EXPECT_EQ(pistol->AmmoInCartridgeCount(), 5) << c.how;
        EXPECT_EQ(hand->AttackTarget().Victim.get(), nullptr) << c.how;
    }
}

// The reach of the gun: a target must be strictly inside it to be attacked; one that floats
// 1.5 m above the ground is fought from twice as far.
TEST_F(SmartController, AttacksStrictlyWithinReachAndTwiceAsFarAtATargetInTheAir) {
    struct Row {
        float height;
        float distance;
        float reach;
        bool attacked;
    } rows[] = {
        {0.0f, 11.9f, 12.0f, true},
        {0.0f, 12.0f, 12.0f, false},
        {1.5f, 20.0f, 24.0f, true},
        {1.5f, 24.5f, 24.0f, false},
    };
    WeaponForSmartHumanoidNPC* weapons = Case("GangCase", 8, 8);
    for (const Row& c : rows) {
        SmartHumanoidController* smart = Fighter(Vector3::zero, ActionType::Agressive, weapons);
        HitEntity* cop = Person("Cop", Faction::Police, Vector3(0, c.height, c.distance));
        smart->AddPersonalTarget(cop);
        smart->SlowUpdate();
        EXPECT_FLOAT_EQ(smart->AttackDistance(), c.reach) << c.height << " m up, " << c.distance << " m off";
        EXPECT_EQ(smart->AttackEnemy(), c.attacked) << c.height << " m up, " << c.distance << " m off";
        pool->ReturnToPool(npc->gameObject());
        Object::Destroy(cop->gameObject());
        Frame();
    }
}

// A fighter with a path finder but no navigation mesh under it says so once and still
// fights where it stands.
TEST_F(SmartController, OffTheNavigationMeshItSaysSoOnceAndFightsWhereItStands) {
    auto* agent = smartController->gameObject()->AddComponent<NavMeshAgent>();
    agent->set_enabled(false);
    smartController->NavAgent = agent;
    platform::LogCapture log;
    SmartHumanoidController* smart = Fighter(Vector3::zero);
    HitEntity* cop = Person("Cop", Faction::Police, Vector3(0, 0, 2));
    smart->AddPersonalTarget(cop);
    Frames(60);
    EXPECT_EQ(smart->CurrentActionState(), State::Enemy);
    EXPECT_FALSE(smart->MoveToDestination());
    int lines = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("stands off the navigation mesh: it fights where it stands") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

} // namespace
