/*
 * Extends the shared mode set-up with cursor and effect handling. ApplyMode runs first, and a mode
 * it refuses leaves the cursor and the playing effects untouched.
 */
#include "camera_input/samples/dummy_demo.h"

#include "camera_input/effects/effect_manager.h"
#include "camera_input/utils/cursor_locking.h"

namespace game {

void DummyDemo::Start() { SetUp("ThirdPerson"); }

std::vector<std::string> DummyDemo::ModeButtons() const {
    return {"ThirdPerson", "RTS", "RPG", "Orbit", "LookAt", "Dead", "FPS", "Debug"};
}

std::vector<std::string> DummyDemo::EffectButtons() const {
    return {"Earthquake", "Yes", "No", "FireKick", "Stomp", "Fall", "Explosion"};
}

bool DummyDemo::SetUp(const std::string& mode) {
    // Returns before StopAll, so these two buttons also let running effects go on.
    if (mode == "LookAt" || mode == "Debug") return true;   // offered, but they change nothing
    if (!ApplyMode(mode)) return false;
    // Dead matches neither branch and keeps the cursor state it finds.
    if (mode == "ThirdPerson" || mode == "FPS") utils::CursorLocking::Lock();
    else if (mode == "RTS" || mode == "RPG" || mode == "Orbit") utils::CursorLocking::Unlock();
    if (EffectManager* effects = EffectManager::Instance()) effects->StopAll();
    return true;
}

} // namespace game
