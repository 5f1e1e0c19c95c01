#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD

namespace game {

// A bench for the HUD: three switches bound to buttons. While Work is on, a gems line
// "geeeeems" goes to the message log every second of game time; the two rotate switches spin
// UIObject by 15 degrees and UIObjectOnCanvas by 10 degrees about z each frame.
class TestUI : public Behaviour {
    COMPONENT(TestUI)
public:
    // editor values
    Ref<Transform> UIObject;
    Ref<Transform> UIObjectOnCanvas;

    // lifecycle
    void Update() override;

    // bound to buttons: each flips its switch
    void Work();
    void Rotate();
    void RotateCanvas();

    bool working() const { return work_; }

private:
    bool work_ = false;
    bool rotate_ = false;
    bool rotateCanvas_ = false;
    float sinceLastMessage_ = 0.0f;
};

} // namespace game

#endif
