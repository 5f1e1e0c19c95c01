#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace platform {

// A trail behind a moving object. Each frame after LateUpdate, while `emitting` (and the
// renderer is enabled on an active object), the object's position is added once it has
// moved minVertexDistance from the last point; points older than `time` seconds of game
// time fade out. With autodestruct, the object is destroyed once its trail has gone.
class TrailRenderer : public Renderer {
    COMPONENT(TrailRenderer)
public:
    TrailRenderer();
    TrailRenderer(const TrailRenderer& other);   // same settings, no points
    ~TrailRenderer() override;

    float time = 5.0f;
    bool emitting = true;
    float minVertexDistance = 0.1f;
    bool autodestruct = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color endColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    int numCornerVertices = 0;
    int numCapVertices = 0;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    int GetPositions(std::vector<Vector3>& out) const;
    void AddPosition(const Vector3& position);

    Bounds bounds() const override;
    void OnDisable() override { points_.clear(); }

    static void AdvanceAll();

private:
    struct Point {
        Vector3 position;
        float born;   // Time::time
    };
    void Advance();

    std::vector<Point> points_;
    bool hadPoints_ = false;
};

} // namespace platform
