#pragma once
#include <vector>

#include "platform/math/vector3.h"
#include "platform/object/object.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact. The normal points from the other collider towards this one;
// separation is negative while the two interpenetrate.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
    float separation = 0.0f;
};

// A contact as one side sees it, given to OnCollisionEnter/Stay/Exit. Everything
// describes the *other* side: its collider, its body (none when static), and its
// gameObject and transform (the body's when it has one, else the collider's).
// relativeVelocity is the other body's velocity minus this body's at the start of the
// step (m/s); impulse is the total normal impulse the step applied to this side (N·s).
// An exit carries no contact points.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Point i (0 <= i < contactCount()); a default point when out of range.
    ContactPoint GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : ContactPoint{};
    }
    // Copies the points into `out` (resized) and returns their count.
    int GetContacts(std::vector<ContactPoint>& out) const {
        out = contacts;
        return contactCount();
    }
};

} // namespace platform
