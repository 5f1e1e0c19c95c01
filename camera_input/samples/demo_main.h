#pragma once
#include "camera_input/samples/demo_base.h"

namespace game {

// The camera package's main demo: the third-person set-up at start, mode and effect buttons.
class DemoMain : public DemoBase {
    COMPONENT(DemoMain)
public:
    void Awake() override;
    void Start() override;
};

} // namespace game
