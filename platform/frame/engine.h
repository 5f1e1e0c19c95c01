#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/frame/time.h"
#include "platform/log/debug.h"
#include "platform/object/object.h"
#include "platform/object/scene.h"

namespace platform {

class Behaviour;
class Component;
class GameObject;
class ScriptableObject;
class Transform;
struct Vector3;
struct Quaternion;

// An engine facility that takes part in the frame (physics, animation, input, audio...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void FrameStart() {}        // before Start and the fixed steps: input, host messages
    virtual void FixedStep() {}         // after FixedUpdate: the physics step, contacts
    virtual void AnimationUpdate() {}   // after Update and routines
    virtual void AfterLateUpdate() {}   // after LateUpdate: cameras, audio, UI
    virtual void EndOfFrame() {}        // after end-of-frame routines, before destruction
    virtual void OnSceneUnloading(Scene&) {}
    virtual void OnReset() {}           // the engine was reset (tests)
    int order = 0;                      // lower runs first
};

// The frame loop and the lifecycle of objects, components, routines and delayed calls.
//
// Frame(dt):
//  1. module FrameStart; pending Starts;
//     fixed steps while the accumulated scaled time holds one: FixedUpdate of every enabled
//     behaviour, module FixedStep (physics and contacts), routines waiting for the fixed step;
//  2. Update;
//  3. routines waiting on frames, time or predicates; delayed calls; delayed destroys;
//  4. module AnimationUpdate;
//  5. LateUpdate; module AfterLateUpdate; OnGUI when the GUI is on;
//  6. end of frame: end-of-frame routines, module EndOfFrame, destroyed objects removed,
//     requested scene loads carried out.
class Engine {
public:
    static Engine& Instance();

    void Frame(float dt);
    void RunFrames(int count, float dt);
    void RunSeconds(float seconds, float dt);
    // Tears everything down (scenes, assets, routines) and resets time: for tests.
    void Reset();
    // OnApplicationQuit to every active component, then the scenes are unloaded.
    void Quit();
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    // Counters for the app's summary and tests.
    int frames() const { return frames_; }
    int fixedSteps() const { return fixedSteps_; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

    // Modules.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    bool HasModule(const EngineModule* module) const;

    // Calls `fn` and logs a failure as an error with its text instead of letting it escape.
    template <class F>
    static bool SafeCall(F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::string("unknown failure"));
        }
        return false;
    }

    // Every behaviour that gets Update this frame, in order.
    template <class F>
    void ForEachActiveBehaviour(F&& fn) {
        size_t count = updates_.size();
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = updates_[i]) fn(*b);
    }
    bool callOnGUI = true;   // OnGUI on every active behaviour after LateUpdate

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    Scene* buildingScene() const { return building_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* dontDestroyScene() const { return dontDestroy_.get(); }
    Scene& SceneForNewObjects();
    void RequestLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op, bool async);
    void RequestUnload(Scene* scene, std::shared_ptr<AsyncOperation> op);
    bool SetActiveScene(Scene* scene);

    // Objects (called by GameObject, Component and Object).
    void OnComponentAdded(Component* component);
    void RefreshActivation(GameObject* object);
    void SetComponentEnabled(Component* component, bool enabled);
    void QueueDestroy(Object* object);
    void ScheduleDestroy(Object* object, float delay);
    void DestroyObjectNow(Object* object);
    void KeepAcrossLoads(Object* object);
    GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position = nullptr, const Quaternion* rotation = nullptr);
    ScriptableObject* AddAsset(std::unique_ptr<ScriptableObject> asset);
    const std::vector<std::unique_ptr<ScriptableObject>>& assets() const { return assets_; }

    // Routines and delayed calls (called by Behaviour).
    Coroutine StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, const Coroutine& routine);
    void StopRoutinesOf(Behaviour* owner);
    int RoutineCount() const;
    uint64_t PhaseSerial() const { return phaseSerial_; }
    void AddInvoke(Behaviour* owner, const std::string& method, float delay, float repeatRate, bool repeating);
    void CancelInvokes(const Behaviour* owner, const std::string* method);
    bool HasInvoke(const Behaviour* owner, const std::string* method) const;

private:
    Engine();
    struct Invocation;
    struct PendingLoad;
    struct DelayedDestroy;

    void RunPendingStarts();
    void AddToUpdates(Behaviour* b);
    void RemoveFromUpdates(Behaviour* b);
    void CompactUpdates();
    void Activate(GameObject* go);
    void Deactivate(GameObject* go, bool destroying);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void WakeTree(GameObject* root);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void TearDownScene(Scene* scene);
    void ProcessDestroys();
    void ProcessLoads();
    void CarryOutLoad(const PendingLoad& load);
    void ResumePass(int pass);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void FinishRoutine(RoutineState& state);
    void RunInvokes();
    void RunDelayedDestroys();
    void SortModules();
    std::unique_ptr<Scene> NewScene(const std::string& name, int buildIndex);

    std::vector<Behaviour*> updates_;
    // Of the behaviours in updates_, in the same order, those whose class overrides each frame
    // hook (FixedUpdate, Update, LateUpdate, OnGUI): the frame calls no empty hook.
    std::vector<Behaviour*> hookLists_[4];
    bool updatesDirty_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<DelayedDestroy>> delayedDestroys_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<Invocation>> invokes_;
    std::vector<std::unique_ptr<PendingLoad>> loads_;
    std::vector<EngineModule*> modules_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<std::unique_ptr<ScriptableObject>> assets_;
    std::vector<Ref<GameObject>> deferredKeep_;   // kept across loads from inside a scene's builder
    Scene* activeScene_ = nullptr;
    Scene* building_ = nullptr;
    float fixedAccumulator_ = 0.0f;
    float levelLoadTime_ = 0.0f;
    uint64_t phaseSerial_ = 1;
    uint64_t nextRoutineId_ = 0;
    uint64_t nextInvokeId_ = 0;
    int nextSceneHandle_ = 1;
    int frames_ = 0;
    int fixedSteps_ = 0;
    int fixedStepsLastFrame_ = 0;
    bool inFrame_ = false;
};

} // namespace platform
