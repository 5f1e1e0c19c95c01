#pragma once
#include <memory>

#include "platform/physics/collider.h"

namespace platform {

// Triangles in local space. A convex mesh collider uses the convex hull of the vertices
// (required on a moving body: a non-convex mesh on a non-kinematic body is treated as
// convex, with a warning); a non-convex one collides by its triangles.
class MeshCollider : public Collider {
    COMPONENT(MeshCollider)
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    // Builds a mesh from vertices and triangle indices and uses it.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    bool convex() const { return convex_; }
    void set_convex(bool value);

    ColliderShape DescribeShape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

} // namespace platform
