/*
 * Supplies one fallback parameter set, named "Default", and gives it to the base config before the
 * default path is read and the base class finishes loading.
 */
#include "camera_input/config/look_at_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void LookAtConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> LookAtConfig::DefaultSets() {
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("InterpolateTarget", Flag(true)),
        P("Orthographic", Flag(false)));
    return Copies(base, {"Default"});
}

} // namespace game
