#include <gtest/gtest.h>

#include "platform/frame/module_profiler.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class Counter : public Behaviour {
    COMPONENT(Counter)
public:
    int fixed = 0;
    int updates = 0;
    int pings = 0;
    float fixedDeltaSeen = -1.0f;
    std::vector<std::string> steps;
    void FixedUpdate() override {
        ++fixed;
        fixedDeltaSeen = Time::deltaTime;
    }
    void Update() override { ++updates; }
    void Ping() { ++pings; }

    Routine Waits() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await WaitForSeconds(0.1f);
        steps.push_back("after 0.1 s");
        co_await Inner();
        steps.push_back("after inner");
    }
    Routine Inner() {
        steps.push_back("inner begin");
        co_await WaitForEndOfFrame();
        steps.push_back("inner end");
    }
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw Failure("routine failed");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.05f);
        steps.push_back("realtime");
    }
    Routine Scaled() {
        co_await WaitForSeconds(0.05f);
        steps.push_back("scaled");
    }
};
METHODS(Counter, {"Ping", &Counter::Ping});

class FrameTest : public fixtures::EngineTest {
protected:
    Counter* Make(const char* name = "c") {
        auto* c = GameObject::Create(name)->AddComponent<Counter>();
        return c;
    }
};

struct StepCase {
    float dt;
    float timeScale;
    int frames;
    int expectedSteps;
};

TEST_F(FrameTest, FixedStepsPerFrameFollowScaledTime) {
    const StepCase cases[] = {
        {0.02f, 1.0f, 10, 10},   // one step a frame
        {0.04f, 1.0f, 10, 20},   // two a frame
        {0.01f, 1.0f, 10, 5},    // every other frame
        {1.0f, 1.0f, 1, 16},     // a long frame is cut to maximumDeltaTime (1/3 s)
        {0.02f, 0.0f, 10, 0},    // time scale 0 stops fixed steps
        {0.02f, 2.0f, 10, 20},
        {0.02f, 0.5f, 10, 5},
    };
    for (const auto& c : cases) {
        Engine::Instance().Reset();
        auto* counter = Make();
        Time::timeScale = c.timeScale;
        Frames(c.frames, c.dt);  // Start runs at the beginning of the first frame, before its steps
        EXPECT_EQ(counter->fixed, c.expectedSteps) << "dt " << c.dt << " scale " << c.timeScale;
        if (c.expectedSteps > 0) {
            EXPECT_EQ(counter->fixedDeltaSeen, 0.02f) << "deltaTime inside FixedUpdate";
        }
    }
}

TEST_F(FrameTest, TimeAccumulatesInSinglePrecision) {
    Make();
    float expected = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        Frame(dt);
        expected += dt;
    }
    EXPECT_EQ(Time::time, expected);
    EXPECT_EQ(Time::frameCount, 600);
    Time::timeScale = 0.0f;
    float frozen = Time::time;
    float unscaled = Time::unscaledTime;
    Frames(10, dt);
    EXPECT_EQ(Time::time, frozen);
    EXPECT_GT(Time::unscaledTime, unscaled);
}

TEST_F(FrameTest, RoutineRunsSynchronouslyToItsFirstWaitThenResumesInOrder) {
    auto* c = Make();
    c->StartCoroutine(c->Waits());
    EXPECT_EQ(c->steps, (std::vector<std::string>{"begin"}));
    Frame(0.02f);
    EXPECT_EQ(c->steps.back(), "next frame");
    Frames(4, 0.02f);  // t = 0.1 s, the wait ends at 0.12 s
    EXPECT_EQ(c->steps.back(), "next frame");
    Frames(2, 0.02f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"begin", "next frame", "after 0.1 s", "inner begin", "inner end",
                                                  "after inner"}))
        << "the nested routine's end-of-frame wait ends in the same frame";
    EXPECT_EQ(Engine::Instance().RoutineCount(), 0);
}

TEST_F(FrameTest, RoutinesStopOnDeactivationButSurviveADisabledBehaviour) {
    auto* c = Make();
    c->StartCoroutine(c->Forever());
    Frames(2);
    EXPECT_EQ(c->steps.size(), 3u);
    c->set_enabled(false);
    Frames(2);
    EXPECT_EQ(c->steps.size(), 5u) << "disabling the behaviour leaves its routines running";
    c->set_enabled(true);
    c->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(c->steps.size(), 5u) << "deactivating the object stops them";
    c->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(c->steps.size(), 5u) << "and they do not come back";
    c->StartCoroutine(c->Forever());
    Object::Destroy(c->gameObject());
    Frames(2);
    EXPECT_EQ(Engine::Instance().RoutineCount(), 0);

    auto* inactive = Make("inactive");
    inactive->gameObject()->SetActive(false);
    EXPECT_FALSE(inactive->StartCoroutine(inactive->Forever()));
    EXPECT_TRUE(log.ContainsSubstring("is inactive"));
}

TEST_F(FrameTest, RoutineFailureIsLoggedAndEndsOnlyThatRoutine) {
    auto* c = Make();
    c->StartCoroutine(c->Throws());
    c->StartCoroutine(c->Forever());
    Frames(3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
    EXPECT_EQ(Engine::Instance().RoutineCount(), 1);
    EXPECT_EQ(c->steps.size(), 4u);
}

TEST_F(FrameTest, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsGoOn) {
    auto* c = Make();
    Time::timeScale = 0.0f;
    c->StartCoroutine(c->Scaled());
    c->StartCoroutine(c->Realtime());
    Frames(5, 0.02f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"realtime"}));
    Time::timeScale = 1.0f;
    Frames(3, 0.02f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(FrameTest, InvokeFiresOnDisabledComponentsAndInactiveObjects) {
    auto* disabled = Make("disabled");
    auto* inactive = Make("inactive");
    disabled->Invoke("Ping", 0.05f);
    inactive->InvokeRepeating("Ping", 0.0f, 0.1f);
    disabled->set_enabled(false);
    inactive->gameObject()->SetActive(false);
    EXPECT_TRUE(disabled->IsInvoking("Ping"));
    Frames(2);
    EXPECT_EQ(disabled->pings, 0);
    Frames(2);
    EXPECT_EQ(disabled->pings, 1);
    EXPECT_FALSE(disabled->IsInvoking());
    Frames(16);  // 0.4 s in all: calls at 0, 0.1, 0.2, 0.3, 0.4 (float time may put the last one a frame later)
    EXPECT_GE(inactive->pings, 4);
    EXPECT_LE(inactive->pings, 5);
    inactive->CancelInvoke("Ping");
    int pings = inactive->pings;
    Frames(10);
    EXPECT_EQ(inactive->pings, pings);

    disabled->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.Contains(LogType::Error, "Trying to Invoke method: Counter.Nope couldn't be called."));
}

TEST_F(FrameTest, AsyncLoadProgressesAndWaitsForActivation) {
    SceneManager::RegisterScene("Menu", 0, [](Scene&) { GameObject::Create("menu object"); });
    SceneManager::asyncLoadFrames = 3;
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frame();
        progress.push_back(op->progress);
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f) << "waits at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("menu object"), nullptr);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("menu object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(Time::timeSinceLevelLoad, 0.0f);
    Frames(5);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.1f, 1e-5f);

    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Missing"));
}

class Listener {
public:
    int calls = 0;
    void OnHit(int amount) { calls += amount; }
    void Other(int) {}
};

TEST(EventTest, DelegatesCompareByObjectAndMemberAndEventsRaiseOverASnapshot) {
    Listener a, b;
    Delegate<void(int)> d1(&a, &Listener::OnHit), d2(&a, &Listener::OnHit), d3(&b, &Listener::OnHit),
        d4(&a, &Listener::Other);
    EXPECT_EQ(d1, d2);
    EXPECT_FALSE(d1 == d3);
    EXPECT_FALSE(d1 == d4);
    auto lambda = [](int) {};
    Delegate<void(int)> l1(lambda), l2(lambda);
    EXPECT_FALSE(l1 == l2) << "separately made lambdas are different handlers";
    Delegate<void(int)> l1copy = l1;
    EXPECT_EQ(l1, l1copy);

    Event<int> hit;
    hit += d1;
    EXPECT_TRUE(hit.Contains(d2));
    EventToken removeSelf = 0;
    removeSelf = hit.Subscribe([&](int) { hit.Unsubscribe(removeSelf); });
    hit.Invoke(2);
    hit.Invoke(3);
    EXPECT_EQ(a.calls, 5);
    EXPECT_EQ(hit.Count(), 1);
    hit -= d2;
    EXPECT_TRUE(hit.Empty());
}

TEST_F(FrameTest, DelegateToADestroyedObjectDoesNothing) {
    auto* c = Make();
    Delegate<void()> d(c, &Counter::Ping);
    d();
    EXPECT_EQ(c->pings, 1);
    Object::Destroy(c->gameObject());
    Frame();
    d();  // would touch freed memory if it were called
    EXPECT_TRUE(d.IsDead());
}

} // namespace

namespace {

// A module whose hooks do a little work and count their calls.
// The frame calls only the hooks a behaviour's class overrides, but every one it does, in
// the order of the behaviours: also one overridden by a class without COMPONENT of its own,
// one beside an overload of the same name, and one inherited from a base class.
std::vector<std::string>& HookCalls() {
    static std::vector<std::string> calls;
    return calls;
}
class UpdatesOnly : public Behaviour {
    COMPONENT(UpdatesOnly)
public:
    void Update() override { HookCalls().push_back(gameObject()->name + " Update"); }
};
class LateAndGUI : public Behaviour {
    COMPONENT(LateAndGUI)
public:
    void LateUpdate() override { HookCalls().push_back(gameObject()->name + " LateUpdate"); }
    void OnGUI() override { HookCalls().push_back(gameObject()->name + " OnGUI"); }
};
class FixedOnly : public Behaviour {
    COMPONENT(FixedOnly)
public:
    void FixedUpdate() override { HookCalls().push_back(gameObject()->name + " FixedUpdate"); }
};
// Derived without COMPONENT: its own hook is not in its base's declarations.
class LateToo : public FixedOnly {
public:
    void LateUpdate() override { HookCalls().push_back(gameObject()->name + " LateUpdate"); }
};
// An overload of Update beside the inherited one, and an Update that does override.
class OverloadOnly : public Behaviour {
    COMPONENT(OverloadOnly)
public:
    using Behaviour::Update;
    void Update(float) {}
};
class OverloadAndOverride : public Behaviour {
    COMPONENT(OverloadAndOverride)
public:
    void Update() override { HookCalls().push_back(gameObject()->name + " Update"); }
    void Update(float) {}
};
// Inherits its base's override and declares none.
class UpdatesInherited : public UpdatesOnly {
    COMPONENT(UpdatesInherited)
};

TEST_F(FrameTest, OnlyOverriddenFrameHooksAreCalledInTheBehavioursOrder) {
    HookCalls().clear();
    ASSERT_TRUE(Engine::Instance().callOnGUI);
    GameObject::Create("a")->AddComponent<UpdatesOnly>();
    GameObject::Create("b")->AddComponent<LateAndGUI>();
    GameObject::Create("c")->AddComponent<LateToo>();
    GameObject::Create("d")->AddComponent<OverloadOnly>();
    GameObject::Create("e")->AddComponent<OverloadAndOverride>();
    GameObject::Create("f")->AddComponent<UpdatesInherited>();
    GameObject::Create("g")->AddComponent<FixedOnly>();
    Frames(1, Time::fixedDeltaTime);   // Start: no hooks yet
    HookCalls().clear();
    Frames(1, Time::fixedDeltaTime);   // one fixed step
    const std::vector<std::string> expected = {
        "c FixedUpdate", "g FixedUpdate",                    // fixed step
        "a Update", "e Update", "f Update",                  // Update
        "b LateUpdate", "c LateUpdate",                      // LateUpdate
        "b OnGUI",                                           // OnGUI
    };
    EXPECT_EQ(HookCalls(), expected);
    EXPECT_EQ(GameObject::Find("d")->GetComponent<OverloadOnly>()->FrameHooks(), 0u);
}

class UpdateAndLate : public Behaviour {
    COMPONENT(UpdateAndLate)
public:
    bool offInStart = false;   // switches itself off in its first Start: it joins no list
    void Start() override {
        if (offInStart) set_enabled(false);
    }
    void Update() override { HookCalls().push_back(gameObject()->name + " Update"); }
    void LateUpdate() override { HookCalls().push_back(gameObject()->name + " LateUpdate"); }
};
// Switches behaviours on, then one off, from its Update.
class Switcher : public Behaviour {
    COMPONENT(Switcher)
public:
    std::vector<Behaviour*> switchOn;
    Behaviour* switchOff = nullptr;
    void Update() override {
        HookCalls().push_back(gameObject()->name + " Update");
        for (Behaviour* b : switchOn) b->set_enabled(true);
        switchOn.clear();
        if (switchOff) switchOff->set_enabled(false);
        switchOff = nullptr;
    }
};

// A hook switching behaviours on and off in the middle of its pass: one switched off whose
// turn has not come gets no call, also after many switched on before it made the list being
// walked grow out of its storage (the reset leaves the lists without spare room); those
// switched on join the frame's next pass and every pass of the next frame.
TEST_F(FrameTest, BehavioursSwitchedOnAndOffMidPassJoinOrLeaveInTheFramesOrder) {
    HookCalls().clear();
    auto* switcher = GameObject::Create("s")->AddComponent<Switcher>();
    auto* later = GameObject::Create("later")->AddComponent<UpdateAndLate>();
    std::vector<Behaviour*> woken;
    for (int i = 0; i < 100; ++i) {
        auto* w = GameObject::Create("w" + std::to_string(i))->AddComponent<UpdateAndLate>();
        w->offInStart = true;
        woken.push_back(w);
    }
    Frame();   // Start
    EXPECT_EQ(HookCalls(), (std::vector<std::string>{"s Update", "later Update", "later LateUpdate"}));
    for (Behaviour* b : woken) EXPECT_FALSE(b->enabled());
    HookCalls().clear();

    switcher->switchOn = woken;
    switcher->switchOff = later;
    Frame();
    std::vector<std::string> expected = {"s Update"};
    for (Behaviour* b : woken) expected.push_back(b->gameObject()->name + " LateUpdate");
    EXPECT_EQ(HookCalls(), expected);

    HookCalls().clear();
    Frame();
    expected = {"s Update"};
    for (Behaviour* b : woken) expected.push_back(b->gameObject()->name + " Update");
    for (Behaviour* b : woken) expected.push_back(b->gameObject()->name + " LateUpdate");
    EXPECT_EQ(HookCalls(), expected);
}

struct BusyModule : EngineModule {
    int calls = 0;
    volatile double sink = 0.0;
    void Work() {
        ++calls;
        for (int i = 0; i < 2000; ++i) sink = sink + 1.0;
    }
    void FrameStart() override { Work(); }
    void FixedStep() override { Work(); }
    void EndOfFrame() override { Work(); }
};

// The module profiler adds up the time of every hook of a module while it is on, and
// nothing while it is off; a failing hook still counts and does not stop the frame.
TEST_F(FrameTest, ModuleProfilerAddsUpHookTimeOnlyWhileOn) {
    BusyModule busy;
    struct Failing : EngineModule {
        void FrameStart() override { throw Failure("module broke"); }
    } failing;
    Engine::Instance().AddModule(&busy);
    Engine::Instance().AddModule(&failing);
    ModuleProfiler::Reset();

    Frames(2, 0.02f);
    EXPECT_EQ(busy.calls, 6);
    EXPECT_EQ(ModuleProfiler::Seconds(&busy), 0.0) << "off by default";

    ModuleProfiler::SetEnabled(true);
    Frames(2, 0.02f);
    const double twoFrames = ModuleProfiler::Seconds(&busy);
    EXPECT_GT(twoFrames, 0.0);
    EXPECT_GE(ModuleProfiler::Seconds(&failing), 0.0);
    EXPECT_TRUE(log.ContainsSubstring("module broke"));
    EXPECT_EQ(busy.calls, 12);
    Frames(1, 0.02f);
    EXPECT_GT(ModuleProfiler::Seconds(&busy), twoFrames);
    EXPECT_GE(ModuleProfiler::Total(), ModuleProfiler::Seconds(&busy) + ModuleProfiler::Seconds(&failing));

    ModuleProfiler::SetEnabled(false);
    ModuleProfiler::Reset();
    Frames(1, 0.02f);
    EXPECT_EQ(ModuleProfiler::Seconds(&busy), 0.0);
    Engine::Instance().RemoveModule(&busy);
    Engine::Instance().RemoveModule(&failing);
}

} // namespace
