#pragma once
#include "platform/math/vector2.h"

namespace platform {

// Scripted finger gestures, played one after another through Input's touch feed, one step
// per frame (for tests and the app's scripted sessions):
//  - Tap: the finger goes down at the next frame and lifts at the frame after;
//  - Drag: the finger goes down at `from`, then moves linearly by `delta` over `seconds` of
//    unscaled time (at least one frame of movement), and lifts the frame after it arrives.
// Each gesture uses the lowest finger id that is free when it starts.
class TouchGestures {
public:
    static void Tap(const Vector2& point);
    static void Drag(const Vector2& from, const Vector2& delta, float seconds);
    // Gestures queued or playing.
    static bool Busy();
    static int Pending();
    static void Clear();

    // One step of the current gesture: called by Input before it latches a frame.
    static void Advance(float unscaledDeltaTime);
};

} // namespace platform
