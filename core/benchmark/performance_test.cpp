/*
 * Sets IsEnd before raising the event, because PerformanceDetecting::EndTest reads it to see which
 * tests are still running.
 */
#include "core/benchmark/performance_test.h"

namespace game {

void PerformanceTest::CallEndTestingEvent(float result, PerformanceTest* test) {
    IsEnd = true;
    EndTestingEvent.Invoke(result, test);
}

} // namespace game
