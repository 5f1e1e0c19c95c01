#pragma once
#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. World values are
// computed from the parent chain and cached until something in the chain changes.
class Transform : public Component {
    COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    bool IsEnabled() const override { return true; }

    // local
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    // world
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }
    void set_up(const Vector3& u) { set_rotation(Quaternion::FromToRotation(Vector3::up, u)); }
    void set_right(const Vector3& r) { set_rotation(Quaternion::FromToRotation(Vector3::right, r)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Translate(const Vector3& delta, const Transform* relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    // hierarchy
    Transform* parent() const { return parent_; }
    void set_parent(Transform* p) { SetParent(p, true); }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& path) const;   // children by name, "a/b" by path, inactive too
    bool IsChildOf(const Transform* other) const;     // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Changed since the flag was last cleared (set on any change of this or an ancestor).
    bool hasChanged = true;
    // Incremented on every change of this transform or an ancestor; engine modules compare it.
    uint32_t changeStamp() const { return changeStamp_; }

    // Change tracking for engine modules that mirror transforms (the physics world): a
    // watched transform joins the process-wide list of changed transforms at its first change
    // (of itself, an ancestor or the hierarchy above it) after the list was last taken, so a
    // module looks at what changed instead of at everything it mirrors. Watching stays on for
    // the transform's life. `NoteChanged` lists it without a change of its own (its object's
    // layer changed).
    void WatchChanges();
    bool watched() const { return watched_; }
    void NoteChanged();
    // Moves the watched transforms changed since the last call into `into` (emptied first),
    // each once, in the order they changed.
    static void TakeChanged(std::vector<Transform*>& into);
    // Whether this transform lays itself out (see layoutTracked_).
    bool layoutTracked() const { return layoutTracked_; }

protected:
    void DestroyNow() override;

    // For transforms that lay themselves out (RectTransform): when `layoutTracked_` is set, every
    // change of this transform or an ancestor calls `layoutChanged_` with it, so the layout
    // looks again at what changed only.
    bool layoutTracked_ = false;
    static void (*layoutChanged_)(Transform*);

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Unlink();

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_;
    mutable bool dirty_ = true;
    uint32_t changeStamp_ = 0;
    bool watched_ = false;
    int changedSlot_ = -1;   // index in the changed list while listed
};

} // namespace platform
