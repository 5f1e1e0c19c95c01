/*
 * Supplies the built-in "Default" and "Crouch" sets of the first-person camera, which LoadDefault
 * installs before reading the text over them.
 */
#include "camera_input/config/fps_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void FPSConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> FPSConfig::DefaultSets() {
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("RotationSpeedX", Range(8.0f, 0.0f, 10.0f)),
        P("RotationSpeedY", Range(5.0f, 0.0f, 10.0f)),
        P("RotationYMax", Range(80.0f, 0.0f, 80.0f)),
        P("RotationYMin", Range(-80.0f, -80.0f, 0.0f)),
        P("TargetOffset", Vec3(0.0f, 0.0f, 0.0f)),
        P("Orthographic", Flag(false)),
        P("HideTarget", Flag(true)));
    // Both names share the values of base; what sets "Crouch" apart has to come from the text.
    return Copies(base, {"Default", "Crouch"});
}

} // namespace game
