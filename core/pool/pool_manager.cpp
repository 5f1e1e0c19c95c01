/*
 * Recycles copies of template objects, so that callers take and give back instead of creating and
 * destroying. The first request for a template builds its pool; Take then moves a vacant copy out
 * of the holder into the in-use records, and ReturnToPool leads it back. A record is keyed by the
 * copy's instance ID and points to its pool and to its place in the list of active copies.
 * Emptying a vacant list queues a refill, which AutoFill works off in small steps from
 * FixedUpdate. Activation, Init, DeInit and return callbacks may call into the manager again, so
 * the order of bookkeeping around them matters.
 */
#include "core/pool/pool_manager.h"

#include <algorithm>
#include <string_view>

#include "core/scenes/game_manager.h"
#include "core/saved_data/zorva_text_format.h"

namespace game {

namespace {

// User-interface elements with a rectangle layout are re-parented without keeping their world
// placement; everything else keeps it.
bool KeepsWorldPlacement(const Transform* transform) {
    return std::string_view(transform->ClassName()) != "RectTransform";
}

// Records the dynamic type of the template's hook components once per pool, so a take or return
// matches types instead of probing the template again.
std::vector<std::type_index> InitableTypesOf(const GameObject& prefab) {
    std::vector<std::type_index> types;
    for (const auto& component : prefab.components())
        if (dynamic_cast<IInitable*>(component.get()) != nullptr) types.emplace_back(typeid(*component));
    return types;
}

// Each recorded type once, in the order recorded: with two components of one type, the type is
// recorded twice, and calling every component of it for each entry would Init them twice. The
// components are listed before any is called, so a hook that adds or removes components does
// not disturb the walk; one removed meanwhile is skipped.
template <class F>
void ForEachInitable(GameObject& object, const std::vector<std::type_index>& types, F&& call) {
    std::vector<Ref<Component>> targets;
    for (std::size_t k = 0; k < types.size(); ++k) {
        const std::type_index& type = types[k];
        // Skips a type already seen at a lower index: for A, B, A the entry at index 2 finds A at
        // index 0 and is passed over.
        if (std::find(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(k), type) != types.begin() + static_cast<std::ptrdiff_t>(k))
            continue;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            // The exact type is compared, so a component of a derived class is not picked up by
            // its base class's entry and cannot be called twice.
            if (std::type_index(typeid(*c)) == type && dynamic_cast<IInitable*>(c) != nullptr) targets.emplace_back(c);
        }
    }
    for (const Ref<Component>& target : targets)
        if (Component* c = target.get())
            if (auto* initable = dynamic_cast<IInitable*>(c)) call(*initable);
}

// Only templates head a pool: the engine names an instanced copy after its template with
// "(Clone)" appended, so a name holding it is a copy's.
bool IsCopyName(const std::string& name) { return name.find("(Clone)") != std::string::npos; }

// Removes references whose object was destroyed while parked, so that the list's size counts live
// copies; the order of the others is kept.
void DropDead(PoolManager::VacantList& vacant) {
    std::erase_if(vacant, [](const Ref<GameObject>& ref) { return !ref; });
}

} // namespace

PoolManager& PoolManager::Instance() {
    PoolManager* manager = instance_.get();
    if (manager == nullptr) throw Failure("PoolManager is not initialized");
    return *manager;
}

void PoolManager::Awake() {
    // A later manager leaves the first in place but still gets its own ticks and pools.
    if (!instance_) instance_ = this;
    debugTick_ = SlowUpdateProc([this] { DebugTick(); }, DebugTickPeriod);
    autoFillTick_ = SlowUpdateProc([this] { AutoFill(); }, AutoFillPeriod);
}

void PoolManager::FixedUpdate() {
    debugTick_.ProceedOnFixedUpdate();
    autoFillTick_.ProceedOnFixedUpdate();
}

void PoolManager::InitPoolingPrefab(GameObject* prefab, int initialCount) {
    if (prefab == nullptr) throw Failure("PoolManager: the template is none");
    // This check comes first because GetFromPool calls here on each take; once the pool exists,
    // initialCount has no effect.
    if (pools_.contains(prefab->name)) return;
    if (IsCopyName(prefab->name)) throw Failure("Prefab based objects are only allowed");
    PoolConfig config;
    config.Prefab = prefab;
    config.InitialCount = initialCount;
    config.MaximumCount = DefaultMaximumCount;
    config.InitableComponents = InitableTypesOf(*prefab);
    InitCustomConfig(config);
}

void PoolManager::InitPoolingPrefab(Component* prefab, int initialCount) { InitPoolingPrefab(ObjectOf(prefab), initialCount); }

// InitableComponents is used as the caller filled it: types left out get no Init or DeInit.
// Wrapper and ItemsInUse are overwritten for the new pool.
void PoolManager::InitCustomConfig(const PoolConfig& given) {
    GameObject* prefab = given.Prefab.get();
    if (prefab == nullptr) throw Failure("PoolManager: the template is none");
    const std::string name = prefab->name;
    if (pools_.contains(name)) return;
    if (IsCopyName(name)) throw Failure("Prefab based objects are only allowed");

    GameObject* holder = GameObject::Create(name + "_Pool", transform());
    holder->transform()->set_position(Vector3::zero);

    auto pool = std::make_shared<Pool>();
    pool->name = name;
    // The pool works on its own copy of the settings, shared by pointer with the fill requests so
    // that they see the current ItemsInUse.
    pool->config = std::make_shared<PoolConfig>(given);
    pool->config->Wrapper = holder;
    pool->config->ItemsInUse = 0;
    pool->vacant = std::make_shared<VacantList>();
    // A negative count is raised to 0 here, since converted to an unsigned size it would ask for a
    // huge reservation; the loop below then makes no copies.
    pool->vacant->reserve(static_cast<std::size_t>(std::max(0, given.InitialCount)));
    pools_.emplace(name, pool);
    for (int i = 0; i < given.InitialCount; ++i) MakeCopy(*pool->config, *pool->vacant);
}

void PoolManager::MakeCopy(PoolConfig& config, VacantList& vacant) {
    GameObject* copy = Instantiate(config.Prefab.get());
    // If the holder has been destroyed, copies are parked directly under the manager.
    Transform* holder = config.Wrapper ? config.Wrapper->transform() : transform();
    copy->transform()->SetParent(holder, KeepsWorldPlacement(copy->transform()));
    copy->transform()->set_position(Vector3::zero);
    copy->SetActive(false);
    ++TotalItemsCount;
    vacant.emplace_back(copy);
}

// Adds at most one copy per call and returns how many were added. The request's ToFillCount is not
// read here; AutoFill does that accounting.
int PoolManager::CompleteFill(PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    VacantList& vacant = *request.VacantObjects;
    // Dead references must go before the sizes below are used, or they would count as vacant
    // copies.
    DropDead(vacant);
    if (config.ItemsInUse >= config.MaximumCount) {
        const std::string name = config.Prefab ? config.Prefab->name : std::string();
        Debug::LogWarning("PoolManager: pool, named " + name + " exceed maximum object count " +
                          std::to_string(config.MaximumCount));
        return 0;
    }
    // With a maximum of 100, 3 in use and none vacant, the target is 4 and one copy is made. With
    // 60 in use and 40 vacant the target stays 100 and none is made.
    const int target = std::min(config.MaximumCount, static_cast<int>(vacant.size()) + config.ItemsInUse + 1);
    int added = 0;
    while (added < target - config.ItemsInUse - static_cast<int>(vacant.size())) {
        MakeCopy(config, vacant);
        ++added;
    }
    return added;
}

// Serves the request at the front, one step per tick: a refill of 3 goes to 2, 1 and 0 over three
// ticks that each add a copy, and is then dropped. A tick that adds nothing leaves the request in
// front.
void PoolManager::AutoFill() {
    if (fillQueue_.empty()) return;
    PoolFillRequest& head = fillQueue_.front();
    const int added = CompleteFill(head);
    head.ToFillCount -= added;
    if (fillQueue_.front().ToFillCount <= 0) fillQueue_.pop_front();
}

GameObject* PoolManager::GetFromPool(GameObject* prefab) {
    return GetFromPool(prefab, Vector3::zero, Quaternion::identity);
}

GameObject* PoolManager::GetFromPool(GameObject* prefab, const Vector3& position, const Quaternion& rotation) {
    // Also rejects a missing template by failing, so the name can be read on the next line.
    InitPoolingPrefab(prefab, DefaultInitialCount);
    return Take(prefab->name, position, rotation);
}

GameObject* PoolManager::GetFromPoolNotInitable(const std::string& poolName, const Vector3& position,
                                                const Quaternion& rotation) {
    return Take(poolName, position, rotation);
}

GameObject* PoolManager::Take(const std::string& poolName, const Vector3& position, const Quaternion& rotation) {
    auto found = pools_.find(poolName);
    if (found == pools_.end()) throw Failure("No such pool named " + poolName);
    std::shared_ptr<Pool> pool = found->second;
    VacantList& vacant = *pool->vacant;
    while (!vacant.empty() && !vacant.back()) vacant.pop_back();  // a parked copy someone destroyed
    // With nothing vacant, one copy is made on the spot rather than waiting for the queue. At the
    // maximum none is made, and the take fails below.
    if (vacant.empty()) {
        PoolFillRequest now{pool->vacant, pool->config, 1};
        CompleteFill(now);
    }
    if (vacant.empty()) throw Failure("No such pool named " + poolName);

    const Ref<GameObject> copy = vacant.back();
    Transform* t = copy->transform();
    t->SetParent(nullptr, KeepsWorldPlacement(t));
    t->set_position(position);
    t->set_rotation(rotation);

    Taken taken;
    taken.pool = pool;
    // The list position is kept in the record so that a return can unlink the copy without a
    // search; list iterators stay valid while other copies come and go.
    taken.active = active_.insert(active_.end(), copy);
    taken.debugged = IsDebug;
    taken.takenAt = Time::timeSinceLevelLoad;
    inUse_[copy->GetInstanceID()] = std::move(taken);

    // The copy leaves the vacant list before it is activated, so a hook that takes from the same
    // pool gets a different one. In a pool of 2, the second take empties the list and queues a
    // refill of 3.
    vacant.pop_back();
    if (vacant.empty()) fillQueue_.push_back({pool->vacant, pool->config, RefillCount});

    ++pool->config->ItemsInUse;
    copy->SetActive(true);
    // Activation or an Init hook may destroy the copy; it is then skipped here, or returned as
    // none.
    if (GameObject* object = copy.get())
        ForEachInitable(*object, pool->config->InitableComponents, [](IInitable& c) { c.Init(); });
    ++ItemInUseCount;
    return copy.get();
}

bool PoolManager::ReturnToPool(GameObject* object) {
    if (object == nullptr) return false;
    const int id = object->GetInstanceID();
    auto found = inUse_.find(id);
    // Without a record, the object counts as already given back if it sits below the manager; the
    // manager's own object is excluded.
    if (found == inUse_.end())
        return object != gameObject() && object->transform()->IsChildOf(transform());
    // A callback giving the object back while it is being given back changes nothing.
    if (!returning_.insert(id).second) return true;
    // Takes the mark off on each way out, exceptions included; a mark left behind would make later
    // returns of this object do nothing.
    struct Guard {
        std::unordered_set<int>& set;
        int id;
        ~Guard() { set.erase(id); }
    } guard{returning_, id};

    // Holds the pool itself, because the record that points to it is erased before the pool is
    // last used.
    const std::shared_ptr<Pool> pool = found->second.pool;
    const Ref<GameObject> ref(object);
    eventProcessor_.InvokeBeforeReturnToPoolEvents(object);
    // Looked up again because callbacks may take or return other copies, and an insertion can
    // invalidate the earlier iterator.
    found = inUse_.find(id);
    if (found == inUse_.end()) return true;
    if (!ref) {
        // A callback destroyed it: it is no longer the pool's.
        active_.erase(found->second.active);
        inUse_.erase(found);
        --pool->config->ItemsInUse;
        --ItemInUseCount;
        return false;
    }

    // Deactivation precedes DeInit, as IInitable promises.
    object->SetActive(false);
    --pool->config->ItemsInUse;
    ForEachInitable(*object, pool->config->InitableComponents, [](IInitable& c) { c.DeInit(); });

    // DeInit hooks can change the map too, hence another lookup.
    found = inUse_.find(id);
    if (found != inUse_.end()) {
        active_.erase(found->second.active);
        inUse_.erase(found);
    }
    // The copy becomes vacant after its DeInit hooks have run, so a hook that takes from this pool
    // cannot be handed the object still being cleared.
    pool->vacant->emplace_back(object);
    Transform* holder = pool->config->Wrapper ? pool->config->Wrapper->transform() : transform();
    object->transform()->SetParent(holder, KeepsWorldPlacement(object->transform()));
    object->transform()->set_position(Vector3::zero);
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(GameObject* object, float timeDelay) {
    if (!InUse(object)) return false;
    StartCoroutine(ReturnLater(Ref<GameObject>(object), timeDelay));
    return true;
}

// The reference is taken by value, so it lives in the coroutine while it waits. If the object is
// destroyed meanwhile, ReturnToPool receives none and does nothing.
Routine PoolManager::ReturnLater(Ref<GameObject> object, float timeDelay) {
    co_await WaitForSeconds(timeDelay);
    ReturnToPool(object.get());
}

bool PoolManager::AddBeforeReturnEvent(GameObject* object, PoolEventProcessor::PoolEvent poolEvent) {
    // Callbacks are accepted for copies in use, so a parked copy does not gather any for its next
    // user.
    if (!InUse(object)) return false;
    eventProcessor_.AddBeforeReturnToPoolEvent(object, std::move(poolEvent));
    return true;
}

GameObject* PoolManager::PrefabOf(GameObject* object) const {
    if (object == nullptr) return nullptr;
    auto found = inUse_.find(object->GetInstanceID());
    return found == inUse_.end() ? nullptr : found->second.pool->config->Prefab.get();
}

bool PoolManager::InUse(const GameObject* object) const {
    return object != nullptr && inUse_.contains(object->GetInstanceID());
}

// Points at the pool's live settings, not a snapshot: ItemsInUse changes with later takes and
// returns.
const PoolManager::PoolConfig* PoolManager::ConfigOf(const std::string& poolName) const {
    auto found = pools_.find(poolName);
    return found == pools_.end() ? nullptr : found->second->config.get();
}

const PoolManager::VacantList* PoolManager::VacantOf(const std::string& poolName) const {
    auto found = pools_.find(poolName);
    return found == pools_.end() ? nullptr : found->second->vacant.get();
}

void PoolManager::DebugTick() {
    if (!IsDebug) return;
    DebugArray.clear();
    std::string text;
    for (const Ref<GameObject>& ref : active_) {
        GameObject* object = ref.get();
        if (object == nullptr) continue;
        auto found = inUse_.find(object->GetInstanceID());
        // The flag was recorded at the take, so copies taken while IsDebug was off stay out of the
        // list even if it is switched on later.
        if (found == inUse_.end() || !found->second.debugged) continue;
        DebugArray.push_back(ref);
        // The take time to 7 significant digits, as a float prints.
        text += zorva::ShortestText(zorva::ReduceSingle(found->second.takenAt)) + " " + object->ToString() + "\n";
    }
    // ShowDebugs governs the log alone; DebugArray is refreshed either way.
    if (GameManager::ShowDebugs) Debug::Log(text);
}

} // namespace game
