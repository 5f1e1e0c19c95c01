/*
 * Keeps the most recent debug lines in one process-wide queue: drawing appends to it, reading
 * copies it out, and both Clear and a reset hook empty it.
 */
#include "platform/log/debug_lines.h"

#include <deque>

#include "platform/frame/reset_hooks.h"

namespace platform {

namespace {

std::deque<DebugLines::Line>& Lines() {
    static std::deque<DebugLines::Line> lines;
    return lines;
}

const ResetHook forgetLines([] { Lines().clear(); });

} // namespace

void DebugLines::DrawLine(const Vector3& start, const Vector3& end, const Color& color) {
    std::deque<Line>& lines = Lines();
    // Dropping before adding keeps the queue within Capacity.
    if (lines.size() >= Capacity) lines.pop_front();
    lines.push_back({start, end, color});
}

std::vector<DebugLines::Line> DebugLines::Drawn() { return {Lines().begin(), Lines().end()}; }

void DebugLines::Clear() { Lines().clear(); }

} // namespace platform
