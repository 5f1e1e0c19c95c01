#pragma once
#include <string>

#include "core/game.h"

namespace game {

// The camera root object "GameCamera" and the camera services that live under it
// (input, occluder fading, tweens, debug drawing, the touch-layout host). A service is
// found anywhere under the root, inactive objects included, or created on first use.
class CameraInstance {
public:
    static constexpr const char* RootName = "GameCamera";

    // The cached root; when unset or destroyed, the scene object "GameCamera", and when
    // there is none, a new empty object of that name.
    static GameObject* GetCameraRoot();

    // The first T on the root or a descendant; else a new child object `name` with a new T.
    template <class T>
    static T* CreateInstance(const std::string& name) {
        GameObject* root = GetCameraRoot();
        if (T* existing = root->GetComponentInChildren<T>(true)) return existing;
        GameObject* holder = GameObject::Create(name, root->transform());
        return holder->AddComponent<T>();
    }

private:
    static inline Ref<GameObject> root_;
};

} // namespace game
