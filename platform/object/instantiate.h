#pragma once
#include <type_traits>

#include "platform/frame/engine.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

// Deep-copies an object tree; the copy is named after the original + "(Clone)". References
// inside the tree point at the copies.
inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return Engine::Instance().Instantiate(original, parent, worldPositionStays);
}

inline GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    // The copy is placed before it wakes, so Awake and OnEnable see their final pose.
    return Engine::Instance().Instantiate(original, parent, false, &position, &rotation);
}

// The copy of a component: the same component on a copy of its object.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) throw Failure("The Object you want to instantiate is null.");
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    auto& src = original->gameObject()->components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == original) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    if (!original) throw Failure("The Object you want to instantiate is null.");
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    auto& src = original->gameObject()->components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == original) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

} // namespace platform
