/*
 * Creates game objects, owns their components, delivers messages by name and looks objects up by
 * name, path or tag. A new object is owned by its scene, and its transform takes the first
 * component slot, which ReplaceTransform relies on. The three message calls differ in which
 * objects they visit, and all go through CallOnComponents, whose count decides whether a missing
 * receiver is logged. The lookups filter the list from AllObjects, and tag lookups first check the
 * shared tag set.
 */
#include "platform/object/game_object.h"

#include <algorithm>
#include <set>

#include "platform/frame/engine.h"
#include "platform/frame/reset_hooks.h"
#include "platform/object/scene.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"

namespace platform {

GameObject::GameObject(const std::string& n, Scene* scene) : Object(n), scene_(scene) {}

GameObjectLayer& GameObjectLayer::operator=(int value) {
    // Assigning the current value returns early, so the transform is notified only of real
    // changes.
    if (value == value_) return *this;
    value_ = value;
    if (Transform* t = owner_->transform()) t->NoteChanged();
    return *this;
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform last.
    while (!components_.empty()) {
        components_.pop_back();
        // Called after every single removal, so it runs before the next component is destroyed.
        ComponentsChanged();
    }
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& engine = Engine::Instance();
    Scene* scene = parent ? parent->gameObject()->scene_ : &engine.SceneForNewObjects();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = owned.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    // The transform goes in first: it must be components_[0], and the destructor's reverse order
    // then removes it last.
    go->components_.push_back(std::move(transform));
    // Ownership passes to the scene here; go stays valid because only the pointer moves, not the
    // object.
    scene->Adopt(std::move(owned));
    if (parent) {
        go->isTemplate_ = parent->gameObject()->isTemplate_;
        go->transform_->SetParent(parent, false);
    }
    // Comes last so that activation is refreshed with the parent and the template flag already in
    // place.
    engine.RefreshActivation(go);
    return go;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Instance().RefreshActivation(this);
}

bool GameObject::CompareTag(const std::string& t) const {
    // An undefined tag only logs an error; the comparison still decides the result.
    if (!Tags::IsDefined(t)) Debug::LogError("Tag: " + t + " is not defined.");
    return tag == t;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    // Components of templates, and of objects in the scene being built, are attached without
    // telling the engine.
    if (!isTemplate_ && scene_ != Engine::Instance().buildingScene()) Engine::Instance().OnComponentAdded(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = old->children_;
    // Swapped in place, so the object keeps its position among its siblings.
    if (old->parent_) std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, replacement.get());
    for (Transform* child : replacement->children_) child->parent_ = replacement.get();
    // The old transform is about to be destroyed, so its links to the relatives that now belong to
    // the replacement are cut first.
    old->parent_ = nullptr;
    old->children_.clear();
    transform_ = replacement.get();
    // What watched the old transform watches its replacement.
    if (old->watched_) transform_->WatchChanges();
    transform_->MarkDirty();
    // This destroys the old transform, so everything read through `old` must come before it.
    components_[0] = std::move(replacement);
    ComponentsChanged();
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Held in a local so that the component is destroyed on return, after the list has been
    // updated. A component that is not in the list is ignored above.
    auto owned = std::move(*it);
    components_.erase(it);
    ComponentsChanged();
}

unsigned GameObject::GatherContactHooks() const {
    unsigned hooks = 0;
    // The union of the components' masks: one with kCollisionEnter (1) and one with kTriggerEnter
    // (8) give 9.
    for (const auto& c : components_) hooks |= c->ContactHooks();
    return hooks;
}

void GameObject::DestroyNow() { Engine::Instance().DestroyObjectNow(this); }

namespace {

// The engine's trigger callbacks by their message names, with the other collider as the
// argument: a component that traces a fast body tells a trigger it was passed through.
bool CallTriggerHook(Component& component, const std::string& method, const std::any* arg) {
    if (method != "OnTriggerEnter" && method != "OnTriggerStay" && method != "OnTriggerExit") return false;
    Collider* other = nullptr;
    if (arg) {
        // The pointer form of any_cast yields null on a type mismatch instead of throwing, so both
        // a Collider* and a Ref<Collider> can be tried.
        if (auto* p = std::any_cast<Collider*>(arg)) other = *p;
        else if (auto* ref = std::any_cast<Ref<Collider>>(arg)) other = ref->get();
    }
    // Without a collider there is nothing to pass to the hook, so the component does not count as
    // a receiver.
    if (!other) return false;
    Ref<Collider> keep(other);
    Engine::SafeCall([&] {
        if (!keep) return;
        if (method == "OnTriggerEnter") component.OnTriggerEnter(*keep);
        else if (method == "OnTriggerStay") component.OnTriggerStay(*keep);
        else component.OnTriggerExit(*keep);
    });
    // True means the hook was called, not that the class overrides it. With a valid collider, even
    // a component with an empty hook counts as a receiver.
    return true;
}

} // namespace

int GameObject::CallOnComponents(const std::string& method, const std::any* arg) {
    int called = 0;
    // A called method may add or remove components, so the loop walks a snapshot of refs. Removed
    // components read as null and are skipped; added ones do not get this message.
    std::vector<Ref<Component>> snapshot;
    for (auto& c : components_) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        if (!c) continue;
        // Disabled behaviours still receive messages, as in the engine family.
        const MethodDef* def = MethodRegistry::Find(*c, method);
        // A registered method takes precedence; the trigger hooks are tried only when none is
        // found.
        if (!def) {
            if (CallTriggerHook(*c, method, arg)) ++called;
            continue;
        }
        // Counted before the call, so an argument mismatch logs its own error but not a missing
        // receiver as well.
        ++called;
        Engine::SafeCall([&] {
            if (!def->call(*c, arg))
                Debug::LogError("Failed to call function " + method + " of class " + c->ClassName() +
                                ": the argument does not match its parameter");
        });
    }
    return called;
}

void GameObject::SendMessage(const std::string& method, std::any arg, SendMessageOptions options) {
    // An empty any becomes a null pointer, which lets the callee tell a call without an argument
    // from one with it.
    int called = CallOnComponents(method, arg.has_value() ? &arg : nullptr);
    if (called == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + method + " has no receiver!");
}

void GameObject::BroadcastMessage(const std::string& method, std::any arg, SendMessageOptions options) {
    int called = 0;
    // A std::function because the lambda calls itself by name.
    std::function<void(GameObject*)> visit = [&](GameObject* go) {
        // An inactive object ends the walk for its whole subtree. If the broadcast starts on one,
        // nothing is called and the missing receiver may be logged.
        if (!go->activeInHierarchy_) return;
        called += go->CallOnComponents(method, arg.has_value() ? &arg : nullptr);
        auto children = go->transform_->children();
        for (Transform* child : children) visit(child->gameObject());
    };
    visit(this);
    if (called == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + method + " has no receiver!");
}

void GameObject::SendMessageUpwards(const std::string& method, std::any arg, SendMessageOptions options) {
    int called = 0;
    // Starts at this object and climbs to the root without testing activity, unlike
    // BroadcastMessage. The parent is read after the handlers ran, so reparenting in a handler
    // changes the rest of the route.
    for (Transform* t = transform_; t; t = t->parent())
        called += t->gameObject()->CallOnComponents(method, arg.has_value() ? &arg : nullptr);
    if (called == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessageUpwards " + method + " has no receiver!");
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    Engine& engine = Engine::Instance();
    auto add = [&](Scene* scene) {
        if (!scene) return;
        for (auto& go : scene->objects()) {
            // Templates are left out even when inactive objects are wanted.
            if (!go || go->isTemplate_) continue;
            if (!includeInactive && !go->activeInHierarchy_) continue;
            out.push_back(go.get());
        }
    };
    for (auto& scene : engine.scenes()) add(scene.get());
    // Added after the loaded scenes, so the lookups that return the first match prefer an object
    // in a loaded scene.
    add(engine.dontDestroyScene());
    return out;
}

// Keeps empty parts and returns at least one: "A/B" gives A and B, "A/" gives A and an empty name.
static std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char ch : path) {
        if (ch == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    parts.push_back(current);
    return parts;
}

GameObject* GameObject::Find(const std::string& pathOrName, bool includeInactive) {
    if (pathOrName.empty()) return nullptr;
    auto objects = AllObjects(includeInactive);
    if (pathOrName.find('/') == std::string::npos) {
        for (GameObject* go : objects)
            if (go->name == pathOrName) return go;
        return nullptr;
    }
    bool rooted = pathOrName.front() == '/';
    // The leading slash is cut off first, since it would otherwise produce an empty first name.
    auto parts = SplitPath(rooted ? pathOrName.substr(1) : pathOrName);
    // The last name matches an object whose ancestors match the earlier names in order.
    for (GameObject* go : objects) {
        if (go->name != parts.back()) continue;
        Transform* t = go->transform_;
        bool match = true;
        // Climbs exactly one parent per name, so "A/B" needs B directly below A; an object between
        // them breaks the match.
        for (int i = static_cast<int>(parts.size()) - 2; i >= 0; --i) {
            t = t->parent();
            if (!t || t->gameObject()->name != parts[i]) {
                match = false;
                break;
            }
        }
        // After the loop t stands at the object matching the first name. For "/A/B" that is A,
        // which must have no parent.
        if (match && rooted && t->parent()) match = false;
        if (match) return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + tag + " is not defined.");
        return nullptr;
    }
    // Only active objects are searched, and the first in AllObjects order wins.
    for (GameObject* go : AllObjects(false))
        if (go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + tag + " is not defined.");
        return out;
    }
    for (GameObject* go : AllObjects(false))
        if (go->tag == tag) out.push_back(go);
    return out;
}

namespace {
std::set<std::string>& TagSet() {
    // A function-local static exists from its first use, so static initializers may register tags
    // in whatever order they run.
    static std::set<std::string> tags;
    // An empty set is refilled with the built-in tags, which is what Reset relies on.
    if (tags.empty()) tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    return tags;
}
} // namespace

void Tags::Register(const std::string& tag) { TagSet().insert(tag); }
bool Tags::IsDefined(const std::string& tag) { return TagSet().count(tag) > 0; }
// Clearing drops the registered tags, and the second call to TagSet puts the built-in ones back at
// once.
void Tags::Reset() { TagSet().clear(); TagSet(); }

namespace {
// A reset engine knows only the built-in tags, as at start-up.
const ResetHook resetTags([] { Tags::Reset(); });
} // namespace

} // namespace platform
