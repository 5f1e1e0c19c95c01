/*
 * Holds the shape parameters of the box, sphere, capsule and mesh colliders and turns them into a
 * common ColliderShape description. Each setter stores its value first and then calls
 * ShapeChanged, so a DescribeShape call from that point on sees the new state. DescribeShape
 * builds a fresh value from the fields, tags it with its kind and fills in just the fields that
 * kind uses; the rest keep ColliderShape's defaults.
 */
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

// ---------------------------------------------------------------- box

void BoxCollider::set_center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::DescribeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::set_center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::DescribeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::set_center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
    // An out-of-range value falls back to 1 rather than to the nearest bound: 2 stays 2, but both
    // 3 and -1 become 1. DescribeShape therefore reports 0, 1 or 2 for whatever is set here.
    direction_ = value < 0 || value > 2 ? 1 : value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::DescribeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

// ---------------------------------------------------------------- mesh

void MeshCollider::set_sharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // A new mesh is allocated instead of editing the current one, which is const and may be
    // shared, so other holders of the old mesh keep their geometry.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    // Going through the setter replaces the mesh and reports the change once, after both arrays
    // are filled.
    set_sharedMesh(std::move(mesh));
}

void MeshCollider::set_convex(bool value) {
    convex_ = value;
    ShapeChanged();
}

ColliderShape MeshCollider::DescribeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh_;
    shape.convex = convex_;
    return shape;
}

} // namespace platform
