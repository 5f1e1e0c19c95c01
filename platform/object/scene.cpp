/*
 * Keeps the objects, templates and services that belong to one scene, and maps scene names and
 * build indexes to the functions that build them. A scene owns its objects in one flat list,
 * children included, and Release and Adopt are the pair that passes an object from one scene to
 * another. A load by build index is first turned into a name; the name is checked against the
 * registry and then handed to the engine as a request. A scene must therefore be registered before
 * it is requested.
 */
#include "platform/object/scene.h"

#include <algorithm>
#include <map>

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() {
    // Objects first (their components may use services), then services in reverse order.
    objects_.clear();
    // services_ is a hash map without creation order, so serviceOrder_ supplies it: the service
    // created last goes first, and an earlier one it uses is still alive.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

// Builds a fresh vector in creation order on each call, and rootCount() pays the same price, so
// keep the result when looping. Slots may be null until compaction, hence the null test before the
// others.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (go && !go->isTemplate_ && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

// Wires the transform to the object in both directions by hand. The template flag is set before
// Adopt puts the object in objects_, so root listings skip it. templates_ holds a plain pointer;
// objects_ is the owner.
GameObject* Scene::CreateTemplate(const std::string& name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, this));
    GameObject* go = owned.get();
    go->isTemplate_ = true;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    Adopt(std::move(owned));
    templates_.push_back(go);
    return go;
}

GameObject* Scene::FindTemplate(const std::string& name) const {
    for (GameObject* t : templates_)
        if (t->name == name) return t;
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Release leaves scene_ pointing at the old scene, and this test relies on that to tell a move
    // from a first adoption. The object must not be null.
    if (object->scene_ && object->scene_ != this) ++objectMoves_;
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    for (auto& slot : objects_) {
        if (slot.get() == object) {
            // Moving out of the slot leaves a null there, which the sweep below removes along with
            // other nulls. The sweep invalidates the loop's iterators, so the method returns at
            // once.
            auto owned = std::move(slot);
            objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
            return owned;
        }
    }
    return nullptr;
}

void Scene::Compact() { objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end()); }

// ---------------------------------------------------------------- build settings

namespace {
struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};
std::vector<SceneEntry>& Registry() {
    static std::vector<SceneEntry> entries;
    return entries;
}
} // namespace

// Returns a copy of the builder, so a later change to the registry doesn't affect it. buildIndex
// is written on both paths.
SceneBuilder FindSceneBuilder(const std::string& name, int& buildIndex) {
    for (auto& e : Registry())
        if (e.name == name) {
            buildIndex = e.buildIndex;
            return e.builder;
        }
    buildIndex = -1;
    return {};
}

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    auto& reg = Registry();
    // Registering a name again replaces its entry and moves it to the end. Two names may still
    // share a build index; NameOfBuildIndex then returns the one listed first.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](auto& e) { return e.name == name; }), reg.end());
    reg.push_back({name, buildIndex, std::move(builder)});
}

// A scene registered with an empty builder counts as absent, since the test is on the builder and
// not on the entry.
bool SceneManager::HasScene(const std::string& name) {
    int index;
    return static_cast<bool>(FindSceneBuilder(name, index));
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    // Negative indexes match nothing, so a scene registered with -1 can be loaded by name only.
    for (auto& e : Registry())
        if (e.buildIndex == buildIndex && buildIndex >= 0) return e.name;
    return "";
}

void SceneManager::ClearRegistry() { Registry().clear(); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    Engine::Instance().RequestLoad(name, mode, nullptr, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError("Scene with build index: " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The engine and the caller share op: the engine reports through it, and the caller may drop
    // its own pointer.
    Engine::Instance().RequestLoad(name, mode, op, true);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError("Scene with build index: " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

// An unknown name gives a null scene, which the overload below logs and refuses.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->isLoaded()) {
        Debug::LogError("Scene to unload is invalid");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Engine::Instance().RequestUnload(scene, op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::Instance().SceneForNewObjects(); }

bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Instance().SetActiveScene(scene); }

int SceneManager::sceneCount() { return static_cast<int>(Engine::Instance().scenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = Engine::Instance().scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[index].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Instance().scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}

// The three events are local statics, built on first use, so code that runs during static
// initialisation can already subscribe.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Event<Scene&, LoadSceneMode> e;
    return e;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    static Event<Scene&> e;
    return e;
}
Event<Scene&, Scene&>& SceneManager::activeSceneChanged() {
    static Event<Scene&, Scene&> e;
    return e;
}

} // namespace platform
