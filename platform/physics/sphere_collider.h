#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A sphere of `radius` around `center` (local space; the largest axis of the object's
// scale applies to the radius).
class SphereCollider : public Collider {
    COMPONENT(SphereCollider)
public:
    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);
    float radius() const { return radius_; }
    void set_radius(float value);

    ColliderShape DescribeShape() const override;

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
};

} // namespace platform
