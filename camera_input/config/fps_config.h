#pragma once
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

namespace game {

// Parameter sets of the first-person camera mode.
class FPSConfig : public Config {
    COMPONENT(FPSConfig)
public:
    void LoadDefault() override;
    // The built-in sets, in order, "Default" first.
    static std::vector<std::pair<std::string, ParamTable>> DefaultSets();
};

} // namespace game
