/*
 * Keeps the points of a line, places them in world space on request and derives the bounds from
 * them. Single reads and writes are checked against the current list, so only set_positionCount
 * changes its length. bounds() works from WorldPositions(), so both follow the same useWorldSpace
 * rule.
 */
#include "platform/effects/line_renderer.h"

#include <algorithm>

#include "platform/log/debug.h"
#include "platform/object/transform.h"

namespace platform {

// A negative count empties the line.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition index out of bounds!");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.GetPosition index out of bounds!");
        return Vector3::zero;
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    const size_t n = std::min(positions.size(), positions_.size());
    std::copy(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(n), positions_.begin());
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
    out = positions_;
    return positionCount();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Without a transform the stored points are returned unchanged.
    if (useWorldSpace || !transform()) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const auto points = WorldPositions();
    if (points.empty()) return Renderer::bounds();
    // Starting as a zero-size box on the first point keeps the origin out of the result.
    Bounds b(points.front(), Vector3::zero);
    for (const Vector3& p : points) b.Encapsulate(p);
    // Widths 0.2 and 0.5 with multiplier 2 expand it by 1.0.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

} // namespace platform
