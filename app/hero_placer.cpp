/*
 * Moves the hero in two stages: first each reason to refuse is checked and the ground is found,
 * then the collision guard, transform, rigidbody and camera are updated in that order. Nothing in
 * the scene changes before the last refusal, so a false result leaves the hero where he was.
 */
#include "app/hero_placer.h"

#include <cstdio>
#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "platform/platform.h"

namespace app {

using namespace platform;

bool HeroPlacer::Place(float x, float z, float heading, const std::string& where) {
    GameObject* object = GameObject::FindGameObjectWithTag("Player");
    game::Player* hero = object ? object->GetComponent<game::Player>() : nullptr;
    if (!hero) {
        Debug::LogWarning("script " + where + ": no hero to place");
        return false;
    }
    if (hero->IsDead()) {
        Debug::LogWarning("script " + where + ": the hero is dead; not placed");
        return false;
    }
    game::PlayerInteractionsManager* interactions = game::PlayerInteractionsManager::Instance();
    // Without an interactions manager the hero counts as being on foot.
    if (interactions && interactions->inVehicle) {
        Debug::LogWarning("script " + where + ": the hero is in a vehicle; not placed");
        return false;
    }
    // The highest solid thing under the point that is not the hero himself (nor a trigger).
    const RaycastHit* ground = nullptr;
    // RaycastAll promises no order, so the loop below looks for the shortest distance itself. From
    // 1000 up, a roof at height 30 is hit at 970 and the street at 12 at 988, so the roof wins.
    // Anything above the start height is not seen.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(x, 1000.0f, z), Vector3::down, Mathf::Infinity,
                                                             Physics::DefaultRaycastLayers,
                                                             QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits) {
        // Without this, placing the hero where he already stands would find his own colliders
        // first and set him on top of himself.
        if (!hit.transform || hit.transform->IsChildOf(hero->transform())) continue;
        // The pointer refers into hits, which must stay alive and unchanged until the point is
        // read below.
        if (!ground || hit.distance < ground->distance) ground = &hit;
    }
    if (!ground) {
        Debug::LogWarning("script " + where + ": nothing to stand on under the point; the hero is not placed");
        return false;
    }
    const Vector3 position = ground->point;
    const Quaternion rotation = Quaternion::Euler(0.0f, heading, 0.0f);
    // The guard against tunnelling measures from the new place, not from the old one.
    if (auto* guard = hero->GetComponent<game::DontGoThroughThings>()) guard->SetPrevPostion(position + guard->offset);
    hero->transform()->set_position(position);
    hero->transform()->set_rotation(rotation);
    // The body gets the same pose as the transform, and both velocities are cleared so that a fall
    // or run from before does not carry him off the spot.
    if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
        body->set_position(position);
        body->set_rotation(rotation);
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
    if (game::CameraManager* cameras = game::CameraManager::Instance()) {
        // The target is set before the reset, so the mode is reset with the hero already as its
        // target.
        cameras->SetCameraTarget(hero->transform());
        if (game::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->Reset();
    }
    char line[128];
    std::snprintf(line, sizeof line, "script: hero placed at (%.2f, %.2f, %.2f)", static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z));
    Debug::Log(line);
    return true;
}

} // namespace app
