#pragma once
#include "core/game.h"

namespace game {

// The base of the first-run benchmark's tests: each runs for its detecting time, then
// reports its score through its end event.
class PerformanceTest : public Behaviour {
    COMPONENT(PerformanceTest)
public:
    // The end event's callback: the score and the test that reports it.
    using CalcOfResults = Delegate<void(float, PerformanceTest*)>;

    // editor values
    bool IsNotReturnResults = false;   // waited for, but its score is not recorded
    float DetectingTime = 1.0f;        // seconds
    float Result = 0.0f;               // the score

    // state
    bool IsEnd = false;
    Event<float, PerformanceTest*> EndTestingEvent;

    // Starts the test.
    virtual void Init() = 0;
    virtual float GetResult() { return Result; }
    // Ends the test and reports its score.
    virtual void EndTesting() = 0;

    // Marks the test ended and raises its end event.
    void CallEndTestingEvent(float result, PerformanceTest* test);
};

} // namespace game
