/*
 * Supplies the built-in "Default" set of the debug camera. LoadDefault installs it first, then
 * reads the text at DefaultConfigPath over it, so a parameter missing from the text keeps its
 * built-in value.
 */
#include "camera_input/config/debug_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void DebugConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> DebugConfig::DefaultSets() {
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("Orthographic", Flag(false)),
        P("RotationSpeedX", Range(8.0f, 0.0f, 10.0f)),
        P("RotationSpeedY", Range(5.0f, 0.0f, 10.0f)),
        P("MoveSpeed", Range(0.5f, 0.0f, 1.0f)));
    return Copies(base, {"Default"});
}

} // namespace game
