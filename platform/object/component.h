#pragma once
#include <any>
#include <memory>
#include <string>
#include <type_traits>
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
    int updateIndex_ = -1;          // slot in the engine's update list
};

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
                                                                                            \
private:
