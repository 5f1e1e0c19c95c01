/*
 * Drives the camera demos from on-screen buttons. OnGUI draws the two button lists and hands a
 * clicked name to SetUp or PlayEffect. Modes are looked up in a table that pairs each with its
 * input preset and marker state, while effects are created by the EffectManager and then played.
 * Managers are fetched on each use, so a scene without them gets a warning and a false result.
 */
#include "camera_input/samples/demo_base.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/explosion_cfx.h"
#include "camera_input/effects/fall.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/samples/rts_projector.h"

namespace game {

namespace {

// One row per mode; marker tells whether the ground marker is shown or hidden with it.
struct ModeSetUp {
    const char* name;
    CameraMode::Type mode;
    InputPreset preset;
    bool marker;
};

// Dead shares the ThirdPerson preset. Dead and FPS have rows here although the base button list
// leaves them out, so a derived driver can offer them without set-up code of its own.
constexpr ModeSetUp kModes[] = {
    {"ThirdPerson", CameraMode::Type::ThirdPerson, InputPreset::ThirdPerson, false},
    {"RTS", CameraMode::Type::RTS, InputPreset::RTS, true},
    {"RPG", CameraMode::Type::RPG, InputPreset::RPG, true},
    {"Orbit", CameraMode::Type::Orbit, InputPreset::Orbit, false},
    {"Dead", CameraMode::Type::Dead, InputPreset::ThirdPerson, false},
    {"FPS", CameraMode::Type::FPS, InputPreset::FPS, false},
};

} // namespace

std::vector<std::string> DemoBase::ModeButtons() const { return {"ThirdPerson", "RTS", "RPG", "Orbit", "LookAt"}; }

std::vector<std::string> DemoBase::EffectButtons() const {
    return {"Earthquake", "Yes", "No", "FireKick", "Stomp", "Fall", "Explosion", "Sprint"};
}

// Looks the name up in kModes and gives false when no row matches.
bool DemoBase::ApplyMode(const std::string& mode) {
    for (const ModeSetUp& setUp : kModes) {
        if (mode != setUp.name) continue;
        CameraManager* cameras = CameraManager::Instance();
        // Tested before anything is changed, so a refused mode leaves target, preset and marker as
        // they were.
        if (!cameras || !cameras->HasCameraMode(setUp.mode)) {
            Debug::LogWarning("Demo: the camera has no " + mode + " mode");
            return false;
        }
        if (Transform* character = Character.get()) cameras->SetCameraTarget(character);
        if (InputManager* input = InputManager::Instance()) input->SetInputPreset(setUp.preset);
        cameras->SetMode(setUp.mode, false);
        // The marker is switched both ways: going from RTS to Orbit hides the one RTS had shown.
        if (RTSProjector* marker = GroundMarker.get()) {
            if (setUp.marker) marker->Enable();
            else marker->Disable();
        }
        Debug::Log("Demo: " + mode + " set up");
        return true;
    }
    return false;
}

bool DemoBase::SetUp(const std::string& mode) {
    if (mode == "LookAt") return true;   // offered, but it changes nothing
    return ApplyMode(mode);
}

// Creates the effect first and plays it last, so that settings such as the explosion's position
// are in place when Play runs. An unknown name or a failed creation leaves played null and gives
// false.
bool DemoBase::PlayEffect(const std::string& effect) {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) {
        Debug::LogWarning("Demo: no camera effects in this scene");
        return false;
    }
    CameraEffect* played = nullptr;
    if (effect == "Earthquake") played = effects->Create(CameraEffects::Type::Earthquake);
    else if (effect == "Yes") played = effects->Create(CameraEffects::Type::Yes);
    else if (effect == "No") played = effects->Create(CameraEffects::Type::No);
    else if (effect == "FireKick") played = effects->Create(CameraEffects::Type::FireKick);
    else if (effect == "Stomp") played = effects->Create(CameraEffects::Type::Stomp);
    else if (effect == "Sprint") played = effects->Create(CameraEffects::Type::SprintShake);
    else if (effect == "Fall") played = effects->Create<Fall>();
    else if (effect == "Explosion") {
        // The position belongs to ExplosionCFX, hence the cast; an effect of another class gives
        // null and is not played.
        auto* explosion = dynamic_cast<ExplosionCFX*>(effects->Create(CameraEffects::Type::Explosion));
        if (explosion) {
            // Somewhere within 2 units of the camera, on the ground.
            CameraManager* cameras = CameraManager::Instance();
            Camera* camera = cameras ? cameras->VelmoCamera.get() : nullptr;
            // With the camera at (5, 3, 7), x lands between 3 and 7 and z between 5 and 9. Without
            // a camera the point lies around the world origin.
            Vector3 at = (camera ? camera->transform()->position() : Vector3::zero) + Random::insideUnitSphere() * 2.0f;
            at.y = 0.0f;
            explosion->position = at;
        }
        played = explosion;
    }
    if (!played) return false;
    played->Play();
    Debug::Log("Demo: " + effect + " played");
    return true;
}

// Lays out one column, with y as the running top edge. With the five base mode buttons open, the
// toggle is at 10, the buttons run from 40 to 160, and DrawExtra receives 190.
void DemoBase::OnGUI() {
    float y = 10.0f;
    showModes = GUI::Toggle(Rect(10, y, 150, 25), showModes, GUIContent(ModesToggle()));
    y += 30.0f;
    if (showModes)
        for (const std::string& mode : ModeButtons()) {
            if (GUI::Button(Rect(10, y, 150, 25), GUIContent(mode))) SetUp(mode);
            y += 30.0f;
        }
    // Passed by reference, so an override can move y down past what it draws and the effects list
    // starts below it.
    DrawExtra(y);
    showEffects = GUI::Toggle(Rect(10, y, 150, 25), showEffects, GUIContent(EffectsToggle()));
    y += 30.0f;
    if (showEffects)
        for (const std::string& effect : EffectButtons()) {
            if (GUI::Button(Rect(10, y, 150, 25), GUIContent(effect))) PlayEffect(effect);
            y += 30.0f;
        }
}

} // namespace game
