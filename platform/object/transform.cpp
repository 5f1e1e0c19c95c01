/*
 * Stores each pose relative to the parent and derives world values from the parent chain. Changes
 * travel down: a setter edits the local values, then MarkDirty flags the whole subtree. World
 * matrices are pulled up: localToWorldMatrix recomputes a flagged matrix from its parent's and
 * caches it. Code that writes local values or parent_ directly must call MarkDirty afterwards, or
 * stale matrices stay in use. Watched transforms also enter one process-wide list, which
 * TakeChanged empties.
 */
#include "platform/object/transform.h"

#include <algorithm>

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/scene.h"

namespace platform {

// Copies the local pose only. The copy starts without parent or children, unwatched and with a
// dirty matrix, so it never shares the source's slot in the changed list.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

namespace {
// The watched transforms changed since the list was last taken (a destroyed one leaves a null).
std::vector<Transform*>& ChangedList() {
    static std::vector<Transform*> list;
    return list;
}
} // namespace

Transform::~Transform() {
    // The slot is nulled, not erased, because the others remember their places by index. With [A,
    // B, C], destroying B leaves [A, null, C] and C's slot 2 stays right.
    if (changedSlot_ >= 0) ChangedList()[static_cast<size_t>(changedSlot_)] = nullptr;
}

void (*Transform::layoutChanged_)(Transform*) = nullptr;

// Walks the whole subtree even when it is already dirty, since stamps, hasChanged and the changed
// list must record this change as well.
void Transform::MarkDirty() {
    dirty_ = true;
    hasChanged = true;
    ++changeStamp_;
    if (watched_ && changedSlot_ < 0) NoteChanged();
    if (layoutTracked_ && layoutChanged_) layoutChanged_(this);
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::WatchChanges() { watched_ = true; }

void Transform::NoteChanged() {
    if (!watched_ || changedSlot_ >= 0) return;
    std::vector<Transform*>& list = ChangedList();
    changedSlot_ = static_cast<int>(list.size());
    list.push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& into) {
    into.clear();
    // Swapping hands the caller's emptied buffer back to the list for reuse. Resetting the slots
    // lets these transforms be listed again, but it also means that destroying one no longer nulls
    // its entry in `into`, so use the pointers before that can happen.
    into.swap(ChangedList());
    into.erase(std::remove(into.begin(), into.end(), nullptr), into.end());
    for (Transform* t : into) t->changedSlot_ = -1;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Asking the parent first cleans the ancestors too, so a clean matrix never sits below a dirty
    // one. With a parent at (10, 0, 0) scaled by 2, a local position of (1, 0, 0) lands at (12, 0,
    // 0).
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

void Transform::set_localPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::set_localRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::set_localScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Matrix4x4& m = localToWorldMatrix();
    return Vector3(m.m03, m.m13, m.m23);
}

void Transform::set_position(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

// Multiplies the rotations up the chain instead of reading them from the matrix, where scale is
// mixed in.
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
    // Solves parent * local = q for local. Normalizing keeps rounding errors from building up over
    // repeated updates.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    MarkDirty();
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate under a rotated,
// unevenly scaled chain. For an unscaled child turned 90 degrees about z under a parent scaled (2,
// 1, 1), it reports x = 2 although the stretch runs along the child's y.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 s = parent_->lossyScale();
    return Vector3(s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both from the parent's pose, then the subtree marked once (not once for each).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) set_position(position() + delta);
    else set_position(position() + TransformDirection(delta));
}

void Transform::Translate(const Vector3& delta, const Transform* relativeTo) {
    if (relativeTo) set_position(position() + relativeTo->TransformDirection(delta));
    else set_position(position() + delta);
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * q);
    else set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    // Turns the offset from the pivot, then adds the pivot back. A half turn about y around (1, 0,
    // 0) takes (3, 0, 0) to (-1, 0, 0).
    set_position(point + q * (p - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// Doesn't mark anything dirty; the caller must, once the new parent is set.
void Transform::Unlink() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting as well as
    // cycles, which would make the parent walks endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Can't set the parent of '" + gameObject()->name + "' to one of its children.");
        return;
    }
    // The world pose must be read before unlinking, while the old parent chain still defines it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Unlink();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot).normalized();
        if (parent_) {
            // A world scale of 6 under a parent scale of 2 becomes 3 locally. A zero parent axis
            // can't be divided out, so that axis becomes 0.
            Vector3 ps = parent_->lossyScale();
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    GameObject* go = gameObject();
    if (!go) return;
    // An object follows its new parent's scene and template status.
    if (newParent) {
        GameObject* pg = newParent->gameObject();
        std::function<void(GameObject*)> follow = [&](GameObject* g) {
            // Scenes own objects in flat lists, so each descendant has to be moved on its own.
            if (g->scene_ != pg->scene_ && g->scene_ && pg->scene_) pg->scene_->Adopt(g->scene_->Release(g));
            g->isTemplate_ = pg->isTemplate_;
            for (Transform* c : g->transform_->children_) follow(c->gameObject());
        };
        follow(go);
    }
    // Comes last, so activation is worked out from the final parent, scene and template flag.
    Engine::Instance().RefreshActivation(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size()))
        throw Failure("Transform child out of bounds");
    return children_[index];
}

// Takes one path part per round, matching direct children only. "a/b" looks for "a" here, then for
// "b" under the first "a"; other children named "a" are not tried.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list, so their place among the scene's roots counts. A template root
    // isn't in that list and gets 0.
    if (!parent_) {
        auto roots = gameObject()->scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after the removal: in [A, B, C], moving A to 2 gives [B, C, A].
    // SetAsLastSibling passes 3 there and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent removes each child from children_.
    auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::DestroyNow() { Engine::Instance().DestroyObjectNow(this); }

} // namespace platform
