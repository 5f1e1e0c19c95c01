#pragma once
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

namespace game {

// Parameter sets of the role-playing camera mode.
class RPGConfig : public Config {
    COMPONENT(RPGConfig)
public:
    void LoadDefault() override;
    // The built-in sets, in order, "Default" first.
    static std::vector<std::pair<std::string, ParamTable>> DefaultSets();
};

} // namespace game
