#pragma once
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/log/debug.h"
#include "platform/object/methods.h"
#include "platform/object/object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A part of a game object. Hooks are virtual and empty; the engine calls them in the
// engine family's order (see Engine).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    void SendMessage(const std::string& method, std::any arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& method, std::any arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& method, std::any arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Whether the engine treats this component as switched on (always, for components
    // that cannot be switched off).
    virtual bool IsEnabled() const { return enabled_; }
    bool IsAwake() const { return awoken_; }

    // Copying (templates and Instantiate); COMPONENT(T) supplies both.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual const char* ClassName() const = 0;

    // lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // physics
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Which of the six contact hooks above this component's class overrides (ContactHook
    // bits), so that contact messages skip components that would do nothing with them.
    enum ContactHook : unsigned {
        kCollisionEnter = 1u << 0, kCollisionStay = 1u << 1, kCollisionExit = 1u << 2,
        kTriggerEnter = 1u << 3, kTriggerStay = 1u << 4, kTriggerExit = 1u << 5, kAllContactHooks = 63u,
    };
    unsigned ContactHooks() const {
        if (contactHooks_ > kAllContactHooks) contactHooks_ = static_cast<unsigned char>(ContactHookMask());
        return contactHooks_;
    }
    // COMPONENT(T) supplies it from T's declarations.
    virtual unsigned ContactHookMask() const { return kAllContactHooks; }

    // Which of the four per-frame hooks (FixedUpdate, Update, LateUpdate, OnGUI) this
    // component's class overrides (FrameHook bits), so that the frame calls only those.
    enum FrameHook : unsigned {
        kFixedUpdateHook = 1u << 0, kUpdateHook = 1u << 1, kLateUpdateHook = 1u << 2, kOnGUIHook = 1u << 3,
        kAllFrameHooks = 15u,
    };
    unsigned FrameHooks() const {
        if (frameHooks_ > kAllFrameHooks) frameHooks_ = static_cast<unsigned char>(FrameHookMask());
        return frameHooks_;
    }
    // COMPONENT(T) supplies it from T's declarations.
    virtual unsigned FrameHookMask() const { return kAllFrameHooks; }

    // application and engine services
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int) {}
    virtual void OnAnimatorMove() {}
    virtual void OnGUI() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool isBehaviour_ = false;
    mutable unsigned char contactHooks_ = 0xFF;   // ContactHooks(), worked out on first use
    mutable unsigned char frameHooks_ = 0xFF;     // FrameHooks(), worked out on first use
    int updateIndex_ = -1;          // slot in the engine's update list
    int hookSlots_[4] = {-1, -1, -1, -1};   // slots in the engine's lists of each frame hook
};

namespace component_detail {
// The contact hooks a class declares (itself or a base below Component), from the types of
// its hook members: a hook it only inherits from Component has Component's member type.
template <class CE, class CS, class CX, class TE, class TS, class TX>
constexpr unsigned DeclaredContactHooks() {
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider&);
    return (std::is_same_v<CE, CollisionHook> ? 0u : Component::kCollisionEnter) |
           (std::is_same_v<CS, CollisionHook> ? 0u : Component::kCollisionStay) |
           (std::is_same_v<CX, CollisionHook> ? 0u : Component::kCollisionExit) |
           (std::is_same_v<TE, TriggerHook> ? 0u : Component::kTriggerEnter) |
           (std::is_same_v<TS, TriggerHook> ? 0u : Component::kTriggerStay) |
           (std::is_same_v<TX, TriggerHook> ? 0u : Component::kTriggerExit);
}
// The frame hooks a class declares, in the same way (the class each hook's member belongs to;
// deduced, so that an overload of the same name beside the hook is left out).
template <class F, class U, class L, class G>
constexpr unsigned DeclaredFrameHooks(void (F::*)(), void (U::*)(), void (L::*)(), void (G::*)()) {
    return (std::is_same_v<F, Component> ? 0u : Component::kFixedUpdateHook) |
           (std::is_same_v<U, Component> ? 0u : Component::kUpdateHook) |
           (std::is_same_v<L, Component> ? 0u : Component::kLateUpdateHook) |
           (std::is_same_v<G, Component> ? 0u : Component::kOnGUIHook);
}
} // namespace component_detail

// A component that can be switched on and off; the base of game components. It runs
// routines and delayed calls by name.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other) { isBehaviour_ = true; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

    // routines
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // delayed calls by name (they fire on a disabled component and an inactive object)
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;
};

} // namespace platform

// Supplies a component's copy for Instantiate and its class name. Put it first in the class.
#define COMPONENT(T)                                                                        \
public:                                                                                     \
    std::unique_ptr<::platform::Component> CloneComponent() const override {                \
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {          \
            return std::make_unique<T>(*this);                                              \
        } else {                                                                            \
            throw ::platform::Failure(std::string(#T) + " cannot be copied");               \
        }                                                                                   \
    }                                                                                       \
    const char* ClassName() const override { return #T; }                                   \
    unsigned ContactHookMask() const override {                                             \
        /* A class derived from T without COMPONENT of its own may add hooks: all of them. */ \
        if (typeid(*this) != typeid(T)) return ::platform::Component::kAllContactHooks;     \
        return ::platform::component_detail::DeclaredContactHooks<                          \
            decltype(&T::OnCollisionEnter), decltype(&T::OnCollisionStay),                  \
            decltype(&T::OnCollisionExit), decltype(&T::OnTriggerEnter),                    \
            decltype(&T::OnTriggerStay), decltype(&T::OnTriggerExit)>();                    \
    }                                                                                       \
    unsigned FrameHookMask() const override {                                               \
        if (typeid(*this) != typeid(T)) return ::platform::Component::kAllFrameHooks;       \
        return ::platform::component_detail::DeclaredFrameHooks(&T::FixedUpdate, &T::Update, \
                                                                &T::LateUpdate, &T::OnGUI);  \
    }                                                                                       \
                                                                                            \
private:
