/*
 * Supplies the built-in "Default" and "Glide" sets of the fly camera. LoadDefault installs them,
 * reads the text at DefaultConfigPath over them and then runs the base class step.
 */
#include "camera_input/config/fly_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void FlyConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> FlyConfig::DefaultSets() {
    // A parameter's kind here binds the text as well: an entry of another kind under the same name
    // is refused by ReadSets with a warning.
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("Distance", Range(2.0f, 0.0f, 10.0f)),
        P("RotationSpeedX", Range(8.0f, 0.0f, 10.0f)),
        P("RotationSpeedY", Range(5.0f, 0.0f, 10.0f)),
        P("RotationYMax", Range(80.0f, 0.0f, 80.0f)),
        P("RotationYMin", Range(-80.0f, -80.0f, 0.0f)),
        P("TargetOffset", Vec3(0.0f, 0.0f, 0.0f)),
        P("FollowCoef", Range(1.0f, 0.0f, 10.0f)),
        P("Spring", Range(0.0f, 0.0f, 1.0f)),
        P("AutoYRotation", Range(0.0f, 0.0f, 1.0f)),
        P("DeadZone", Vec2(0.0f, 0.0f)),
        P("WhenRotateSpeed", Range(20.0f, 0.0f, 300.0f)),
        P("SpeedRollback", Range(0.03f, 0.001f, 1.0f)),
        P("AutoResetTimeout", Range(1.0f, 0.0f, 360.0f)),
        P("AutoTurnMinSpeed", Range(5.0f, 0.1f, 720.0f)),
        P("AutoTurnMaxSpeed", Range(180.0f, 1.0f, 720.0f)),
        P("AutoTurnAcceleration", Range(1.1f, 1.0f, 10.0f)),
        P("AutoReset", Flag(true)),
        P("Orthographic", Flag(false)));
    // Both sets come from the one base, so a change above reaches "Glide" too.
    return Copies(base, {"Default", "Glide"});
}

} // namespace game
