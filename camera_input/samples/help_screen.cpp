/*
 * Draws a help panel at the top right whose text follows the current camera mode. Update and the
 * Help toggle share showHelp, so key and mouse stay in agreement. While the camera's target is
 * dead, a short revive hint takes the place of the controls. The camera managers are looked up at
 * each use and may be absent, in which case the general help still appears.
 */
#include "camera_input/samples/help_screen.h"

#include "camera_input/camera/camera_manager.h"
#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

namespace {

// RTS and RPG share one text. A mode without a case, such as FPS, adds nothing to the general
// lines.
std::string ModeHelp(CameraMode::Type type) {
    switch (type) {
        case CameraMode::Type::ThirdPerson:
            return "WASD - move around the scene\n"
                   "Right mouse button - Aim\n"
                   "Left mouse button - Shoot\n"
                   "Space - jump\n"
                   "C - crouch\n"
                   "LShift - Sprint\n"
                   "CapsLock - Walk\n"
                   "----------------------------\n"
                   "You can use gamepad as well!\n";
        case CameraMode::Type::RTS:
        case CameraMode::Type::RPG:
            return "Left mouse button - set waypoint\n"
                   "Left mouse button on enemy - attack\n"
                   "Mouse wheel - zoom\n"
                   "Right mouse button - rotate camera\n";
        case CameraMode::Type::Orbit:
            return "Left mouse button - rotate\n"
                   "Right mouse button - pan\n"
                   "Mouse wheel - zoom\n"
                   "Double click middle button - reset\n";
        case CameraMode::Type::LookAt:
            return "Randomly choose camera position and target.\n"
                   "You can click on LookAt button again to repeat\nthe process.\n";
        case CameraMode::Type::Dead: return "Camera without controls, just rotating around\ncharacter.\n";
        default: return "";
    }
}

} // namespace

// Checks whatever the camera follows: the mode's own target first, then the manager's. With
// neither, nobody counts as dead and the normal help is shown.
bool HelpScreen::TargetIsDead() {
    CameraManager* cameras = CameraManager::Instance();
    CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    Transform* target = mode ? mode->Target.get() : nullptr;
    if (!target && cameras) target = cameras->CameraTarget.get();
    if (!target) return false;
    // A dead hero's camera follows his ragdoll: the hero counts through it.
    PlayerManager* players = PlayerManager::Instance();
    Player* current = players ? players->Player.get() : nullptr;
    // The ragdoll is considered only for a dead hero. The camera may follow a single bone, so any
    // transform below the ragdoll's root counts as the hero.
    if (current && current->IsDead()) {
        if (target == current->transform()) return true;
        if (GameObject* ragdoll = current->CurrentRagdoll(); ragdoll && target->IsChildOf(ragdoll->transform())) return true;
    }
    // Covers targets other than the current player; one without a HitEntity counts as alive.
    HitEntity* hero = target->GetComponent<HitEntity>();
    return hero && hero->IsDead();
}

std::string HelpScreen::HelpText() {
    std::string text = "Press Tab to lock mouse cursor\nPress Escape to unlock it\n";
    text += "Press 'H' to show/hide this window\n\n";
    CameraManager* cameras = CameraManager::Instance();
    // The mode is asked on every call, so the text changes as soon as the camera mode does.
    if (CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr) text += ModeHelp(mode->ModeType());
    return text;
}

void HelpScreen::Update() {
    if (Input::GetKeyDown(KeyCode::H)) showHelp = !showHelp;
}

void HelpScreen::OnGUI() {
    // The panel is 300 wide, which leaves a margin of 10: on a screen 1920 wide it starts at 1610
    // and ends at 1910.
    const float right = static_cast<float>(Screen::width) - 310.0f;
    showHelp = GUI::Toggle(Rect(right, 10, 140, 25), showHelp, GUIContent("Help"));
    const bool live = GUI::Toggle(Rect(right + 150, 10, 150, 25), liveConfiguration, GUIContent("Live configuration"));
    // The flag is passed on only when the toggle changes, and goes to the mode that is current at
    // that moment; other frames leave EnableLiveGUI alone.
    if (live != liveConfiguration) {
        liveConfiguration = live;
        CameraManager* cameras = CameraManager::Instance();
        if (CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr) mode->EnableLiveGUI = live;
    }
    if (!showHelp) return;
    // A local copy of the box style, so the font size set for this panel does not spread to other
    // boxes drawn with the skin.
    GUIStyle style = GUI::skin().box;
    style.fontSize = FontSize;
    // The hint needs one line, hence a box 50 high in place of 200.
    if (TargetIsDead()) GUI::Box(Rect(right, 40, 300, 50), GUIContent("Press 'R' to resurect player."), style);
    else GUI::Box(Rect(right, 40, 300, 200), GUIContent(HelpText()), style);
}

} // namespace game
