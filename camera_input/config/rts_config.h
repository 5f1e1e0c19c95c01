#pragma once
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

namespace game {

// Parameters of the strategy camera mode.
class RTSConfig : public Config {
    COMPONENT(RTSConfig)
public:
    void LoadDefault() override;
    // The built-in sets, in order, "Default" first.
    static std::vector<std::pair<std::string, ParamTable>> DefaultSets();
};

} // namespace game
