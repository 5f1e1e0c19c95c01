/*
 * Looks components up by C++ type with dynamic_cast, so asking for a base class also finds classes
 * derived from it. A GameObject searches its own list, then recurses through its transform's
 * children or climbs the parents; the Component versions forward to the object that holds them.
 * The FindObject templates run the same per-object search over GameObject::AllObjects. The results
 * are raw pointers to components the objects own, so keep them in a Ref across frames.
 */
#pragma once
// Template members of GameObject and Component.
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    // An object has one transform, so asking for a type it already satisfies returns the present
    // one, and asking for a more derived type swaps it through ReplaceTransform.
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
        auto replacement = std::make_unique<T>();
        // Taken before the move, which leaves the unique_ptr null.
        T* raw = replacement.get();
        ReplaceTransform(std::move(replacement));
        return raw;
    } else {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AddComponentInstance(std::move(component));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    // Just the exact type Transform takes this shortcut; a type derived from it needs the cast in
    // the loop.
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        GameObject* go = child->gameObject();
        // The child's own flag is checked here because the test at the top of the recursive call
        // lets templates through, even ones switched off themselves.
        if (!includeInactive && !go->activeSelf()) continue;
        if (auto* t = go->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->activeSelf()) continue;
        // Appends a child's whole branch before the next sibling. If A has children B and C, and B
        // has child D, the order is A, B, D, C.
        for (auto* t : go->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and, unlike GetComponentsInParent, does not look at active
    // flags.
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An inactive object is passed over, but the climb goes on to its ancestors.
        if (!includeInactive && !go->activeInHierarchy() && !go->IsTemplate()) continue;
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : GameObject::AllObjects(includeInactive))
        for (auto* c : go->GetComponents<T>()) {
            if (!includeInactive) {
                // Decided from T at compile time, so a search for Component itself returns
                // disabled behaviours too.
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!c->enabled()) continue;
                }
            }
            out.push_back(c);
        }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    // Returns what FindObjectsOfType would list first, though AllObjects still gathers its full
    // list on each call.
    for (GameObject* go : GameObject::AllObjects(includeInactive))
        for (auto* c : go->GetComponents<T>()) {
            if (!includeInactive) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!c->enabled()) continue;
                }
            }
            return c;
        }
    return nullptr;
}

} // namespace platform
