#pragma once
#include <array>

#include "core/game.h"

namespace game::mobile {

enum class TouchStatus { Invalid = 0, Start = 1, Stationary = 2, Moving = 3, End = 4 };

// One finger as the touch controls see it, tracked by finger id from the engine's touches:
// a touch that began is Start, one that moved more than MoveThreshold this frame Moving,
// else Stationary; an ended touch, or one that vanished, is End for one frame, then Invalid.
struct SimTouch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 StartPosition;
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0.0f;
    Vector2 DeltaPosition;
    float PressTime = 0.0f;
    float MoveThreshold = 0.5f;   // pixels
    Vector2 lastPosition;

    void Update();
};

// The first two fingers (ids 0 and 1), refreshed once per frame.
class TouchProcessor {
public:
    std::array<SimTouch, 2> touches;

    TouchProcessor();
    void ScanInput();
    int GetActiveTouchCount() const;
    SimTouch& GetTouch(int index) { return touches[static_cast<std::size_t>(index)]; }
};

} // namespace game::mobile
