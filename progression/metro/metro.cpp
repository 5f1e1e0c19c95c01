/*
 * Runs one station's end of a metro ride, sharing CurrentMetro, TerminusMetro and InMetro with the
 * manager. A hero low enough in the trigger makes the station current and calls the manager's
 * GetInMetro, which comes back through EnterInMetro for the descent cutscene. The ride ends in
 * ExitFromMetro of the chosen station, which moves the hero before the ascent cutscene starts.
 * Both the end of the ascent and a forced end of the descent go through ExitMetroCallback, which
 * clears InMetro so that another ride can begin.
 */
#include "progression/metro/metro.h"

#include "camera_input/camera/camera_manager.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/cutscenes/cutscene_manager.h"
#include "progression/metro/metro_manager.h"
#include "ui/map/mark_for_mini_map.h"

namespace game {

METHODS(Metro, {"ExitFromMetro", &Metro::ExitFromMetro}, {"ExitMetroCallback", &Metro::ExitMetroCallback});

namespace {

Player* CurrentHero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player.get() : nullptr;
}

// Puts the hero, standing still, at a place and heading; the camera follows him there.
void PutHero(Player& hero, const Vector3& position, const Quaternion& rotation) {
    // The guard against tunnelling measures from the new place, not from the old one.
    if (auto* guard = hero.GetComponent<DontGoThroughThings>()) guard->SetPrevPostion(position + guard->offset);
    hero.transform()->set_position(position);
    hero.transform()->set_rotation(rotation);
    // The rigidbody gets the same pose as the transform, and both velocities are cleared so that
    // the speed he had before the move does not carry him off the new place.
    if (Rigidbody* body = hero.GetComponent<Rigidbody>()) {
        body->set_position(position);
        body->set_rotation(rotation);
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
    if (CameraManager* cameras = CameraManager::Instance())
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->Reset();
}

} // namespace

void Metro::Awake() {
    if (!MetroMark) MetroMark = GetComponentInChildren<MetroMarkForMiniMap>(true);
}

void Metro::Start() {
    if (MetroManager* manager = MetroManager::TryInstance()) manager->RegisterMetro(this);
    else Debug::LogError("Metro Manager not found");
}

void Metro::OnDestroy() {
    if (MetroManager* manager = MetroManager::TryInstance()) {
        // Dead references are swept out along with this station, so the list holds no station that
        // is gone.
        std::erase_if(manager->Metros, [this](const Ref<Metro>& m) { return !m || m.get() == this; });
        if (manager->CurrentMetro.get() == this) manager->CurrentMetro = nullptr;
        if (manager->TerminusMetro.get() == this) manager->TerminusMetro = nullptr;
    }
}

void Metro::OnTriggerEnter(Collider& other) {
    Player* hero = CurrentHero();
    if (!hero || other.GetComponentInParent<Player>() != hero) return;
    const Player::MoveState state = hero->defMoveState;
    if (state == Player::MoveState::Fly || state == Player::MoveState::FlySprint || state == Player::MoveState::FlyAim)
        return;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle)
        return;
    // With the limit at -2 and the station at height 10, a hero at 7.5 gives -2.5 and goes down,
    // while one at exactly 8 gives -2 and is turned away.
    if (hero->transform()->position().y - transform()->position().y >= MetroHight) return;
    MetroManager* manager = MetroManager::TryInstance();
    if (!manager) {
        Debug::LogError("Metro Manager not found");
        return;
    }
    // Must be set before GetInMetro, which does nothing without a current station.
    manager->CurrentMetro = this;
    manager->GetInMetro();
}

void Metro::EnterInMetro(std::function<void()> callback) {
    MetroManager::Instance().CurrentMetro = this;
    Debug::Log("Metro: the hero goes down at " + gameObject()->name);
    // The cutscene may end after this station is destroyed, so the lambda tests the reference
    // instead of using a bare this.
    Ref<Metro> self = this;
    CutsceneManager* descent = MainEnterCutsceneManager.get();
    if (!descent) {
        Debug::LogWarning("Metro " + gameObject()->name + " has no descent cutscene");
        if (callback) callback();
        return;
    }
    descent->Init(std::move(callback), [self] {
        if (self) self->ExitMetroCallback();
    });
}

void Metro::ExitFromMetro() {
    MetroManager& manager = MetroManager::Instance();
    manager.CurrentMetro = this;
    // Cleared here, so a caller that still needs the terminus must keep its own pointer, as
    // TakeTheSubway does.
    manager.TerminusMetro = nullptr;
    Transform* exit = EnterPoint.get();
    if (!exit) Debug::LogError("Metro " + gameObject()->name + " has no exit point; the hero comes up at the station itself");
    if (Player* hero = CurrentHero()) {
        Transform* place = exit ? exit : transform();
        PutHero(*hero, place->position(), place->rotation());
    }
    Debug::Log("Metro: the hero comes up at " + gameObject()->name);
    Ref<Metro> self = this;
    auto leave = [self] {
        if (self) self->ExitMetroCallback();
    };
    CutsceneManager* ascent = MainExitCutsceneManager.get();
    if (!ascent) {
        Debug::LogWarning("Metro " + gameObject()->name + " has no ascent cutscene");
        // Without a cutscene nothing else would clear InMetro, and GetInMetro would refuse every
        // later ride.
        leave();
        return;
    }
    ascent->Init(leave, leave);
}

void Metro::ExitMetroCallback() {
    if (MetroManager* manager = MetroManager::TryInstance()) manager->InMetro = false;
}

} // namespace game
