#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace platform {

enum class LineAlignment { View, TransformZ };
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

// A line through a list of points, in world space or (useWorldSpace off) in the object's
// space. set_positionCount resizes the list (new points at the origin); SetPosition with
// an index outside it logs an error and changes nothing; SetPositions copies as many
// points as the line has (set the count first, as in the engine family).
class LineRenderer : public Renderer {
    COMPONENT(LineRenderer)
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void set_positionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    // Copies the points into `out` (resized); returns the count.
    int GetPositions(std::vector<Vector3>& out) const;
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    // editor values
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color endColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    // Widths and colours in one call (the engine family's SetWidth / SetColors).
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }

    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3(0.0f, 0.0f, 1.0f)};
};

} // namespace platform
