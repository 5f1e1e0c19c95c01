#pragma once
#include "camera_input/samples/demo_base.h"

namespace game {

// The demo of every camera mode on a dummy character: set-ups stop the playing camera
// effects, and lock the cursor for the character's own views or free it for the others.
class DummyDemo : public DemoBase {
    COMPONENT(DummyDemo)
public:
    void Start() override;

    bool SetUp(const std::string& mode) override;
    std::vector<std::string> ModeButtons() const override;
    std::vector<std::string> EffectButtons() const override;
    const char* ModesToggle() const override { return "Camera modes"; }
};

} // namespace game
