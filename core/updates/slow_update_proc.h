#pragma once
// A callback run once per period by an owner that calls it on every step.
#include <functional>

#include "core/game.h"

namespace game {

// The owner calls ProceedOnFixedUpdate once per fixed physics step (or once per frame); the
// callback runs on the first call and then whenever the period has elapsed. The countdown keeps
// the overshoot of each firing, so the average rate keeps to the period; all of it is in single
// precision (a 0.6 s period at 0.02 s steps fires on calls 1, 32, 62, 92...).
class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc() = default;
    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    // Runs the callback when due, then counts the step's time (the engine's current step: the
    // fixed step inside a fixed update, the frame time otherwise) off the countdown. A callback
    // that fails leaves the countdown as it was, so it runs again on the next call; a countdown
    // that is not a number never fires.
    void ProceedOnFixedUpdate();

    float UpdateTime() const { return updateTime; }
    void set_UpdateTime(float value) { updateTime = value; }
    // The time since the previous firing plus that firing's overshoot (the full period at the
    // first firing), when read inside the callback.
    float DeltaTime() const { return updateTime - updateCurrentTime; }

    SlowUpdateDelegate slowUpdate;
    float updateTime = 0.0f;
    float updateCurrentTime = 0.0f;
};

} // namespace game
