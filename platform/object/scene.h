#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/events/event.h"

namespace platform {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Per-scene state of an engine module (the physics world, the navigation mesh...).
class SceneService {
public:
    virtual ~SceneService() = default;
};

// A loaded scene: it owns its game objects (creation order) and its template library.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

    // Templates ("prefabs"): inactive object trees instantiated by name or by reference.
    // Building a template: `scene.CreateTemplate("Car")` returns its root; add components and
    // children to it as to any object; none of its hooks run.
    GameObject* CreateTemplate(const std::string& name);
    GameObject* FindTemplate(const std::string& name) const;
    const std::vector<GameObject*>& templates() const { return templates_; }

    // Per-scene state of an engine module, created on first use.
    template <class T>
    T& Service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto service = std::make_unique<T>(*this);
            T* raw = service.get();
            services_.emplace(key, std::move(service));
            serviceOrder_.push_back(key);
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    friend bool operator==(const Scene& a, const Scene& b) { return &a == &b; }

    // Counts the objects that went from one scene to another (kept across loads, parented
    // under another scene's object, moved), process-wide: a module that files components by
    // scene looks for strays only when it changed.
    static uint64_t objectMoves() { return objectMoves_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Compact();

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;   // creation order; nulls until compaction
    std::vector<GameObject*> templates_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<std::type_index> serviceOrder_;
    static inline uint64_t objectMoves_ = 0;
};

// The progress of an asynchronous load or unload.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    int priority = 0;
    Event<AsyncOperation&> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

// The builder registered under `name` and its build index (none and -1 when unknown).
SceneBuilder FindSceneBuilder(const std::string& name, int& buildIndex);

class SceneManager {
public:
    // Build settings: scenes by name and build index, each with the function that builds it.
    static void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    static std::string NameOfBuildIndex(int buildIndex);
    static void ClearRegistry();

    // Single loads are carried out at the end of the frame; additive ones too.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Asynchronous loads progress over a few frames to 0.9, then wait for
    // allowSceneActivation, then activate at the end of a frame (progress 1, isDone).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);

    // Frames an asynchronous load takes to reach 0.9 (tests may change it).
    static inline int asyncLoadFrames = 3;

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    static Event<Scene&, Scene&>& activeSceneChanged();
};

} // namespace platform
