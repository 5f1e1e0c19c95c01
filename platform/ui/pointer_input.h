#pragma once
#include <vector>

#include "platform/ui/event_data.h"

namespace platform {

// Turns this frame's touches and mouse into pointer events (see EventSystem for the
// rules). Called by the UI module at the start of every frame.
class PointerInput {
public:
    static void Process();
    // The state of a pointer that is down or hovering, or null.
    static PointerEventData* Data(int pointerId);
    static std::vector<int> ActivePointerIds();
    static bool IsPointerOverGameObject(int pointerId);
    // Forgets every pointer (the engine's reset).
    static void Reset();

    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;
};

} // namespace platform
