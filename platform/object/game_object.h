#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/object.h"

namespace platform {

class GameObject;
class Scene;
class Transform;

// A game object's layer (0-31), read and assigned as an int. Assigning another value lists
// the object's transform as changed for the engine modules that file objects by layer (the
// physics world filters its pairs and queries by the colliders' layers).
class GameObjectLayer {
public:
    explicit GameObjectLayer(GameObject* owner) : owner_(owner) {}
    GameObjectLayer(const GameObjectLayer&) = delete;
    GameObjectLayer& operator=(const GameObjectLayer& other) { return *this = other.value_; }
    GameObjectLayer& operator=(int value);
    operator int() const { return value_; }

private:
    GameObject* owner_;
    int value_ = 0;
};

// A scene object: name, tag, layer, active flag, one Transform and its components in the
// order they were added. A scene owns its game objects; refer to them through Ref<>.
class GameObject : public Object {
public:
    // Creates an object in the active scene (or the scene being built), under `parent`.
    static GameObject* Create(const std::string& name = "New Game Object", Transform* parent = nullptr);

    ~GameObject() override;

    std::string tag = "Untagged";
    GameObjectLayer layer{this};

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool IsTemplate() const { return isTemplate_; }

    bool CompareTag(const std::string& tag) const;

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const { out = GetComponent<T>(); return out != nullptr; }
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int componentCount() const { return static_cast<int>(components_.size()); }
    // The contact hooks any of its components has (Component::ContactHook bits), worked out
    // again after its list of components changed.
    unsigned ContactHooks() const {
        if (contactHooks_ > Component::kAllContactHooks) contactHooks_ = static_cast<unsigned char>(GatherContactHooks());
        return contactHooks_;
    }

    // Messages call the methods registered by name; the trigger hooks' own names
    // ("OnTriggerEnter", "OnTriggerStay", "OnTriggerExit") with a Collider* argument call them.
    void SendMessage(const std::string& method, std::any arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(const std::string& method, std::any arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(const std::string& method, std::any arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // Calls the method on every component of this object that has it; the number called.
    int CallOnComponents(const std::string& method, const std::any* arg);

    // Finding. A path with '/' walks from a root object ("UI/Canvas/Game/Controls"); a
    // plain name matches any object. Only active objects unless includeInactive.
    static GameObject* Find(const std::string& pathOrName, bool includeInactive = false);
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static std::vector<GameObject*> AllObjects(bool includeInactive);

    // Adds a component that was built elsewhere (copies, engine modules).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

protected:
    void DestroyNow() override;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    GameObject(const std::string& name, Scene* scene);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void RemoveComponent(Component* component);
    unsigned GatherContactHooks() const;
    void ComponentsChanged() { contactHooks_ = 0xFF; }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;   // set by the engine once woken
    bool isTemplate_ = false;
    mutable unsigned char contactHooks_ = 0xFF;   // ContactHooks(), until the components change
};

// Tags are registered per project; "Untagged" and the engine family's built-ins exist.
class Tags {
public:
    static void Register(const std::string& tag);
    static bool IsDefined(const std::string& tag);
    static void Reset();
};

// Finding by component type across loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace platform

#include "platform/object/game_object_inl.h"
