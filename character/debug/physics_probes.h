#pragma once
#include <memory>
#include <optional>

#include "core/game.h"

namespace game {

// A physics load test: each frame 100 line casts to the target (or 100 sphere overlaps of
// radius 50 half-way to it); the results are not used.
class TestOverlapLineCast : public Behaviour {
    COMPONENT(TestOverlapLineCast)
public:
    static constexpr int QueriesPerFrame = 100;
    bool IsLineCast = true;
    Ref<Transform> Target;
    int QueriesRun = 0;   // since the start, for the developer's overlay

    void Update() override;
};

// Logs "Yes" in every frame in which a sphere of radius 1 at its position overlaps a collider.
class ColliederInside : public Behaviour {
    COMPONENT(ColliederInside)
public:
    void Update() override;
};

// An editor drawing aid: a mesh in a colour over a collider, at the centre of its bounds
// with its rotation, scaled by the box size of a box collider.
class ColliderValueGizmo : public Behaviour {
    COMPONENT(ColliderValueGizmo)
public:
    Ref<Collider> collider;
    std::shared_ptr<Mesh> mesh;
    platform::Color Color = platform::Color::white;

    // Where the mesh is drawn; none for other colliders or when either is missing.
    std::optional<Matrix4x4> GizmoMatrix() const;
};

} // namespace game
