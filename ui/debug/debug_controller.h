#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
#include <string>

namespace game {

// The frame rate in the corner: frames per second measured over unscaled time, refreshed
// once more than a second has gathered, drawn in green at font size 45 at the top left of
// the screen (full width, a fiftieth of its height). With AdvancedMode the label also shows
// the movement axes and the screen's size and density.
class DebugController : public Behaviour {
    COMPONENT(DebugController)
public:
    // editor values
    bool AdvancedMode = false;

    // lifecycle
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // The last rate measured (0 until a second has gathered).
    float FrameRate() const { return rate_; }
    // What the label shows now.
    std::string LabelText() const;

private:
    float gathered_ = 0.0f;
    int frames_ = 0;
    float rate_ = 0.0f;
};

} // namespace game

#endif
