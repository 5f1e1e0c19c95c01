/*
 * Gives a separate config type the same built-in sets as ThirdPersonConfig, so an edit to those
 * sets changes the fallback values of both.
 */
#include "camera_input/config/third_person_config_big.h"

#include "camera_input/config/config_builder.h"
#include "camera_input/config/third_person_config.h"

namespace game {

using namespace config_builder;

void ThirdPersonConfigBIG::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> ThirdPersonConfigBIG::DefaultSets() {
    return ThirdPersonConfig::DefaultSets();
}

} // namespace game
