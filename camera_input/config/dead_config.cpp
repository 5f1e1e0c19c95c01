/*
 * Supplies the built-in "Default" set of the dead camera and loads it in LoadDefault.
 */
#include "camera_input/config/dead_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void DeadConfig::LoadDefault() {
    // The built-in set goes in before the text is read, since ReadSets checks kinds against the
    // default set and fills gaps from it.
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> DeadConfig::DefaultSets() {
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("Distance", Range(2.0f, 0.0f, 10.0f)),
        P("RotationSpeed", Range(0.5f, -10.0f, 10.0f)),
        P("Angle", Range(50.0f, 0.0f, 80.0f)),
        P("TargetOffset", Vec3(0.0f, 0.0f, 0.0f)),
        P("Collision", Flag(true)),
        P("Orthographic", Flag(false)));
    return Copies(base, {"Default"});
}

} // namespace game
