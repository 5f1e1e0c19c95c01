#pragma once
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

namespace game {

// Parameter sets of the fly camera mode (gliding and rope flight).
class FlyConfig : public Config {
    COMPONENT(FlyConfig)
public:
    void LoadDefault() override;
    // The built-in sets, in order, "Default" first.
    static std::vector<std::pair<std::string, ParamTable>> DefaultSets();
};

} // namespace game
