#pragma once
#include <memory>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class Transform;

// Holds the mesh a MeshRenderer draws. `sharedMesh` is the mesh as assigned; `mesh()`
// gives this filter its own copy on first access (the engine family's rule, as for
// materials); a copied filter owns nothing.
class MeshFilter : public Component {
    COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), sharedMesh_(other.sharedMesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) {
        sharedMesh_ = std::move(mesh);
        owned_ = false;
    }
    std::shared_ptr<Mesh> mesh();
    void set_mesh(std::shared_ptr<Mesh> mesh) {
        sharedMesh_ = std::move(mesh);
        owned_ = sharedMesh_ != nullptr;
    }

private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool owned_ = false;
};

// Draws the mesh of the MeshFilter on its object; its bounds are the mesh's bounds in world
// space.
class MeshRenderer : public Renderer {
    COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;
    Bounds bounds() const override;
};

enum class SkinQuality { Auto, Bone1, Bone2, Bone4 };

// Draws a mesh deformed by bones. The bounds are `localBounds` (when it has a size) or the
// mesh's bounds, around the root bone (or the renderer's own transform).
class SkinnedMeshRenderer : public Renderer {
    COMPONENT(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    Bounds localBounds;
    bool updateWhenOffscreen = false;
    SkinQuality quality = SkinQuality::Auto;

    // A snapshot of the mesh as posed (the rest pose: nothing is skinned).
    void BakeMesh(Mesh& into) const;
    Bounds bounds() const override;
};

// The world box around a local box seen through `localToWorld`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

} // namespace platform
