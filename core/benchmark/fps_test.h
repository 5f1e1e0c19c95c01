#pragma once
#include "core/benchmark/performance_test.h"

namespace game {

// Counts frames for its detecting time: the score is the frame rate against `MaxFps` as 100.
class FpsTest : public PerformanceTest {
    COMPONENT(FpsTest)
public:
    // editor values
    float MaxFps = 58.0f;

    void Init() override;
    void EndTesting() override;

    // frame
    void Update() override;

    // state, for the benchmark's display and tests
    int frameCount() const { return frames_; }
    float meanFps() const { return meanFps_; }
    bool running() const { return running_; }

private:
    int frames_ = 0;
    float fpsSum_ = 0.0f;
    float meanFps_ = 0.0f;
    float timeLeft_ = 0.0f;
    bool running_ = false;
};

} // namespace game
