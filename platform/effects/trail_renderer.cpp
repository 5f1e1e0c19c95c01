/*
 * Keeps a process-wide list of trail renderers, which constructors join and the destructor leaves,
 * so that AdvanceAll can move them on without searching the scene. Each Advance first expires old
 * points, then samples the transform, then checks for autodestruct. Points are appended in time
 * order, so the last one is the newest.
 */
#include "platform/effects/trail_renderer.h"

#include <algorithm>

#include "platform/frame/time.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

namespace {
std::vector<TrailRenderer*>& All() {
    static auto* list = new std::vector<TrailRenderer*>();   // outlives static destruction
    return *list;
}
} // namespace

TrailRenderer::TrailRenderer() { All().push_back(this); }

// Registers the copy itself, since the list holds addresses; points_ and hadPoints_ keep their
// defaults, so a copy cannot self-destruct before it has drawn a point.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      emitting(other.emitting),
      minVertexDistance(other.minVertexDistance),
      autodestruct(other.autodestruct),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      startColor(other.startColor),
      endColor(other.endColor),
      numCornerVertices(other.numCornerVertices),
      numCapVertices(other.numCapVertices) {
    All().push_back(this);
}

TrailRenderer::~TrailRenderer() {
    auto& list = All();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points_[static_cast<size_t>(index)].position;
}

int TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    for (auto& p : points_) out.push_back(p.position);
    return positionCount();
}

void TrailRenderer::AddPosition(const Vector3& position) {
    points_.push_back({position, Time::time});
    hadPoints_ = true;
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b(points_.front().position, Vector3::zero);
    for (auto& p : points_) b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

void TrailRenderer::Advance() {
    const float now = Time::time;
    // Age is measured in game time: with time = 5, a point born at 10 survives at 15 and goes just
    // after.
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
                  points_.end());
    if (emitting && enabled()) {
        const Vector3 here = transform()->position();
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) AddPosition(here);
    }
    // hadPoints_ tells a trail that has run out from one that has not begun; clearing it makes the
    // request once.
    if (autodestruct && hadPoints_ && points_.empty()) {
        hadPoints_ = false;
        Object::Destroy(gameObject());
    }
}

void TrailRenderer::AdvanceAll() {
    // Walks a copy, because a renderer constructed meanwhile appends to the list and could move
    // its storage.
    for (TrailRenderer* trail : std::vector<TrailRenderer*>(All()))
        if (trail->gameObject() && trail->gameObject()->activeInHierarchy()) trail->Advance();
}

} // namespace platform
