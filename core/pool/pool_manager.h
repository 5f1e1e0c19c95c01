#pragma once
// The object pool: copies of templates are taken and given back instead of being created and
// destroyed. Pools are kept per template name, their vacant copies parked inactive under a
// holder object named template name + "_Pool" below the manager.
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/game.h"
#include "core/pool/i_initable.h"
#include "core/pool/pool_event_processor.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class PoolManager : public Behaviour {
    COMPONENT(PoolManager)
public:
    using VacantList = std::vector<Ref<GameObject>>;

    struct PoolConfig {
        Ref<GameObject> Prefab;                          // the template copies are made from
        int InitialCount = 2;                            // copies made with the pool
        int MaximumCount = 100;                          // bound on copies in use plus vacant
        std::vector<std::type_index> InitableComponents; // IInitable types of the template's own object
        Ref<GameObject> Wrapper;                         // the holder of the vacant copies
        int ItemsInUse = 0;
    };

    struct PoolFillRequest {
        std::shared_ptr<VacantList> VacantObjects;       // the pool's own vacant list
        std::shared_ptr<PoolConfig> Config;
        int ToFillCount = 0;
    };

    static constexpr float DebugTickPeriod = 10.0f;
    static constexpr float AutoFillPeriod = 0.6f;
    static constexpr int DefaultInitialCount = 2;
    static constexpr int DefaultMaximumCount = 100;
    static constexpr int RefillCount = 3;

    PoolManager() = default;
    // A copy has the editor values only; its pools are its own.
    PoolManager(const PoolManager& other) : Behaviour(other), IsDebug(other.IsDebug) {}

    // editor values
    bool IsDebug = false;

    // accounting
    std::vector<Ref<GameObject>> DebugArray;  // debug mode: the copies in use at the last debug tick
    int TotalItemsCount = 0;                  // copies ever made by this manager
    int ItemInUseCount = 0;                   // copies taken now

    // The manager that woke first; fails with "PoolManager is not initialized" when none lives.
    static PoolManager& Instance();

    // Makes the pool of a template unless a pool of its name exists. Fails with "Prefab based
    // objects are only allowed" for an object that is not a template.
    void InitPoolingPrefab(GameObject* prefab, int initialCount);
    void InitPoolingPrefab(Component* prefab, int initialCount);
    void InitCustomConfig(const PoolConfig& config);

    // Takes a copy (at the origin, or placed), making the pool with 2 copies when needed; the
    // last copy given back comes first. Fails with "No such pool named " + name when the pool is
    // at its maximum with no vacant copy.
    GameObject* GetFromPool(GameObject* prefab);
    GameObject* GetFromPool(GameObject* prefab, const Vector3& position, const Quaternion& rotation);
    template <class T>
        requires std::is_base_of_v<Component, T>
    T* GetFromPool(T* prefab) {
        GameObject* copy = GetFromPool(ObjectOf(prefab));
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    T* GetFromPool(T* prefab, const Vector3& position, const Quaternion& rotation) {
        GameObject* copy = GetFromPool(ObjectOf(prefab), position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetFromPool(GameObject* prefab) {
        GameObject* copy = GetFromPool(prefab);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Takes a copy from an existing pool; never makes one ("No such pool named " + name).
    GameObject* GetFromPoolNotInitable(const std::string& poolName, const Vector3& position,
                                       const Quaternion& rotation);
    template <class T>
    T* GetFromPoolNotInitable(const std::string& poolName, const Vector3& position, const Quaternion& rotation) {
        GameObject* copy = GetFromPoolNotInitable(poolName, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Gives a copy back. False for none or an object the pool does not hold (callers destroy
    // what the pool refuses); true, changing nothing, for one already parked under the manager.
    bool ReturnToPool(GameObject* object);
    bool ReturnToPool(Component* object) { return ReturnToPool(ObjectOf(object)); }
    // Gives it back after timeDelay seconds of game time (never cancelled); false, scheduling
    // nothing, when it is not in use.
    bool ReturnToPoolWithDelay(GameObject* object, float timeDelay);
    bool ReturnToPoolWithDelay(Component* object, float timeDelay) { return ReturnToPoolWithDelay(ObjectOf(object), timeDelay); }
    // A one-shot callback before the object's next return; false when it is not in use.
    bool AddBeforeReturnEvent(GameObject* object, PoolEventProcessor::PoolEvent poolEvent);
    bool AddBeforeReturnEvent(Component* object, PoolEventProcessor::PoolEvent poolEvent) {
        return AddBeforeReturnEvent(ObjectOf(object), std::move(poolEvent));
    }
    // The template of a copy in use; none for anything else.
    GameObject* PrefabOf(GameObject* object) const;

    // Fills array from its start with component T of the copies in use, in the order they were
    // taken, skipping copies without one, until it is full; the number written.
    template <class T>
    int GetItemInUse(std::span<T*> array) const {
        std::size_t written = 0;
        for (const Ref<GameObject>& ref : active_) {
            if (written >= array.size()) break;
            if (GameObject* object = ref.get())
                if (T* component = object->GetComponent<T>()) array[written++] = component;
        }
        return static_cast<int>(written);
    }

    // Inspection (tests and tools).
    const PoolConfig* ConfigOf(const std::string& poolName) const;
    const VacantList* VacantOf(const std::string& poolName) const;
    const std::deque<PoolFillRequest>& FillQueue() const { return fillQueue_; }
    bool InUse(const GameObject* object) const;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

private:
    struct Pool {
        std::string name;
        std::shared_ptr<PoolConfig> config;
        std::shared_ptr<VacantList> vacant;
    };
    struct Taken {
        std::shared_ptr<Pool> pool;
        std::list<Ref<GameObject>>::iterator active;
        float takenAt = 0.0f;
        bool debugged = false;
    };

    static GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }
    GameObject* Take(const std::string& poolName, const Vector3& position, const Quaternion& rotation);
    void MakeCopy(PoolConfig& config, VacantList& vacant);
    int CompleteFill(PoolFillRequest& request);
    void AutoFill();
    void DebugTick();
    Routine ReturnLater(Ref<GameObject> object, float timeDelay);

    std::unordered_map<std::string, std::shared_ptr<Pool>> pools_;
    std::unordered_map<int, Taken> inUse_;
    std::list<Ref<GameObject>> active_;
    std::deque<PoolFillRequest> fillQueue_;
    std::unordered_set<int> returning_;
    PoolEventProcessor eventProcessor_;
    SlowUpdateProc debugTick_;
    SlowUpdateProc autoFillTick_;

    static inline Ref<PoolManager> instance_;
};

} // namespace game
