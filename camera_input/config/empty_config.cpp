/*
 * Supplies a "Default" set with the single parameter "Orthographic", installed by LoadDefault
 * before the text at DefaultConfigPath is read over it.
 */
#include "camera_input/config/empty_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void EmptyConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> EmptyConfig::DefaultSets() {
    const ParamTable base = Set(
        P("Orthographic", Flag(false)));
    return Copies(base, {"Default"});
}

} // namespace game
