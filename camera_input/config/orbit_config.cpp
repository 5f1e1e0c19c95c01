/*
 * Supplies the fallback parameters for orbiting, as a single "Default" set, then loads the default
 * path over to the base class in the same three steps as its sibling configs.
 */
#include "camera_input/config/orbit_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void OrbitConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> OrbitConfig::DefaultSets() {
    // The two pitch limits have ranges that meet only at 0 (0 to 90 and -90 to 0), so values kept
    // in range cannot put RotationYMin above RotationYMax.
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("ZoomSpeed", Range(2.0f, 0.0f, 10.0f)),
        P("RotationSpeedX", Range(8.0f, 0.0f, 10.0f)),
        P("RotationSpeedY", Range(5.0f, 0.0f, 10.0f)),
        P("PanSpeed", Range(1.0f, 0.0f, 10.0f)),
        P("RotationYMax", Range(90.0f, 0.0f, 90.0f)),
        P("RotationYMin", Range(-90.0f, -90.0f, 0.0f)),
        P("DragLimits", Flag(false)),
        P("DragLimitX", Vec2(-10.0f, 10.0f)),
        P("DragLimitY", Vec2(-10.0f, 10.0f)),
        P("DragLimitZ", Vec2(-10.0f, 10.0f)),
        P("DisablePan", Flag(false)),
        P("DisableZoom", Flag(false)),
        P("DisableRotation", Flag(false)),
        P("TargetInterpolation", Range(0.5f, 0.0f, 1.0f)),
        P("Orthographic", Flag(false)));
    return Copies(base, {"Default"});
}

} // namespace game
