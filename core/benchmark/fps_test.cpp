#include "core/benchmark/fps_test.h"

namespace game {

void FpsTest::Init() {
    running_ = true;
    timeLeft_ = DetectingTime;
}

void FpsTest::Update() {
    if (!running_) return;
    const float frameTime = Time::deltaTime;
    timeLeft_ -= frameTime;
    if (timeLeft_ <= 0.0f) {
        running_ = false;
        // The frames counted before this one.
        meanFps_ = static_cast<float>(frames_) / DetectingTime;
        EndTesting();
    }
    // A frame of no time (a paused or stalled clock) still counts, but adds no rate.
    if (frameTime > 0.0f) fpsSum_ += 1.0f / frameTime;
    ++frames_;
    meanFps_ = fpsSum_ / static_cast<float>(frames_);
}

void FpsTest::EndTesting() {
    Result = meanFps_ * (100.0f / MaxFps);
    CallEndTestingEvent(Result, this);
}

} // namespace game
