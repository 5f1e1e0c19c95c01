/*
 * Assembles a hero and the managers around him by hand, on top of the vehicle scene. Each
 * component is created first and then has its references assigned, so the hero is complete before
 * the player manager points at him and the resurrection points exist before the death manager
 * takes them. Tests reach everything through the protected pointers, which SetUp fills.
 */
#pragma once
// The flat vehicle fixture with a hero: a capsule body under the player manager, the
// resurrection points and the death manager, the player's money and the event router.
#include <string>

#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"

namespace fixtures {

// A derived fixture that overrides SetUp must call this one first; until then the pointers below
// are null.
class HeroTest : public VehicleTest {
protected:
    void SetUp() override {
        // The base scene comes first, since the hero is placed into it.
        VehicleTest::SetUp();
        using namespace platform;
        GameObject* heroObject = GameObject::Create("Hero");
        heroObject->layer = 9;
        heroObject->tag = "Player";
        auto* capsule = heroObject->AddComponent<CapsuleCollider>();
        capsule->set_height(1.8f);
        // Half of the 1.8 height, so the capsule's bottom is at the object's origin and the hero's
        // position is that of his feet.
        capsule->set_center({0, 0.9f, 0});
        auto* body = heroObject->AddComponent<Rigidbody>();
        body->set_mass(80.0f);
        // Keeps physics from tipping the capsule over.
        body->set_freezeRotation(true);
        hero = heroObject->AddComponent<game::Player>();
        // The hero's collider and body are assigned here explicitly, so both components have to be
        // added before this point.
        hero->collider = capsule;
        hero->rigidbody = body;
        hero->BlockedLayerMask = LayerMask::GetMask("ComplexStaticObject");
        heroObject->transform()->set_position({-3.0f, 0.0f, 0.3f});
        players = GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        players->Player = hero;
        events = GameObject::Create("GameEventManager")->AddComponent<game::GameEventManager>();
        info = GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfoManager>();

        GameObject* points = GameObject::Create("Points");
        // The four points lie far from the hero's start and from one another, so a resurrection's
        // destination can be told from his position alone.
        hospital = Point("Hospital", points, {100, 0, 150});
        police = Point("Police", points, {-100, 0, 150});
        portWest = Point("PortWest", points, {-200, 0, -480});
        portEast = Point("PortEast", points, {200, 0, -480});
        deaths = GameObject::Create("PlayerDieManager")->AddComponent<game::PlayerDieManager>();
        deaths->HospitalRessurectPoint = hospital;
        deaths->PoliceRessurectPoint = police;
        // Two ports, west and east at the same z, so a choice between them depends on the x side.
        deaths->Ports = {portWest, portEast};
    }
    // The parent stands at the origin, so the world position set here is also the local one.
    static platform::GameObject* Point(const char* name, platform::GameObject* parent, const platform::Vector3& at) {
        platform::GameObject* point = platform::GameObject::Create(name, parent->transform());
        point->transform()->set_position(at);
        return point;
    }

    // Plain pointers that own nothing: the objects belong to the scene, and a test that destroys
    // one must not use its pointer afterwards.
    game::Player* hero = nullptr;
    game::PlayerManager* players = nullptr;
    game::GameEventManager* events = nullptr;
    game::PlayerInfoManager* info = nullptr;
    game::PlayerDieManager* deaths = nullptr;
    platform::GameObject* hospital = nullptr;
    platform::GameObject* police = nullptr;
    platform::GameObject* portWest = nullptr;
    platform::GameObject* portEast = nullptr;
};

} // namespace fixtures
