/*
 * Describes the hero and the camera at the moment of the call as one line of text. The hero is
 * looked up by tag once, and the same pointer, possibly null, goes to the helpers that need it.
 * They turn missing data into a dash, so every field stays in its place.
 */
#include "app/trace_probe.h"

#include <cmath>
#include <cstdio>

#include "camera_input/camera/camera_manager.h"
#include "character/hero/player.h"
#include "core/game.h"

namespace app {

using namespace platform;

namespace {

std::string HeroPosition(GameObject* hero) {
    if (!hero) return "-";
    const Vector3 p = hero->transform()->position();
    // NaN or infinity gets its own text, which tells a broken position from a missing hero.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "(non-finite)";
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buffer;
}

const char* MoveStateName(game::Player::MoveState state) {
    using State = game::Player::MoveState;
    switch (state) {
        case State::Default: return "Default";
        case State::Aim: return "Aim";
        case State::Crouch: return "Crouch";
        case State::Sprint: return "Sprint";
        case State::Fly: return "Fly";
        case State::FlySprint: return "FlySprint";
        case State::FlyAim: return "FlyAim";
    }
    return "-";
}

std::string MoveState(GameObject* hero) {
    game::Player* player = hero ? hero->GetComponent<game::Player>() : nullptr;
    if (!player) return "-";
    // Death outranks the move state, which may still hold its last value.
    return player->Dead ? "Dead" : MoveStateName(player->state);
}

std::string Health(GameObject* hero) {
    game::Player* player = hero ? hero->GetComponent<game::Player>() : nullptr;
    if (!player || !std::isfinite(player->Health.Current)) return "-";
    char buffer[32];
    // Rounding means a health of 0.4 prints as 0 while the hero is not yet Dead.
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(player->Health.Current));
    return buffer;
}

// The heading in whole degrees about the vertical, 0 facing north (+z), 90 east.
std::string Facing(GameObject* hero) {
    if (!hero) return "-";
    const Vector3 f = hero->transform()->forward();
    // Looking straight up or down leaves no horizontal part to take a heading from.
    if (!std::isfinite(f.x) || !std::isfinite(f.z) || (f.x == 0.0f && f.z == 0.0f)) return "-";
    // With x as the first argument the angle runs from +z towards +x: (1, 0) gives 90, and (-1, 0)
    // gives -90, which becomes 270 below.
    double degrees = std::atan2(static_cast<double>(f.x), static_cast<double>(f.z)) * 180.0 / 3.14159265358979323846;
    if (degrees < 0.0) degrees += 360.0;
    char buffer[16];
    // From 359.5 up the format would round to 360, so 359.7 prints 0 while 359.4 prints 359.
    std::snprintf(buffer, sizeof buffer, "%.0f", degrees >= 359.5 ? 0.0 : degrees);
    return buffer;
}

std::string CameraModeName() {
    game::CameraManager* cameras = game::CameraManager::Instance();
    game::CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    return mode ? game::CameraMode::TypeName(mode->ModeType()) : "-";
}

} // namespace

std::string TraceProbe::Line(double seconds) {
    GameObject* hero = GameObject::FindGameObjectWithTag("Player");
    char head[48];
    std::snprintf(head, sizeof head, "trace %.0f s", seconds);
    return std::string(head) + " scene=" + SceneManager::GetActiveScene().name() + " hero=" + HeroPosition(hero) +
           " facing=" + Facing(hero) + " move=" + MoveState(hero) + " health=" + Health(hero) + " camera=" + CameraModeName();
}

} // namespace app
