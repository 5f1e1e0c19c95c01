/*
 * Runs a group of heroes of which at most one is local. Awake makes the first hero local, and the
 * buttons drawn by DrawExtra pass their own labels to Select, which moves the local role and the
 * camera to another. Heroes are looked up again on each use, so their order among the players
 * object's children gives each its number.
 */
#include "camera_input/samples/multiplayer_demo.h"

#include "camera_input/camera/camera_manager.h"
#include "character/people/human.h"

namespace game {

std::vector<Human*> MultiplayerDemo::Heroes() const {
    GameObject* players = Players.get();
    return players ? players->GetComponentsInChildren<Human>(true) : std::vector<Human*>{};
}

void MultiplayerDemo::Awake() {
    std::vector<Human*> heroes = Heroes();
    if (heroes.empty()) {
        Debug::LogWarning("MultiplayerDemo: no heroes under its players object");
        return;
    }
    for (Human* hero : heroes) hero->set_Remote(true);
    heroes.front()->set_Remote(false);
    current_ = heroes.front();
    Character = heroes.front()->transform();
}

std::vector<std::string> MultiplayerDemo::ModeButtons() const {
    return {"ThirdPerson", "RTS", "RPG", "Orbit", "LookAt", "Dead", "FPS"};
}

bool MultiplayerDemo::Select(const std::string& button) {
    if (button == "Select None") {
        // current_ and the camera target stay as they are, so Current() still returns this hero
        // although it is now remote.
        if (Human* current = current_.get()) current->set_Remote(true);
        return true;
    }
    static const std::string prefix = "Select Player ";
    if (button.rfind(prefix, 0) != 0) return false;
    const std::string number = button.substr(prefix.size());
    const std::vector<Human*> heroes = Heroes();
    int index = 0;
    for (char c : number) {
        // The check on index comes before the multiplication and keeps it from overflowing on a
        // long number: "12" gives 1, then 12.
        if (c < '0' || c > '9' || index > 1000) return false;
        index = index * 10 + (c - '0');
    }
    if (number.empty() || index < 1 || index > static_cast<int>(heroes.size())) return false;
    // The old hero is released before the new one is taken, so choosing the current hero again
    // leaves him local.
    if (Human* current = current_.get()) current->set_Remote(true);
    Human* chosen = heroes[static_cast<size_t>(index - 1)];
    chosen->set_Remote(false);
    current_ = chosen;
    Character = chosen->transform();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(chosen->transform());
    return true;
}

void MultiplayerDemo::DrawExtra(float& y) {
    showPlayers = GUI::Toggle(Rect(10, y, 150, 25), showPlayers, GUIContent("Switch players"));
    y += 30.0f;
    if (!showPlayers) return;
    std::vector<std::string> buttons = {"Select None"};
    for (size_t k = 1; k <= Heroes().size(); ++k) buttons.push_back("Select Player " + std::to_string(k));
    for (const std::string& button : buttons) {
        if (GUI::Button(Rect(10, y, 150, 25), GUIContent(button))) Select(button);
        y += 30.0f;
    }
}

} // namespace game
