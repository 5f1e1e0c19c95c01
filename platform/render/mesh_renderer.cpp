/*
 * Gives mesh filters their own copy of a mesh on demand and works out world bounds for plain and
 * skinned renderers. Both bounds methods pick a local box, send it through TransformBounds and
 * fall back to Renderer::bounds when there is no mesh to measure.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // Without a mesh nothing is marked as owned, so one assigned later through set_sharedMesh is
    // still copied here.
    if (sharedMesh_ && !owned_) {
        auto copy = std::make_shared<Mesh>(*sharedMesh_);
        copy->name = sharedMesh_->name + " Instance";
        sharedMesh_ = std::move(copy);
        owned_ = true;
    }
    return sharedMesh_;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // The centre moves with the matrix; the extents are the absolute matrix applied to them.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // Absolute values keep rotated axes from cancelling out: a unit cube turned 45 degrees about y
    // gets x extents of 0.354 + 0.354 = 0.707.
    const Vector3 extents(Mathf::Abs(m.m00) * e.x + Mathf::Abs(m.m01) * e.y + Mathf::Abs(m.m02) * e.z,
                          Mathf::Abs(m.m10) * e.x + Mathf::Abs(m.m11) * e.y + Mathf::Abs(m.m12) * e.z,
                          Mathf::Abs(m.m20) * e.x + Mathf::Abs(m.m21) * e.y + Mathf::Abs(m.m22) * e.z);
    return Bounds(c, extents * 2.0f);
}

Bounds MeshRenderer::bounds() const {
    auto* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    return TransformBounds(filter->sharedMesh()->bounds, transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const {
    if (sharedMesh) into = *sharedMesh;
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* frame = rootBone ? rootBone.get() : transform();
    const Vector3 size = localBounds.size();
    // One positive side is enough, so a flat box counts as set.
    if (size.x > 0.0f || size.y > 0.0f || size.z > 0.0f)
        return TransformBounds(localBounds, frame->localToWorldMatrix());
    if (sharedMesh) return TransformBounds(sharedMesh->bounds, frame->localToWorldMatrix());
    return Renderer::bounds();
}

} // namespace platform
