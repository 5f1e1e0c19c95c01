/*
 * Plays queued taps and drags as fed touches. Tap and Drag only append to a shared queue; each
 * Advance call then plays one step of the front gesture, and the next gesture starts on the call
 * after the lift.
 */
#include "platform/input/touch_gestures.h"

#include <deque>

#include "platform/input/input.h"

namespace platform {

namespace {

struct Gesture {
    Vector2 from;
    Vector2 delta;
    float seconds = 0.0f;
    bool drag = false;
    // progress
    int finger = -1;
    int step = 0;          // frames played
    float elapsed = 0.0f;
    bool arrived = false;
};

std::deque<Gesture>& Queue() {
    static std::deque<Gesture> queue;
    return queue;
}

} // namespace

void TouchGestures::Tap(const Vector2& point) {
    Input::EnsureModule();
    Gesture g;
    g.from = point;
    Queue().push_back(g);
}

void TouchGestures::Drag(const Vector2& from, const Vector2& delta, float seconds) {
    Input::EnsureModule();
    Gesture g;
    g.from = from;
    g.delta = delta;
    g.seconds = seconds > 0.0f ? seconds : 0.0f;
    g.drag = true;
    Queue().push_back(g);
}

bool TouchGestures::Busy() { return !Queue().empty(); }
int TouchGestures::Pending() { return static_cast<int>(Queue().size()); }
void TouchGestures::Clear() { Queue().clear(); }

void TouchGestures::Advance(float unscaledDeltaTime) {
    auto& queue = Queue();
    if (queue.empty()) return;
    Gesture& g = queue.front();
    if (g.step == 0) {
        g.finger = Input::FreeFingerId();
        Input::BeginTouch(g.finger, g.from);
        g.step = 1;
        return;
    }
    // A tap skips this branch and lifts on its second call. A drag of 0.1 s with steps of 0.04 s
    // moves at t = 0.4, 0.8 and 1 (clamped from 1.2), then lifts on the call after.
    if (g.drag && !g.arrived) {
        g.elapsed += unscaledDeltaTime;
        // Without a duration t is 1 at once, so the drag still makes one move.
        float t = g.seconds > 0.0f ? g.elapsed / g.seconds : 1.0f;
        if (t >= 1.0f) {
            t = 1.0f;
            g.arrived = true;
        }
        Input::MoveTouch(g.finger, g.from + g.delta * t);
        ++g.step;
        return;
    }
    Input::EndTouch(g.finger);
    queue.pop_front();
}

} // namespace platform
