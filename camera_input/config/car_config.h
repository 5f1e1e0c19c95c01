#pragma once
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

namespace game {

// Parameter sets of the vehicle camera mode: one per vehicle kind that has its own camera.
class CarConfig : public Config {
    COMPONENT(CarConfig)
public:
    void LoadDefault() override;
    // The built-in sets, in order, "Default" first.
    static std::vector<std::pair<std::string, ParamTable>> DefaultSets();
};

} // namespace game
