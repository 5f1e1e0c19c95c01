#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z): `height` is the
// full length including both caps (at least twice the radius).
class CapsuleCollider : public Collider {
    COMPONENT(CapsuleCollider)
public:
    Vector3 center() const { return center_; }
    void set_center(const Vector3& value);
    float radius() const { return radius_; }
    void set_radius(float value);
    float height() const { return height_; }
    void set_height(float value);
    int direction() const { return direction_; }
    void set_direction(int value);

    ColliderShape DescribeShape() const override;

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace platform
