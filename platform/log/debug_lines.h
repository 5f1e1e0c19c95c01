#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace platform {

// Debug lines and rays, as a scene view would draw them for one frame. Headless, the last
// lines drawn are kept (at most Capacity, the oldest dropped) for tools and tests to read.
class DebugLines {
public:
    struct Line {
        Vector3 start;
        Vector3 end;
        Color color;
    };
    static constexpr std::size_t Capacity = 64;

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color);
    // A line from `start` along `direction` (its length is the line's).
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color) {
        DrawLine(start, start + direction, color);
    }
    // The kept lines, oldest first.
    static std::vector<Line> Drawn();
    static void Clear();
};

} // namespace platform
