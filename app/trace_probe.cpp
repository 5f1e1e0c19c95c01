#include "app/trace_probe.h"

#include <cmath>
#include <cstdio>

#include "camera_input/camera/camera_manager.h"
#include "core/game.h"

namespace app {

using namespace platform;

namespace {

std::string HeroPosition(GameObject* hero) {
    if (!hero) return "-";
    const Vector3 p = hero->transform()->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "(non-finite)";
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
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
           " move=- health=- camera=" + CameraModeName();
}

} // namespace app
