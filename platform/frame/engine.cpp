/*
 * Runs the game loop and owns what it acts on: scenes, assets, routines, delayed calls and the
 * queues of pending work. Frame drives everything in a fixed order: starts, fixed steps, Update,
 * routines and delayed calls, animation, LateUpdate, then destruction and scene loads at the end.
 * User code is called through SafeCall and may re-enter the engine, so lists are copied, moved out
 * or nulled rather than erased while walked, and flags are set before the hook they describe.
 * Activation decides which components are enabled, and a behaviour joins the hook lists only once
 * it is enabled and its Start has been called.
 */
#include "platform/frame/engine.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "platform/frame/module_profiler.h"
#include "platform/frame/reset_hooks.h"
#include "platform/object/game_object.h"
#include "platform/object/scriptable_object.h"
#include "platform/object/transform.h"

namespace platform {

namespace {

// The module list as the frame's passes walk it: a pass walks the list as it was when the
// pass began (modules may register others on first use). The copy is made once per change
// of the list rather than once per pass; a copy replaced while a pass walks it is kept
// until no pass is under way.
std::unique_ptr<const std::vector<EngineModule*>> g_moduleSnapshot;
// Copies that a running CallEach may still hold by reference; NewModuleSnapshot frees them.
std::vector<std::unique_ptr<const std::vector<EngineModule*>>> g_retiredSnapshots;
// Number of CallEach calls now on the stack, nested ones included.
int g_modulePasses = 0;

// Must follow every change to modules_. Moving the copy out leaves the pointer null, which makes
// the next pass build a new one, while the old vector keeps its address for a pass still reading
// it.
void ModulesChanged() {
    if (g_moduleSnapshot) g_retiredSnapshots.push_back(std::move(g_moduleSnapshot));
}

const std::vector<EngineModule*>& NewModuleSnapshot(const std::vector<EngineModule*>& modules) {
    // The snapshot is fetched as an argument of CallEach, before that pass is counted, so zero
    // here means that no other pass is reading a retired copy.
    if (g_modulePasses == 0) g_retiredSnapshots.clear();
    g_moduleSnapshot = std::make_unique<const std::vector<EngineModule*>>(modules);
    return *g_moduleSnapshot;
}

// (Five times a frame: the list seldom changes, so the test for a copy stays inline.)
inline const std::vector<EngineModule*>& ModuleSnapshot(const std::vector<EngineModule*>& modules) {
    // The reference returned stays good for the whole pass, since replacing the copy retires it
    // instead of freeing it.
    if (g_moduleSnapshot) [[likely]] return *g_moduleSnapshot;
    return NewModuleSnapshot(modules);
}

// Calls a frame hook of every module of the pass's list, each as a failure-safe call; with
// the module profiler on, each call's wall time is added to its module.
template <class Hook>
void CallEach(const std::vector<EngineModule*>& modules, Hook hook) {
    // Held for the whole walk so that a module registering another cannot cause this list to be
    // freed. A module removed during the pass is still called from the copy, so it has to outlive
    // the pass.
    ++g_modulePasses;
    for (auto* m : modules) {
        // Tested per module, so switching the profiler on or off during a pass takes effect at the
        // next module.
        if (!ModuleProfiler::enabled()) {
            Engine::SafeCall([&] { hook(m); });
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        Engine::SafeCall([&] { hook(m); });
        ModuleProfiler::Add(m, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    --g_modulePasses;
}

// The frame walks each hook list through a pointer to its storage, taken when the walk
// begins, and calls the entries there were then (a removed behaviour leaves a null slot until
// the list is compacted at the end of the frame). A hook may add behaviours to the list being
// walked: while a frame is under way, a list that must grow keeps the storage it leaves, and
// every later removal clears the slot there too, so that the walk still skips the behaviours
// removed behind it. The kept storage goes once no walk can be under way.
int g_frameDepth = 0;   // frames under way (a hook may run one inside another)
// Buffers that hook lists have outgrown during a frame, from all four lists mixed together.
std::vector<std::vector<Behaviour*>> g_keptHookStorage;

// Appends `b` to `list` and returns its slot.
int AddToHookList(std::vector<Behaviour*>& list, Behaviour* b) {
    // Only a full list inside a frame needs this: with room to spare push_back leaves the buffer
    // where it is, and outside a frame no walk points into it. A list with size and capacity 4
    // moves to a buffer of 8, and its old 4 slots are kept.
    if (g_frameDepth > 0 && !list.empty() && list.size() == list.capacity()) [[unlikely]] {
        std::vector<Behaviour*> grown;
        grown.reserve(2 * list.size());
        // Copied in order, nulls included, so the slot numbers stored in the behaviours hold for
        // the new buffer too.
        grown.assign(list.begin(), list.end());
        g_keptHookStorage.push_back(std::move(list));   // the buffer moves with it: a walk's pointer stays good
        list = std::move(grown);
    }
    list.push_back(b);
    return static_cast<int>(list.size()) - 1;
}

// The slot is nulled rather than erased, which keeps the slot numbers of later behaviours valid.
// Kept buffers are searched by value because they do not record which list they came from.
void RemoveFromHookList(std::vector<Behaviour*>& list, int slot) {
    Behaviour* const b = list[slot];
    list[slot] = nullptr;
    for (std::vector<Behaviour*>& old : g_keptHookStorage) std::replace(old.begin(), old.end(), b, static_cast<Behaviour*>(nullptr));
}

// Calls `hook(b)` on every behaviour in the list when the call is made that is still in it
// when its turn comes.
template <class Hook>
void WalkHookList(const std::vector<Behaviour*>& list, Hook hook) {
    // The end is fixed here, so a behaviour appended by a hook waits for the next walk, while each
    // slot is read only at its turn and a removal ahead of the walk takes effect.
    Behaviour* const* p = list.data();
    Behaviour* const* const end = p + list.size();
    for (; p != end; ++p)
        if (Behaviour* b = *p) hook(b);
}

} // namespace

// A delayed call by method name. `owner` tells whether the behaviour still exists; `ownerKey` is
// just compared, so calls can be matched to a behaviour without resolving the reference. `id` lets
// RunInvokes find the entry again after user code has run.
struct Engine::Invocation {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::string method;
    float time;
    float repeatRate;
    bool repeating;
    bool cancelled = false;
    uint64_t id;
};

// One queued load or unload, carried out by ProcessLoads. `unloadScene` is compared with the
// scenes held and not dereferenced, so a request for a scene that has already gone does no harm.
struct Engine::PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    bool async;
    bool unload = false;
    Scene* unloadScene = nullptr;
    int framesLeft = 0;
};

// Holds a reference rather than a pointer, so an object destroyed before its time is simply passed
// over.
struct Engine::DelayedDestroy {
    Ref<Object> object;
    float time;
};

// The engine lives until the process ends and is never torn down by the exit: the scenes and
// assets it holds use process-wide state (the object table, the modules' worlds) that the
// exit destroys in an order nobody controls. A process ends its game with `Quit` and `Reset`;
// one that leaves a scene loaded simply exits.
Engine& Engine::Instance() {
    static Engine* const engine = new Engine();
    return *engine;
}

// Defined here, where the nested structs held through unique_ptr are complete types.
Engine::Engine() = default;

// ---------------------------------------------------------------- modules

void Engine::AddModule(EngineModule* module) {
    // A module appears once in the list, so registering it again leaves its place unchanged. The
    // engine stores the bare pointer and does not own the module.
    if (!module || HasModule(module)) return;
    modules_.push_back(module);
    SortModules();
}

void Engine::RemoveModule(EngineModule* module) {
    // Erasing keeps the remaining modules in order, so no new sort is needed.
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
    ModulesChanged();
}

bool Engine::HasModule(const EngineModule* module) const {
    return std::find(modules_.begin(), modules_.end(), module) != modules_.end();
}

void Engine::SortModules() {
    // Lower `order` runs first; the stable sort keeps modules of equal order in the sequence in
    // which they were registered.
    std::stable_sort(modules_.begin(), modules_.end(), [](auto* a, auto* b) { return a->order < b->order; });
    ModulesChanged();
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(float dt) {
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(dt >= 0.0f)) dt = 0.0f;
    inFrame_ = true;
    // Raised before any hook can run, because AddToHookList relies on it to keep storage that a
    // walk may be using.
    ++g_frameDepth;
    ++frames_;
    fixedStepsLastFrame_ = 0;

    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += dt;
    // Limits how far game time can jump after a stall: with a maximum of 1/3 and a scale of 1, a
    // dt of 1.0 advances game time by 0.333, while the unscaled clocks above take the full second.
    const float scaled = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::frameCount += 1;
    // Worked out now because the fixed steps below overwrite Time::time.
    const float frameTime = Time::time + scaled;

    // Modules may register others on first use, so each pass walks a copy of the list.
    // (The calls below whose lists are empty are skipped here: most frames have none.)
    if (!modules_.empty()) CallEach(ModuleSnapshot(modules_), [](EngineModule* m) { m->FrameStart(); });
    // Starts what was enabled since the last frame or by FrameStart, so that it can take part in
    // this frame's first fixed step.
    if (!pendingStarts_.empty()) RunPendingStarts();

    // (1) fixed steps
    fixedAccumulator_ += scaled;
    // Whole steps are taken and the remainder carried over: with a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 waits for the next frame. A step of zero or less would
    // never drain the accumulator, hence the first test.
    while (Time::fixedDeltaTime > 0.0f && fixedAccumulator_ >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        // Code run inside a step sees the fixed clock and the fixed delta under the ordinary
        // names; both are put back after the loop.
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Repeated for every step, so a component enabled during one step is started before the
        // next step's FixedUpdate.
        if (!pendingStarts_.empty()) RunPendingStarts();
        WalkHookList(hookLists_[0], [](Behaviour* b) { SafeCall([b] { b->FixedUpdate(); }); });
        if (!modules_.empty()) CallEach(ModuleSnapshot(modules_), [](EngineModule* m) { m->FixedStep(); });
        // Routines waiting for a fixed update resume after the modules' step, so they see its
        // results.
        if (!routines_.empty()) ResumePass(0);
        Time::inFixedTimeStep = false;
        ++fixedSteps_;
        ++fixedStepsLastFrame_;
    }
    // Back to the frame's own clock, even if no fixed step ran.
    Time::time = frameTime;
    Time::deltaTime = scaled;
    // A running average that gives the new delta a fifth of the weight: from 0.02, a single delta
    // of 0.12 moves it to 0.04.
    Time::smoothDeltaTime = Time::smoothDeltaTime * 0.8f + scaled * 0.2f;
    Time::timeSinceLevelLoad = Time::time - levelLoadTime_;

    // (2) Update
    if (!pendingStarts_.empty()) RunPendingStarts();
    // Behaviours enter this list after their Start has been called, so Update does not come before
    // it.
    WalkHookList(hookLists_[1], [](Behaviour* b) { SafeCall([b] { b->Update(); }); });

    // (3) routines, delayed calls, delayed destroys
    if (!routines_.empty()) ResumePass(1);
    // Runs after the routines, so a call with no delay that a routine adds now is already due in
    // this same frame.
    if (!invokes_.empty()) RunInvokes();
    if (!delayedDestroys_.empty()) RunDelayedDestroys();

    // (4) animation
    if (!modules_.empty()) CallEach(ModuleSnapshot(modules_), [](EngineModule* m) { m->AnimationUpdate(); });

    // (5) LateUpdate
    WalkHookList(hookLists_[2], [](Behaviour* b) { SafeCall([b] { b->LateUpdate(); }); });
    // Comes after every LateUpdate, so modules can read the positions that behaviours have settled
    // on for this frame.
    if (!modules_.empty()) CallEach(ModuleSnapshot(modules_), [](EngineModule* m) { m->AfterLateUpdate(); });
    if (callOnGUI) WalkHookList(hookLists_[3], [](Behaviour* b) { SafeCall([b] { b->OnGUI(); }); });

    // (6) end of frame
    if (!routines_.empty()) ResumePass(2);
    if (!modules_.empty()) CallEach(ModuleSnapshot(modules_), [](EngineModule* m) { m->EndOfFrame(); });
    // Queued objects are destroyed here, after all the hooks, so the rest of the frame could still
    // use them. Destruction comes before loads so that a scene change does not meet objects
    // already due to go.
    if (!destroyQueue_.empty()) ProcessDestroys();
    if (!loads_.empty()) ProcessLoads();
    // No walk of a hook list is under way past this point (unless this frame runs inside a
    // hook of another): storage the lists left while walked can go before they are compacted.
    if (!g_keptHookStorage.empty() && g_frameDepth == 1) [[unlikely]] g_keptHookStorage.clear();
    // Slots are renumbered only after the kept buffers have been dealt with, and only when a
    // removal has left gaps.
    if (updatesDirty_) CompactUpdates();
    --g_frameDepth;
    inFrame_ = false;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    // Also keeps the division below from dividing by zero.
    if (dt <= 0.0f) return;
    // Rounds to the nearest whole frame: 1.0 second at 0.3 gives 3.33 and so 3 frames, which cover
    // 0.9 seconds.
    int count = static_cast<int>(seconds / dt + 0.5f);
    RunFrames(count, dt);
}

// ---------------------------------------------------------------- update lists and Start

void Engine::AddToUpdates(Behaviour* b) {
    // An index of zero or more means the behaviour is already listed; adding it twice would call
    // its hooks twice per frame.
    if (b->updateIndex_ >= 0) return;
    b->updateIndex_ = static_cast<int>(updates_.size());
    updates_.push_back(b);
    // Bit h of the mask selects hookLists_[h], in the order FixedUpdate, Update, LateUpdate,
    // OnGUI. A mask of 5 has bits 0 and 2 set, so the behaviour joins the first and third lists.
    const unsigned hooks = b->FrameHooks();
    for (int h = 0; h < 4; ++h)
        if (hooks & (1u << h)) b->hookSlots_[h] = AddToHookList(hookLists_[h], b);
}

void Engine::RemoveFromUpdates(Behaviour* b) {
    if (b->updateIndex_ < 0) return;
    // Leaves a gap rather than shifting the others, whose stored indices would then be wrong.
    // CompactUpdates closes it later.
    updates_[b->updateIndex_] = nullptr;
    b->updateIndex_ = -1;
    for (int h = 0; h < 4; ++h)
        if (b->hookSlots_[h] >= 0) {
            RemoveFromHookList(hookLists_[h], b->hookSlots_[h]);
            b->hookSlots_[h] = -1;
        }
    // Set once for all the lists, since CompactUpdates goes through every one of them.
    updatesDirty_ = true;
}

// Closes the gaps in place and rewrites the stored indices, keeping the order of calls. From [A,
// null, B] it makes [A, B], and B's index goes from 2 to 1. The write position cannot pass the
// read position, so no entry is lost.
void Engine::CompactUpdates() {
    size_t out = 0;
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (Behaviour* b = updates_[i]) {
            b->updateIndex_ = static_cast<int>(out);
            updates_[out++] = b;
        }
    }
    updates_.resize(out);
    for (int h = 0; h < 4; ++h) {
        std::vector<Behaviour*>& list = hookLists_[h];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (Behaviour* b = list[i]) {
                b->hookSlots_[h] = static_cast<int>(kept);
                list[kept++] = b;
            }
        list.resize(kept);
    }
    updatesDirty_ = false;
}

void Engine::RunPendingStarts() {
    // Repeats until nothing is queued, because a Start may enable further components, and these
    // are to start now rather than a frame later.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly before Start
        // can add to it.
        pendingStarts_.clear();
        for (Component* c : batch) {
            if (!c) continue;
            c->startQueued_ = false;
            // Covers a component disabled while its batch was running, and one that was disabled
            // and enabled again and so sits in both the batch and the new queue. Whichever entry
            // comes second finds started_ set.
            if (c->started_ || !c->onEnableCalled_) continue;
            // Set before the call, so a Start that fails is not tried again, and one that disables
            // and re-enables its own component goes straight to the update lists.
            c->started_ = true;
            SafeCall([c] { c->Start(); });
            // Start may have disabled or deactivated it.
            if (c->onEnableCalled_ && c->isBehaviour_) AddToUpdates(static_cast<Behaviour*>(c));
        }
    }
}

// ---------------------------------------------------------------- activation

void Engine::EnableComponent(Component* c) {
    // onEnableCalled_ records that OnEnable is in force and has to be matched by OnDisable. It
    // differs from enabled_, which is the setting and may be true on an inactive object.
    if (c->onEnableCalled_) return;
    // Set before the hook so that an OnEnable that disables its own component gets through
    // DisableComponent's test.
    c->onEnableCalled_ = true;
    SafeCall([c] { c->OnEnable(); });
    // Components that are not behaviours get neither Start nor frame hooks.
    if (!c->onEnableCalled_ || !c->isBehaviour_) return;
    // Start happens once in a component's life, so one enabled again rejoins the lists directly,
    // while a new one first passes through RunPendingStarts.
    if (c->started_) {
        AddToUpdates(static_cast<Behaviour*>(c));
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

void Engine::DisableComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    // Taken off the lists and the start queue before OnDisable runs, so that if OnDisable enables
    // it again, the new entries are not undone here.
    if (c->isBehaviour_) RemoveFromUpdates(static_cast<Behaviour*>(c));
    if (c->startQueued_) {
        // Nulled in place; RunPendingStarts skips null entries.
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
        c->startQueued_ = false;
    }
    SafeCall([c] { c->OnDisable(); });
}

// An object without a parent counts as having an active one, so its own flag decides.
static bool ParentActive(const GameObject* go) {
    Transform* parent = go->transform()->parent();
    return !parent || parent->gameObject()->activeInHierarchy();
}

void Engine::Activate(GameObject* go) {
    if (go->activeInHierarchy_) return;
    // Set before any hook, so that a nested call for the same object returns at once and a
    // component added by Awake is woken by OnComponentAdded.
    go->activeInHierarchy_ = true;
    // Each hook below may destroy the object; this reference then tests false, and the loop stops
    // before touching it again.
    Ref<GameObject> self(go);
    // Awake and OnEnable per component, in the order the components were added.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        // The list may grow during the loop. A component added by a hook has been woken already,
        // and EnableComponent ignores it if it is enabled.
        Component* c = go->components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            SafeCall([c] { c->Awake(); });
            if (!self || !go->activeInHierarchy_) return;  // Awake deactivated or destroyed it
        }
        // Each component is enabled right after its own Awake, so an earlier component's OnEnable
        // runs before a later one's Awake.
        if (c->IsEnabled()) {
            EnableComponent(c);
            if (!self || !go->activeInHierarchy_) return;
        }
    }
    // A copy, since a child's Awake may change the parent's child list.
    auto children = go->transform_->children();
    for (Transform* child : children) {
        GameObject* cg = child->gameObject();
        // A child switched off by its own flag stays asleep with everything below it. The second
        // test stops the descent once a child's hook has deactivated this object.
        if (cg->activeSelf_ && go->activeInHierarchy_) Activate(cg);
    }
}

void Engine::Deactivate(GameObject* go, bool destroying) {
    if (!go->activeInHierarchy_) return;
    // Cleared before OnDisable runs, so hooks see the object as inactive and a nested Deactivate
    // returns at once.
    go->activeInHierarchy_ = false;
    // OnDisable may add or remove components: walk by index over what is there.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Deactivating an object ends its routines, whereas DisableComponent alone leaves them
        // running. Delayed calls are not cancelled here.
        if (c->isBehaviour_) StopRoutinesOf(static_cast<Behaviour*>(c));
        DisableComponent(c);
    }
    // Children go inactive whatever their own flag says; activeSelf_ is left alone, so a later
    // Activate restores the same children.
    auto children = go->transform_->children();
    for (Transform* child : children) Deactivate(child->gameObject(), destroying);
}

void Engine::RefreshActivation(GameObject* go) {
    // Templates are not activated, and objects of a scene under construction wait for CarryOutLoad
    // to wake the finished tree.
    if (go->isTemplate_ || go->scene_ == building_) return;
    bool shouldBeActive = go->activeSelf_ && ParentActive(go);
    if (shouldBeActive) Activate(go);
    else Deactivate(go, false);
}

void Engine::WakeTree(GameObject* root) {
    if (root->isTemplate_) return;
    // Wakes only: unlike RefreshActivation, it does not put an active tree to sleep.
    if (root->activeSelf_ && ParentActive(root)) Activate(root);
}

void Engine::OnComponentAdded(Component* c) {
    GameObject* go = c->gameObject_;
    // On an inactive object nothing is called yet; Activate gives the component its Awake later.
    if (!go->activeInHierarchy_) return;
    Ref<Component> self(c);
    c->awoken_ = true;
    SafeCall([c] { c->Awake(); });
    // Awake may have destroyed the component, deactivated the object or switched the component
    // off, so all three are checked again.
    if (self && go->activeInHierarchy_ && c->IsEnabled()) EnableComponent(c);
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
    // Repeating the present setting calls no hook.
    if (c->enabled_ == enabled) return;
    c->enabled_ = enabled;
    GameObject* go = c->gameObject_;
    // The setting is stored even when the object is inactive, and Activate reads it when the
    // object wakes.
    if (!go || !go->activeInHierarchy_) return;
    if (enabled) EnableComponent(c);
    else DisableComponent(c);
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(Object* object) { destroyQueue_.emplace_back(object); }

void Engine::ScheduleDestroy(Object* object, float delay) {
    auto d = std::make_unique<DelayedDestroy>();
    d->object = Ref<Object>(object);
    // Measured on the game clock, so a time scale of zero holds the destruction back.
    d->time = Time::time + delay;
    delayedDestroys_.push_back(std::move(d));
}

void Engine::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // Due entries are moved out before any is destroyed, so that delayedDestroys_ is not being
    // walked while Object::Destroy runs.
    std::vector<std::unique_ptr<DelayedDestroy>> due;
    for (auto& d : delayedDestroys_) {
        // Moving an entry out leaves a null pointer behind, which the erase below then sweeps
        // away.
        if (d && Time::time >= d->time) due.push_back(std::move(d));
    }
    delayedDestroys_.erase(std::remove(delayedDestroys_.begin(), delayedDestroys_.end(), nullptr),
                           delayedDestroys_.end());
    for (auto& d : due)
        if (Object* o = d->object.get()) Object::Destroy(o);
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue more objects; they go in the same frame, so the queue is empty on
    // return.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object queued twice is destroyed once, since its second reference no longer resolves.
        for (auto& ref : queue)
            if (Object* o = ref.get()) DestroyObjectNow(o);
    }
}

void Engine::DestroyObjectNow(Object* object) {
    // Game objects, components and assets each have owners and hooks to settle; whatever remains
    // destroys itself through DestroyNow.
    if (auto* go = dynamic_cast<GameObject*>(object)) return DestroyGameObject(go);
    if (auto* c = dynamic_cast<Component*>(object)) return DestroyComponent(c);
    if (auto* so = dynamic_cast<ScriptableObject*>(object)) {
        for (auto& asset : assets_) {
            if (asset.get() == so) {
                SafeCall([so] { so->OnDisable(); });
                SafeCall([so] { so->OnDestroy(); });
                // Holds the asset until the list has been tidied, so its destructor runs with the
                // entry already gone from assets_. The return that follows matters, as the erase
                // invalidates the loop.
                auto owned = std::move(asset);
                assets_.erase(std::remove(assets_.begin(), assets_.end(), nullptr), assets_.end());
                return;
            }
        }
        // An asset the engine does not hold is left as it is.
        return;
    }
    object->DestroyNow();
}

void Engine::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go) return;
    // The rest of the engine reads an object's transform without testing it, so it cannot be
    // removed separately.
    if (c == go->transform_) {
        Debug::LogError("Can't destroy Transform component of '" + go->name + "'. Destroy the GameObject instead.");
        return;
    }
    Ref<Component> self(c);
    if (c->isBehaviour_) {
        StopRoutinesOf(static_cast<Behaviour*>(c));
        // A null method name matches every delayed call of this behaviour.
        CancelInvokes(static_cast<Behaviour*>(c), nullptr);
    }
    DisableComponent(c);
    // OnDestroy pairs with Awake: a component that was never woken goes without it. The reference
    // is tested twice because OnDisable and OnDestroy may each have destroyed the component
    // already.
    if (self && c->awoken_) SafeCall([c] { c->OnDestroy(); });
    if (self) go->RemoveComponent(c);
}

void Engine::DestroyGameObject(GameObject* go) {
    Ref<GameObject> self(go);
    // Leave the hierarchy first so that the parent's child list stays consistent.
    Deactivate(go, true);
    // An OnDisable may have destroyed this same object, in which case the work is complete.
    if (!self) return;
    // OnDestroy for every woken component of the tree, parents first.
    std::vector<GameObject*> tree;
    // Lists each parent before its children. Going forwards through the list gives the hook order;
    // going backwards gives the order of removal.
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (Transform* child : g->transform_->children()) collect(child->gameObject());
    };
    collect(go);
    // Held as references because one object's OnDestroy may destroy another in the list.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& ref : refs) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->isBehaviour_) {
                // Repeated here because Deactivate returns early for an object that was already
                // inactive.
                StopRoutinesOf(static_cast<Behaviour*>(c));
                CancelInvokes(static_cast<Behaviour*>(c), nullptr);
            }
            if (c->awoken_) {
                // Cleared first, so that a nested destruction started by OnDestroy does not call
                // it a second time.
                c->awoken_ = false;
                SafeCall([c] { c->OnDestroy(); });
            }
        }
    }
    if (!self) return;
    // Detached from the parent only now, so the OnDestroy hooks above could still reach it.
    go->transform_->Unlink();
    // Remove children first (deepest last in `tree`).
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        // For a list of root, A, A1, B the order of removal is B, A1, A, root, so no parent goes
        // before its children.
        GameObject* g = it->get();
        if (!g) continue;
        Scene* scene = g->scene_;
        if (scene) {
            // The scene gives up ownership here, and the object is deleted at the end of this
            // block, after its entry in templates_ has been removed.
            auto owned = scene->Release(g);
            scene->templates_.erase(std::remove(scene->templates_.begin(), scene->templates_.end(), g),
                                    scene->templates_.end());
        }
    }
}

void Engine::TearDownScene(Scene* scene) {
    // Modules are told first, while the scene's objects are still whole. The list is copied
    // because a module may register or remove others in reply.
    for (auto* m : std::vector<EngineModule*>(modules_)) SafeCall([&] { m->OnSceneUnloading(*scene); });
    auto roots = scene->GetRootGameObjects();
    for (GameObject* root : roots) DestroyGameObject(root);
    // Templates are walked from a copy, since DestroyGameObject erases each one from templates_.
    for (GameObject* t : std::vector<GameObject*>(scene->templates_)) DestroyGameObject(t);
    scene->Compact();
    scene->loaded_ = false;
}

void Engine::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;   // assets outlive scenes anyway
    // The whole tree moves, starting at its root, even when a child or one of its components was
    // passed in; otherwise parent and child would end up in different scenes.
    Transform* root = go->transform_->root();
    go = root->gameObject();
    if (go->scene_ == dontDestroy_.get() && dontDestroy_) return;
    if (building_ && go->scene_ == building_) {
        deferredKeep_.emplace_back(go);   // moved once the scene has woken
        return;
    }
    // Created on first use and held outside scenes_, which is why a Single load, tearing down only
    // what is in scenes_, leaves it standing.
    if (!dontDestroy_) {
        dontDestroy_ = NewScene("DontDestroyOnLoad", -1);
        dontDestroy_->loaded_ = true;
    }
    std::function<void(GameObject*)> move = [&](GameObject* g) {
        // Ownership passes from one scene to the other without destroying anything, so no hooks
        // run. An object already in the kept scene is skipped.
        if (g->scene_ && g->scene_ != dontDestroy_.get()) dontDestroy_->Adopt(g->scene_->Release(g));
        for (Transform* child : g->transform_->children()) move(child->gameObject());
    };
    move(go);
}

// ---------------------------------------------------------------- instantiation

GameObject* Engine::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation) {
    if (!original) throw Failure("The Object you want to instantiate is null.");
    // A copy belongs to its parent's scene if it has one, otherwise to the scene that new objects
    // go to.
    Scene* target = parent ? parent->gameObject()->scene_ : &SceneForNewObjects();
    // Original to copy, for objects and components alike; it redirects references within the tree
    // once all the copies exist.
    std::unordered_map<Object*, Object*> map;
    std::vector<std::pair<GameObject*, GameObject*>> pairs;

    // Has to be matched by EndRemap on every way out, which is why a failure while copying is
    // caught below.
    ObjectTable::BeginRemap();
    std::function<GameObject*(GameObject*, GameObject*)> copy = [&](GameObject* src, GameObject* parentCopy) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src->name, target));
        GameObject* dst = owned.get();
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->activeSelf_ = src->activeSelf_;
        map[src] = dst;
        // The transform first, then the other components in order.
        {
            // The cloned transform replaces whatever components the constructor set up and takes
            // index 0. The loop below relies on that and begins at 1.
            auto t = src->transform_->CloneComponent();
            auto* tc = static_cast<Transform*>(t.release());
            dst->components_.clear();
            dst->components_.emplace_back(tc);
            tc->gameObject_ = dst;
            dst->transform_ = tc;
            map[src->transform_] = tc;
        }
        for (size_t i = 1; i < src->components_.size(); ++i) {
            Component* sc = src->components_[i].get();
            auto cc = sc->CloneComponent();
            cc->gameObject_ = dst;
            map[sc] = cc.get();
            dst->components_.push_back(std::move(cc));
        }
        // Called when the component list is complete and before the scene takes the object.
        dst->ComponentsChanged();
        target->Adopt(std::move(owned));
        if (parentCopy) {
            // Linked directly, since no hook should run on a half-built tree. The copy made by the
            // first call has no parent yet; it gets one after the remap.
            dst->transform_->parent_ = parentCopy->transform_;
            parentCopy->transform_->children_.push_back(dst->transform_);
        }
        pairs.emplace_back(src, dst);
        // Each child is copied after its parent and in the original order, so children_ keeps its
        // order.
        for (Transform* child : src->transform_->children()) copy(child->gameObject(), dst);
        return dst;
    };
    GameObject* root = nullptr;
    try {
        root = copy(original, nullptr);
    } catch (...) {
        ObjectTable::EndRemap([](Object*) -> Object* { return nullptr; });
        throw;
    }
    // Answers with the copy for anything inside the copied tree and null for anything outside it.
    ObjectTable::EndRemap([&](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    });
    // Only the root's name is marked; the objects below keep the names of their originals.
    root->name = original->name + "(Clone)";
    if (parent) root->transform_->SetParent(parent, worldPositionStays);
    // Applied after the parent is set. Both are needed: a position without a rotation is ignored.
    if (position && rotation) root->transform_->SetPositionAndRotation(*position, *rotation);
    root->transform_->MarkDirty();
    // Awake runs last, when references, parent and placement are final. In a scene being built,
    // the copy wakes with the rest of the scene.
    if (target != building_) WakeTree(root);
    return root;
}

ScriptableObject* Engine::AddAsset(std::unique_ptr<ScriptableObject> asset) {
    ScriptableObject* raw = asset.get();
    // Stored before the hooks run, so the asset is already held if Awake looks for it. The pointer
    // returned is not an owning one.
    assets_.push_back(std::move(asset));
    SafeCall([raw] { raw->Awake(); });
    SafeCall([raw] { raw->OnEnable(); });
    return raw;
}

// ---------------------------------------------------------------- scenes

std::unique_ptr<Scene> Engine::NewScene(const std::string& name, int buildIndex) {
    // Handles only count upwards; Reset does not rewind them, so a scene made afterwards gets a
    // new number.
    return std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++);
}

Scene& Engine::SceneForNewObjects() {
    // While a scene is being built it takes precedence over the active one, so what its builder
    // creates lands in it.
    if (building_) return *building_;
    if (activeScene_) return *activeScene_;
    // With no scene loaded, an empty one is made and becomes active, so that objects can be
    // created before any load.
    auto scene = NewScene("Untitled", -1);
    scene->loaded_ = true;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    return *activeScene_;
}

bool Engine::SetActiveScene(Scene* scene) {
    // A scene still being built is not yet marked loaded and is refused, as is the scene for kept
    // objects.
    if (!scene || !scene->loaded_ || scene == dontDestroy_.get()) return false;
    if (scene == activeScene_) return true;
    Scene* previous = activeScene_;
    // Switched before the event is raised, so handlers already find the new scene active. With no
    // previous scene there is no event.
    activeScene_ = scene;
    if (previous) SceneManager::activeSceneChanged().Invoke(*previous, *scene);
    return true;
}

void Engine::RequestLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op, bool async) {
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    load->mode = mode;
    load->op = std::move(op);
    load->async = async;
    // An asynchronous load waits at least one pass. One that is not asynchronous has no wait of
    // its own, yet still takes place in ProcessLoads and not inside this call.
    load->framesLeft = async ? std::max(1, SceneManager::asyncLoadFrames) : 0;
    loads_.push_back(std::move(load));
}

void Engine::RequestUnload(Scene* scene, std::shared_ptr<AsyncOperation> op) {
    auto load = std::make_unique<PendingLoad>();
    load->unload = true;
    load->unloadScene = scene;
    load->op = std::move(op);
    load->async = true;
    loads_.push_back(std::move(load));
}

void Engine::ProcessLoads() {
    if (loads_.empty()) return;
    // Moved out first, so that requests made by hooks and handlers during this pass wait for the
    // next one.
    auto pending = std::move(loads_);
    loads_.clear();
    std::vector<std::unique_ptr<PendingLoad>> keep;
    for (auto& load : pending) {
        if (load->unload) {
            auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == load->unloadScene; });
            if (it != scenes_.end()) {
                // The scene leaves scenes_ before teardown but is owned here until the block ends,
                // so sceneUnloaded handlers can still read it.
                std::unique_ptr<Scene> scene = std::move(*it);
                scenes_.erase(it);
                TearDownScene(scene.get());
                if (activeScene_ == scene.get()) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
                SceneManager::sceneUnloaded().Invoke(*scene);
            }
            // Completed even if the scene was not found, so that nobody waits forever on a
            // repeated request.
            if (load->op) {
                load->op->progress = 1.0f;
                load->op->isDone = true;
                load->op->completed.Invoke(*load->op);
            }
            continue;
        }
        if (load->async) {
            if (load->framesLeft > 0) {
                --load->framesLeft;
                int total = std::max(1, SceneManager::asyncLoadFrames);
                // Loading climbs to 0.9 and the last tenth stands for activation: with 3 frames
                // the passes report 0.3, 0.6 and 0.9, and the load may be carried out on the
                // fourth.
                load->op->progress = 0.9f * static_cast<float>(total - load->framesLeft) / static_cast<float>(total);
                keep.push_back(std::move(load));
                continue;
            }
            // Once the wait is over, the load is held at 0.9 for as long as activation is not
            // allowed.
            if (!load->op->allowSceneActivation) {
                load->op->progress = 0.9f;
                keep.push_back(std::move(load));
                continue;
            }
        }
        CarryOutLoad(*load);
        if (load->op) {
            load->op->progress = 1.0f;
            // Set before the handlers run, so they see a finished operation.
            load->op->isDone = true;
            load->op->completed.Invoke(*load->op);
        }
    }
    // Unfinished loads go behind the requests that arrived during this pass.
    for (auto& k : keep) loads_.push_back(std::move(k));
}

void Engine::CarryOutLoad(const PendingLoad& load) {
    std::string name = load.name;
    if (load.mode == LoadSceneMode::Single) {
        // Unload every loaded scene; objects kept across loads stay.
        auto old = std::move(scenes_);
        scenes_.clear();
        // Cleared before teardown, so that hooks do not find a scene being destroyed as the active
        // one.
        activeScene_ = nullptr;
        for (auto& scene : old) {
            TearDownScene(scene.get());
            SceneManager::sceneUnloaded().Invoke(*scene);
        }
        // Loads requested from the unloading scenes' OnDestroy are dropped with them.
    }
    int buildIndex = -1;
    // A name without a builder still produces a scene, which is then empty.
    SceneBuilder builder = FindSceneBuilder(name, buildIndex);
    auto scene = NewScene(name, buildIndex);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // While this is set, new objects go to this scene, activation is held back and KeepAcrossLoads
    // defers its moves.
    building_ = raw;
    // If the builder fails, what it had made so far stays, and the load goes on with it.
    SafeCall([&] {
        if (builder) builder(*raw);
    });
    // Cleared before waking, since RefreshActivation ignores objects of the scene being built.
    building_ = nullptr;
    raw->loaded_ = true;
    // An additive load leaves the active scene and the level clock alone, unless there is no
    // active scene.
    if (load.mode == LoadSceneMode::Single || !activeScene_) {
        activeScene_ = raw;
        levelLoadTime_ = Time::time;
        Time::timeSinceLevelLoad = 0.0f;
    }
    for (auto& object : std::vector<GameObject*>(raw->GetRootGameObjects())) WakeTree(object);
    // Moved only now, so that kept objects wake in their place among the scene's other roots.
    auto keep = std::move(deferredKeep_);
    deferredKeep_.clear();
    for (auto& ref : keep)
        if (GameObject* go = ref.get()) KeepAcrossLoads(go);
    // Awake and OnEnable have run by now. Behaviours just queued get their Start at the next
    // RunPendingStarts.
    SceneManager::sceneLoaded().Invoke(*raw, load.mode);
}

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
    // An empty routine gives an empty handle, and nothing is registered.
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    // The state takes over the coroutine frame; from here on, FinishRoutine is what destroys it.
    state->root = routine.release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    state->owner = owner;
    state->id = ++nextRoutineId_;
    // Registered before the first resume, so that a routine whose first stretch deactivates its
    // owner is found and stopped.
    routines_.push_back(state);
    // Runs at once up to the first wait, inside the caller's own call.
    Resume(state);
    return Coroutine(state);
}

void Engine::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->stopped || !state->leaf) return;
    // Marks the coroutine as being on the stack. Destroying it then would pull the frame from
    // under running code, so FinishRoutine declines while this is set.
    state->running = true;
    state->kind = WaitKind::Running;
    state->leaf.resume();
    state->running = false;
    // A failure is logged and ends this routine; it does not spread to the caller or to other
    // routines.
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::string("unknown failure in a routine"));
        }
        state->error = nullptr;
        state->done = true;
    }
    // Also finishes a routine that was stopped from inside itself while it was running.
    if (state->done || state->stopped) FinishRoutine(*state);
}

void Engine::FinishRoutine(RoutineState& state) {
    if (state.running) return;   // destroyed once the routine suspends
    if (state.root) {
        // The handles are cleared before the frame is destroyed, because destructors of its locals
        // may come back here and must not find it again.
        auto root = state.root;
        state.root = {};
        state.leaf = {};
        root.destroy();
    }
    // Releases what the wait held, since a Coroutine handle elsewhere may keep this state alive
    // much longer.
    state.predicate = nullptr;
    state.other = nullptr;
}

void Engine::StopRoutine(Behaviour* owner, const Coroutine& routine) {
    auto& state = routine.state();
    // A behaviour can stop only the routines it owns; an empty handle is ignored.
    if (!state || state->owner != owner) return;
    state->stopped = true;
    FinishRoutine(*state);
}

// Marks and finishes without erasing, so it can be called while routines_ is being walked.
// ResumePass sweeps the entries later.
void Engine::StopRoutinesOf(Behaviour* owner) {
    for (auto& state : routines_) {
        if (state->owner == owner && !state->done && !state->stopped) {
            state->stopped = true;
            FinishRoutine(*state);
        }
    }
}

int Engine::RoutineCount() const {
    // Leaves out routines that have ended but have not been swept yet.
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](auto& s) { return !s->done && !s->stopped; }));
}

void Engine::ResumePass(int pass) {
    if (routines_.empty()) return;
    // Each pass gets a higher number, and passes 0 and 2 accept only waits with a lower one, so a
    // wait stamped with this pass's number is left for a later pass.
    const uint64_t serial = ++phaseSerial_;
    // Routines started during the pass are not in the copy, and its shared pointers keep each
    // state alive even if routines_ changes.
    auto snapshot = routines_;
    for (auto& state : snapshot) {
        if (state->done || state->stopped || state->running) continue;
        bool ready = false;
        bool failed = false;
        switch (pass) {
            case 0:
                ready = state->kind == WaitKind::FixedUpdate && state->serial < serial;
                break;
            case 2:
                ready = state->kind == WaitKind::EndOfFrame && state->serial < serial;
                break;
            default:
                // A wait begun in this frame is not looked at until the next: one stamped with
                // frame 10 is first tested in frame 11, even if its time has already come.
                if (state->frame >= Time::frameCount) break;
                switch (state->kind) {
                    case WaitKind::NextFrame: ready = true; break;
                    case WaitKind::Seconds: ready = Time::time >= state->until; break;
                    // Measured in real time, so unlike Seconds it still ends when the time scale
                    // is zero.
                    case WaitKind::Realtime: ready = Time::realtimeSinceStartup >= state->until; break;
                    case WaitKind::Until:
                        failed = !SafeCall([&] { ready = state->predicate && state->predicate(); });
                        break;
                    case WaitKind::While:
                        // Without a predicate a While wait ends at once, whereas an Until wait
                        // stays.
                        failed = !SafeCall([&] { ready = !state->predicate || !state->predicate(); });
                        break;
                    case WaitKind::Other:
                        // A routine that was stopped counts as finished, so its waiter is not left
                        // hanging.
                        ready = !state->other || state->other->done || state->other->stopped;
                        break;
                    default: break;
                }
        }
        // A predicate that fails ends its routine; otherwise the same failure would return every
        // frame.
        if (failed) {
            state->stopped = true;
            FinishRoutine(*state);
            continue;
        }
        if (ready) Resume(state);
    }
    // A routine still running is kept in the list until it has suspended and been finished.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& s) { return (s->done || s->stopped) && !s->running; }),
                    routines_.end());
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddInvoke(Behaviour* owner, const std::string& method, float delay, float repeatRate, bool repeating) {
    auto inv = std::make_unique<Invocation>();
    inv->owner = Ref<Behaviour>(owner);
    inv->ownerKey = owner;
    inv->method = method;
    // A negative delay counts as zero. The earliest moment is the next RunInvokes, not this call.
    inv->time = Time::time + std::max(0.0f, delay);
    inv->repeatRate = repeatRate;
    inv->repeating = repeating;
    inv->id = ++nextInvokeId_;
    invokes_.push_back(std::move(inv));
}

void Engine::CancelInvokes(const Behaviour* owner, const std::string* method) {
    // Entries are marked rather than erased, so a method may cancel calls, its own included, while
    // RunInvokes is at work.
    for (auto& inv : invokes_)
        if (inv && inv->ownerKey == owner && (!method || inv->method == *method)) inv->cancelled = true;
}

bool Engine::HasInvoke(const Behaviour* owner, const std::string* method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& inv) {
        // Calls whose owner has gone do not count, even before they have been swept.
        return inv && !inv->cancelled && inv->ownerKey == owner && inv->owner && (!method || inv->method == *method);
    });
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    // Calls due now, earliest first; calls added while running wait for the next frame.
    std::vector<Invocation*> due;
    for (auto& inv : invokes_)
        if (!inv->cancelled && Time::time >= inv->time) due.push_back(inv.get());
    // Calls due at the same time keep the order in which they were added.
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    std::vector<uint64_t> ids;
    // Identifiers rather than pointers, since a called method may change invokes_ and leave a
    // pointer to an entry stale.
    for (auto* inv : due) ids.push_back(inv->id);
    for (uint64_t id : ids) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& i) { return i->id == id; });
        if (it == invokes_.end()) continue;
        Invocation* inv = it->get();
        // An earlier call in this round may have cancelled it.
        if (inv->cancelled) continue;
        Behaviour* owner = inv->owner.get();
        if (!owner) {
            inv->cancelled = true;
            continue;
        }
        // Updated before the call, so that the method can cancel its own repetition. The next time
        // counts from the planned one, which avoids drift: due at 1.0 with a rate of 0.5 and run
        // at 1.7, it is next due at 1.5 and runs again in the following frame. A rate of zero runs
        // once.
        if (inv->repeating && inv->repeatRate > 0.0f) inv->time += inv->repeatRate;
        else inv->cancelled = true;
        // Copied because the entry may be gone by the time the method returns.
        std::string method = inv->method;
        const MethodDef* def = MethodRegistry::Find(*owner, method);
        if (!def) {
            Debug::LogError("Trying to Invoke method: " + std::string(owner->ClassName()) + "." + method +
                            " couldn't be called.");
            // Cancels every call of this name on this owner, so a repeating one does not log the
            // same error again and again.
            CancelInvokes(owner, &method);
            continue;
        }
        SafeCall([&] { def->call(*owner, nullptr); });
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i->cancelled; }),
                   invokes_.end());
}

// ---------------------------------------------------------------- application

void Engine::Quit() {
    // Reaches the components whose OnEnable is in force. Nothing is destroyed here; that is left
    // to Reset.
    for (GameObject* go : GameObject::AllObjects(false))
        for (auto& c : go->components_)
            if (c->onEnableCalled_) SafeCall([&] { c->OnApplicationQuit(); });
}

void Engine::SetApplicationPaused(bool paused) {
    for (GameObject* go : GameObject::AllObjects(false))
        for (auto& c : go->components_)
            if (c->onEnableCalled_) SafeCall([&] { c->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    for (GameObject* go : GameObject::AllObjects(false))
        for (auto& c : go->components_)
            if (c->onEnableCalled_) SafeCall([&] { c->OnApplicationFocus(focused); });
}

void Engine::Reset() {
    // Dropped first, so that no load requested earlier survives into the fresh state.
    loads_.clear();
    auto old = std::move(scenes_);
    scenes_.clear();
    activeScene_ = nullptr;
    // Scenes go before assets, so OnDestroy hooks can still use the assets their components refer
    // to.
    for (auto& scene : old) TearDownScene(scene.get());
    old.clear();
    if (dontDestroy_) {
        TearDownScene(dontDestroy_.get());
        dontDestroy_.reset();
    }
    auto assets = std::move(assets_);
    // Emptied before the hooks run, so the assets being shut down are no longer listed by the
    // engine.
    assets_.clear();
    for (auto& a : assets) {
        ScriptableObject* so = a.get();
        SafeCall([so] { so->OnDisable(); });
        SafeCall([so] { so->OnDestroy(); });
    }
    assets.clear();
    routines_.clear();
    invokes_.clear();
    // Cleared after teardown, because its hooks may have queued more work.
    destroyQueue_.clear();
    delayedDestroys_.clear();
    pendingStarts_.clear();
    updates_.clear();
    // The lists start again from no storage (a reset from inside a hook leaves a walk under
    // way over storage that is kept, its slots cleared).
    for (std::vector<Behaviour*>& list : hookLists_) {
        if (g_frameDepth > 0) {
            // Nulling the slots makes an outer walk pass over the rest of the list, and moving the
            // buffer into the kept storage leaves its pointer valid.
            for (Behaviour*& b : list) b = nullptr;
            g_keptHookStorage.push_back(std::move(list));
        }
        // Swapping with a temporary also gives up the capacity, which clear() would retain.
        std::vector<Behaviour*>().swap(list);
    }
    updatesDirty_ = false;
    fixedAccumulator_ = 0.0f;
    levelLoadTime_ = 0.0f;
    frames_ = fixedSteps_ = fixedStepsLastFrame_ = 0;
    callOnGUI = true;
    Time::time = Time::deltaTime = Time::unscaledTime = Time::unscaledDeltaTime = 0.0f;
    Time::fixedTime = 0.0f;
    Time::fixedDeltaTime = 0.02f;
    Time::fixedUnscaledDeltaTime = 0.02f;
    Time::maximumDeltaTime = 1.0f / 3.0f;
    Time::timeScale = 1.0f;
    Time::timeSinceLevelLoad = Time::realtimeSinceStartup = Time::smoothDeltaTime = 0.0f;
    Time::frameCount = 0;
    Time::inFixedTimeStep = false;
    // Modules stay registered across a reset and are told once the scenes are gone and the clocks
    // are back at their starting values.
    for (auto* m : std::vector<EngineModule*>(modules_)) SafeCall([&] { m->OnReset(); });
    ResetHooks::RunAll();
}

} // namespace platform
