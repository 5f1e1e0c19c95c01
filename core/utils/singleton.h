#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/game.h"
#include "platform/frame/reset_hooks.h"

namespace game {

// The last part of a type's qualified name ("game::AudioHub" gives "AudioHub").
template <class T>
std::string SingletonNamePart() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : typeid(T).name();
    std::free(demangled);
    size_t cut = full.find_last_of(":.");
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

// A component that exists once: the first one to wake is kept across scene loads and any
// later one destroys its own object. Asking for the instance when there is none finds one
// in the loaded scenes, or makes one from the active scene's template named after T, or
// adds a T to a new empty object.
//
//   class AudioHub : public Singleton<AudioHub> { COMPONENT(AudioHub) ... };
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            T* found = FindObjectOfType<T>();
            if (!found) {
                const std::string namePart = SingletonNamePart<T>();
                GameObject* object = nullptr;
                GameObject* source = SceneManager::GetActiveScene().FindTemplate(namePart);
                if (source) {
                    object = Instantiate(source);
                    found = object->GetComponent<T>();
                    if (!found) found = object->AddComponent<T>();
                } else {
                    object = GameObject::Create();
                    found = object->AddComponent<T>();
                }
                object->name = "(singleton) " + namePart;
            }
            _instance = found;
        }
        return _instance.get();
    }

    static bool InstanceExists() { return Instance() != nullptr; }

    // Set once the live instance has been destroyed; from then on there is no instance.
    static inline bool applicationIsQuitting = false;

    // lifecycle
    void Awake() override {
        if (_instance && _instance.get() != static_cast<T*>(this)) {
            Object::Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        Object::DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        StopAllCoroutines();
        // Only the live instance going away ends the singleton; a duplicate removing itself
        // must not hide the instance that stays.
        if (_instance.get() == static_cast<T*>(this)) {
            // A reset engine is a new run, in which the singleton may be made again.
            static const ResetHook forgetQuitting([] { applicationIsQuitting = false; });
            applicationIsQuitting = true;
        }
    }

protected:
    static inline Ref<T> _instance;
    static inline std::recursive_mutex _lock;   // re-entrant: an Awake may ask for the instance
};

} // namespace game
