#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A box of `size` around `center` (local space; the object's scale applies).
class BoxCollider : public Collider {
    COMPONENT(BoxCollider)
public:
    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);
    Vector3 size() const { return size_; }
    void set_size(const Vector3& value);

    ColliderShape DescribeShape() const override;

private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
};

} // namespace platform
