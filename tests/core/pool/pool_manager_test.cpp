// The object pool: making pools, taking and giving back, the refill queue, the maximum,
// callbacks before return, delayed returns and the debug tick.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/scenes/game_manager.h"
#include "core/pool/pool_manager.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// Shared by Part and Callbacks, so one list shows how component hooks and return callbacks
// interleave. Tests clear it right before the step whose order they compare.
std::vector<std::string> journal;

// A pooled component that records its hooks.
class Part : public Behaviour, public IInitable {
    COMPONENT(Part)
public:
    std::string tag = "part";
    int inits = 0;
    int deinits = 0;
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void Init() override {
        ++inits;
        journal.push_back(tag + ".Init");
    }
    void DeInit() override {
        ++deinits;
        journal.push_back(tag + ".DeInit");
    }
};

// Has no Init or DeInit, so the pool has to pass over it when it tells components about a take or
// a return.
class Plain : public Behaviour {
    COMPONENT(Plain)
};

// Targets for events bound as object plus member function. An instance must outlive the return
// that runs its callbacks.
struct Callbacks {
    GameObject* seen = nullptr;
    void First(GameObject* o) {
        seen = o;
        journal.push_back("first");
    }
    void Second(GameObject*) { journal.push_back("second"); }
    void Failing(GameObject*) {
        // Journalled before the throw, so a test can tell that the callback ran and then failed.
        journal.push_back("failing");
        throw Failure("callback failed");
    }
};

// Starts each test with a fresh manager and a "Car" template, but no pool yet: a pool appears with
// the first take or an explicit InitPoolingPrefab.
class Pool : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        // ShowDebugs is static, so it is reset here and again in TearDown to keep one test's
        // setting out of the next.
        GameManager::ShowDebugs = false;
        manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        car = SceneManager::GetActiveScene().CreateTemplate("Car");
        // Two components of the same type with a Plain between them: a pool that looked up a
        // single component per type would miss "wheels".
        auto* engine = car->AddComponent<Part>();
        engine->tag = "engine";
        car->AddComponent<Plain>();
        auto* wheels = car->AddComponent<Part>();
        wheels->tag = "wheels";
    }
    void TearDown() override {
        GameManager::ShowDebugs = false;
        EngineTest::TearDown();
    }

    // Dereferences the result unchecked, so the named pool must exist already; an existing but
    // empty pool gives 0.
    std::size_t Vacant(const std::string& pool) const { return manager->VacantOf(pool)->size(); }

    PoolManager* manager = nullptr;
    GameObject* car = nullptr;
};

} // namespace

TEST_F(Pool, AccessingTheManagerBeforeOneWokeFails) {
    // The fixture has already woken a manager, so the world is rebuilt to get one without it. The
    // members manager and car belong to the old world and must not be used in this test.
    fixtures::EngineTest::TearDown();
    fixtures::EngineTest::SetUp();
    try {
        PoolManager::Instance();
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "PoolManager is not initialized");
    }
    auto* first = GameObject::Create("First")->AddComponent<PoolManager>();
    GameObject::Create("Second")->AddComponent<PoolManager>();
    // A second manager does not replace the first one as the instance.
    EXPECT_EQ(&PoolManager::Instance(), first);
}

TEST_F(Pool, TheFirstTakeMakesAPoolOfTwoUnderItsHolder) {
    GameObject* copy = manager->GetFromPool(car, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    Transform* holder = manager->transform()->Find("Car_Pool");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->position(), Vector3::zero);
    EXPECT_EQ(copy->name, "Car(Clone)");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    // Two copies were made: one is handed out and one stays parked, hence a total of 2 with 1 in
    // use.
    EXPECT_EQ(manager->TotalItemsCount, 2);
    EXPECT_EQ(manager->ItemInUseCount, 1);
    EXPECT_EQ(manager->ConfigOf("Car")->ItemsInUse, 1);
    EXPECT_EQ(manager->ConfigOf("Car")->MaximumCount, 100);
    ASSERT_EQ(Vacant("Car"), 1u);
    GameObject* parked = manager->VacantOf("Car")->front().get();
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(parked->transform()->parent(), holder);
    EXPECT_EQ(manager->PrefabOf(copy), car);
    // The template is known only while a copy is in use; the parked copy of the same pool gives
    // null.
    EXPECT_EQ(manager->PrefabOf(parked), nullptr);
    // Two components of one type: each gets one Init per take.
    for (Part* part : copy->GetComponents<Part>()) EXPECT_EQ(part->inits, 1);
    // Activated first, then Init on each recorded type in the order of the components.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    // Only the last four entries are compared, because making the copies may have journalled hooks
    // before the take itself.
    EXPECT_EQ(tail, (std::vector<std::string>{"engine.OnEnable", "wheels.OnEnable", "engine.Init", "wheels.Init"}));
}

TEST_F(Pool, TakingTheLastVacantCopyQueuesARefillOfThreeServedEveryTick) {
    manager->GetFromPool(car);
    // The first take leaves one of the two copies vacant, so nothing is requested yet; the second
    // leaves none and queues the refill.
    EXPECT_TRUE(manager->FillQueue().empty());
    manager->GetFromPool(car);
    ASSERT_EQ(manager->FillQueue().size(), 1u);
    EXPECT_EQ(manager->FillQueue().front().ToFillCount, 3);
    EXPECT_EQ(Vacant("Car"), 0u);
    // The auto-fill tick fires on the first fixed step, then on steps 32 and 62 (0.6 s).
    struct Step {
        int frames;
        std::size_t vacant;
    };
    // The running frame totals are 1, 31, 32 and 62. Each tick adds a single copy, so 31 frames
    // still show one vacant copy and the third arrives at frame 62.
    for (const Step& step : {Step{1, 1}, Step{30, 1}, Step{1, 2}, Step{30, 3}}) {
        Frames(step.frames);
        EXPECT_EQ(Vacant("Car"), step.vacant);
    }
    EXPECT_TRUE(manager->FillQueue().empty());
    // Two copies from making the pool plus the three refilled. The request leaves the queue once
    // its count is served.
    EXPECT_EQ(manager->TotalItemsCount, 5);
}

TEST_F(Pool, AnEmptyPoolMakesExactlyOneCopyForATake) {
    // An initial count of 0 still makes the pool, so its vacant list exists and is empty.
    manager->InitPoolingPrefab(car, 0);
    EXPECT_EQ(Vacant("Car"), 0u);
    GameObject* copy = manager->GetFromPool(car);
    ASSERT_NE(copy, nullptr);
    // The take makes just the copy it hands out. As this leaves nothing vacant, a refill is queued
    // as well, to be served by later ticks.
    EXPECT_EQ(manager->TotalItemsCount, 1);
    EXPECT_EQ(Vacant("Car"), 0u);
    EXPECT_EQ(manager->FillQueue().size(), 1u);
}

TEST_F(Pool, AtTheMaximumATakeWarnsAndFailsAndItsRequestBlocksTheQueue) {
    manager->InitPoolingPrefab(car, 0);
    // No frame runs in this loop, so no refill is served and each take makes its own copy, up to
    // the default maximum of 100.
    for (int i = 0; i < 100; ++i) manager->GetFromPool(car);
    EXPECT_EQ(manager->ConfigOf("Car")->ItemsInUse, 100);
    try {
        manager->GetFromPool(car);
        FAIL();
    } catch (const Failure& failure) {
        // The exception has the same text as for a missing pool; only the warning tells that the
        // maximum was the cause.
        EXPECT_STREQ(failure.what(), "No such pool named Car");
    }
    EXPECT_TRUE(log.Contains(LogType::Warning, "PoolManager: pool, named Car exceed maximum object count 100"));
    // Another pool's request waits behind the stuck one.
    GameObject* bike = SceneManager::GetActiveScene().CreateTemplate("Bike");
    manager->GetFromPool(bike);
    // The second take empties the pool of two, so Bike's request joins the queue behind Car's.
    manager->GetFromPool(bike);
    EXPECT_EQ(Vacant("Bike"), 0u);
    log.Clear();
    // At 0.02 s a frame, 100 frames are 2 s and hold four ticks: the first step and then one about
    // every 0.6 s. Each tries only the front request, so Bike gets nothing and Car warns four
    // times.
    Frames(100);
    EXPECT_EQ(Vacant("Bike"), 0u);
    EXPECT_EQ(manager->FillQueue().front().Config.get(), manager->ConfigOf("Car"));
    EXPECT_EQ(log.Count(LogType::Warning), 4);  // retried on every tick
}

TEST_F(Pool, GivingBackParksTheCopyAndTheLastGivenBackComesFirst) {
    GameObject* a = manager->GetFromPool(car, Vector3(5, 0, 0), Quaternion::identity);
    GameObject* b = manager->GetFromPool(car);
    journal.clear();
    EXPECT_TRUE(manager->ReturnToPool(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent()->gameObject()->name, "Car_Pool");
    // The holder sits at the origin and a parked copy is moved onto it, so the place where it was
    // used is not kept.
    EXPECT_EQ(a->transform()->position(), Vector3::zero);
    // Deactivation comes first, so the components are already disabled when DeInit runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"engine.OnDisable", "wheels.OnDisable", "engine.DeInit", "wheels.DeInit"}));
    EXPECT_TRUE(manager->ReturnToPool(b->GetComponent<Part>()));
    EXPECT_EQ(manager->ItemInUseCount, 0);
    // The vacant copies work as a stack: b went in after a, so b comes out first.
    EXPECT_EQ(manager->GetFromPool(car), b);
    EXPECT_EQ(manager->GetFromPool(car), a);
}

TEST_F(Pool, GivingBackTwiceOrSomethingForeign) {
    GameObject* copy = manager->GetFromPool(car);
    EXPECT_TRUE(manager->ReturnToPool(copy));
    const std::size_t vacant = Vacant("Car");
    // DeInit count and vacant size are noted after the first return; a second pass through the
    // return would raise both.
    const int deinits = copy->GetComponent<Part>()->deinits;
    EXPECT_TRUE(manager->ReturnToPool(copy));  // already parked: true, nothing changes
    EXPECT_EQ(Vacant("Car"), vacant);
    EXPECT_EQ(copy->GetComponent<Part>()->deinits, deinits);
    EXPECT_EQ(manager->ItemInUseCount, 0);

    GameObject* stranger = GameObject::Create("Stranger");
    // Foreign objects are refused before anything is done to them: the stranger stays active and
    // is not moved under a holder.
    EXPECT_FALSE(manager->ReturnToPool(stranger));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
    EXPECT_FALSE(manager->ReturnToPool(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(manager->ReturnToPool(manager->gameObject()));
    EXPECT_EQ(Vacant("Car"), vacant);
}

TEST_F(Pool, OnlyTemplatesHeadAPoolAndOnlyExistingPoolsServeByName) {
    // A copy is told by its name: the engine appends "(Clone)" to the template's name.
    struct Head {
        const char* what;
        GameObject* object;
        bool refused;
    };
    Scene& scene = SceneManager::GetActiveScene();
    // The refusal goes by the name alone, not by where the object came from. A real template with
    // a "(Clone)" name is refused, while a plain scene object with an ordinary name can head a
    // pool.
    const std::vector<Head> heads = {
        {"a copy of a template", Instantiate(car), true},
        {"a template named like a copy", scene.CreateTemplate("Van(Clone)"), true},
        {"a scene object named like a copy", GameObject::Create("Bus (Clone)(Clone)"), true},
        {"a plain scene object", GameObject::Create("Scenery"), false},
        {"a template", scene.CreateTemplate("Truck"), false},
    };
    for (const Head& head : heads) {
        const std::string name = head.object->name;
        if (head.refused) {
            try {
                manager->GetFromPool(head.object);
                // ADD_FAILURE lets the loop go on to the remaining heads, where FAIL would leave
                // the test.
                ADD_FAILURE() << head.what;
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(), "Prefab based objects are only allowed") << head.what;
            }
            // A refused head must not leave an empty pool behind under its name.
            EXPECT_EQ(manager->ConfigOf(name), nullptr) << head.what;
        } else {
            GameObject* taken = manager->GetFromPool(head.object);
            ASSERT_NE(taken, nullptr) << head.what;
            EXPECT_EQ(taken->name, name + "(Clone)") << head.what;
            EXPECT_EQ(manager->PrefabOf(taken), head.object) << head.what;
        }
    }
    try {
        // A take by name has no template to make a pool from. The refused copy of car above made
        // none, so "Car" is still unknown here.
        manager->GetFromPoolNotInitable("Car", Vector3::zero, Quaternion::identity);
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "No such pool named Car");
    }
    manager->InitPoolingPrefab(car, 1);
    // Once the pool exists the same name serves, and the typed form hands back the component
    // instead of the object.
    Part* part = manager->GetFromPoolNotInitable<Part>("Car", Vector3(0, 1, 0), Quaternion::identity);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->transform()->position(), Vector3(0, 1, 0));
}

TEST_F(Pool, TwoTemplatesOfOneNameShareThePoolOfTheFirst) {
    manager->GetFromPool(car);
    Scene& scene = SceneManager::GetActiveScene();
    // Has no Part, so the copy shows which template it was made from. Pools are keyed by name, and
    // the second "Car" finds the first one's pool.
    GameObject* other = scene.CreateTemplate("Car");
    other->AddComponent<Plain>();
    GameObject* copy = manager->GetFromPool(other);
    EXPECT_EQ(manager->PrefabOf(copy), car);
    EXPECT_NE(copy->GetComponent<Part>(), nullptr);
}

TEST_F(Pool, CallbacksRunLastRegisteredFirstOnceAndOnlyOnTheNextReturn) {
    Callbacks callbacks;
    using Event = PoolEventProcessor::PoolEvent;
    GameObject* copy = manager->GetFromPool(car);
    GameObject* parked = manager->VacantOf("Car")->front().get();
    // Only a copy in use can carry callbacks; a parked one and null are refused.
    EXPECT_FALSE(manager->AddBeforeReturnEvent(parked, Event(&callbacks, &Callbacks::Second)));
    EXPECT_FALSE(manager->AddBeforeReturnEvent(static_cast<GameObject*>(nullptr), Event(&callbacks, &Callbacks::Second)));
    EXPECT_TRUE(manager->AddBeforeReturnEvent(copy, Event(&callbacks, &Callbacks::First)));
    EXPECT_TRUE(manager->AddBeforeReturnEvent(copy, Event(&callbacks, &Callbacks::Failing)));
    EXPECT_TRUE(manager->AddBeforeReturnEvent(copy, Event(&callbacks, &Callbacks::Second)));
    // The same object and method as the first registration, this time through a component. It
    // answers true but adds no second run and does not move the callback: "first" appears once in
    // the journal, still last.
    EXPECT_TRUE(manager->AddBeforeReturnEvent(copy->GetComponent<Part>(), Event(&callbacks, &Callbacks::First)));
    journal.clear();
    EXPECT_TRUE(manager->ReturnToPool(copy));
    // Before the object is deactivated; a failing one is logged and the rest run.
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "failing", "first", "engine.OnDisable", "wheels.OnDisable",
                                                 "engine.DeInit", "wheels.DeInit"}));
    EXPECT_EQ(callbacks.seen, copy);
    EXPECT_TRUE(log.Contains(LogType::Error, "callback failed\n"));
    // Taken again and given back: the callbacks are gone. The parked one never got any.
    journal.clear();
    GameObject* again = manager->GetFromPool(car);
    // The copy given back last is taken first, so this is the very object that carried the
    // callbacks.
    EXPECT_EQ(again, copy);
    manager->ReturnToPool(again);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first"), 0);
    manager->GetFromPool(car);
    journal.clear();
    manager->ReturnToPool(parked);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second"), 0);
}

TEST_F(Pool, ACallbackGivingTheObjectBackParksItOnce) {
    GameObject* copy = manager->GetFromPool(car);
    const std::size_t before = Vacant("Car");
    manager->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([this](GameObject* o) {
        // The return started below is still running when this one is made. The inner call answers
        // true as well, yet the copy must be parked and counted off only once.
        EXPECT_TRUE(manager->ReturnToPool(o));
    }));
    EXPECT_TRUE(manager->ReturnToPool(copy));
    // One copy was vacant before, so two are now; parking it twice would give three and hand the
    // same object to two owners.
    EXPECT_EQ(Vacant("Car"), before + 1);
    EXPECT_EQ(manager->ItemInUseCount, 0);
    EXPECT_EQ(manager->ConfigOf("Car")->ItemsInUse, 0);
}

TEST_F(Pool, ACallbackDestroyingTheObjectAtOnceLetsTheOthersRun) {
    GameObject* copy = manager->GetFromPool(car);
    std::vector<GameObject*> seen;
    // Registered first, so it runs last, after the next callback has destroyed the object.
    manager->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([&](GameObject* o) {
        seen.push_back(o);
        journal.push_back("early");
    }));
    manager->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([&](GameObject* o) {
        seen.push_back(o);
        // The object is gone as soon as this returns, while the manager is still walking through
        // its callbacks.
        Object::DestroyImmediate(o);
    }));
    manager->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([&](GameObject* o) {
        seen.push_back(o);
        journal.push_back("late");
    }));
    journal.clear();
    // Destroyed by its callback, it is no longer the pool's: refused, and the counts drop.
    EXPECT_FALSE(manager->ReturnToPool(copy));
    // Asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], copy);   // last registered first
    EXPECT_EQ(seen[1], copy);
    EXPECT_EQ(seen[2], nullptr);  // run after the destruction, handed none
    // The OnDisable entries come from the destruction itself, in the middle of the callbacks, not
    // from parking.
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "engine.OnDisable", "wheels.OnDisable", "early"}));  // no DeInit
    EXPECT_EQ(manager->ItemInUseCount, 0);
    EXPECT_EQ(manager->ConfigOf("Car")->ItemsInUse, 0);
    // The pool stays usable: the other copy made with it is still vacant.
    GameObject* next = manager->GetFromPool(car);
    EXPECT_NE(next, nullptr);
}

TEST_F(Pool, InitAndDeInitRunOncePerComponentWhateverTheRecordedTypes) {
    // The template carries two Part components; a custom configuration lists the type three
    // times. Each component is told once per take and once per return.
    GameObject* bus = SceneManager::GetActiveScene().CreateTemplate("Bus");
    bus->AddComponent<Part>()->tag = "front";
    bus->AddComponent<Part>()->tag = "rear";
    PoolManager::PoolConfig config;
    config.Prefab = bus;
    config.InitialCount = 1;
    // A repeated type must not lead to repeated calls, and Plain is listed although it has nothing
    // to call.
    config.InitableComponents = {typeid(Part), typeid(Plain), typeid(Part), typeid(Part)};
    manager->InitCustomConfig(config);
    const std::vector<std::type_index> recorded = {typeid(Part), typeid(Part), typeid(Part)};
    // Car's types are recorded by the pool itself, Bus's come from the configuration above; both
    // must behave the same.
    for (GameObject* head : {car, bus}) {
        // The copy just given back is taken again, so its counts grow by one a round and equal the
        // round number.
        for (int round = 1; round <= 2; ++round) {
            GameObject* copy = manager->GetFromPool(head);
            const auto parts = copy->GetComponents<Part>();
            ASSERT_EQ(parts.size(), 2u);
            for (Part* part : parts) EXPECT_EQ(part->inits, round) << head->name << " " << part->tag;
            manager->ReturnToPool(copy);
            for (Part* part : parts) EXPECT_EQ(part->deinits, round) << head->name << " " << part->tag;
        }
    }
}

TEST_F(Pool, ItemsInUseAreListedInTakingOrderUpToTheArraysLength) {
    GameObject* bare = SceneManager::GetActiveScene().CreateTemplate("Crate");
    std::vector<GameObject*> taken;
    for (int i = 0; i < 10; ++i) {
        taken.push_back(manager->GetFromPool(car));
        // Taken between the second and third car, so an entry that is not skipped would shift the
        // order checked below.
        if (i == 1) manager->GetFromPool(bare);  // no Part: skipped
    }
    std::array<Part*, 4> parts{};
    // Ten copies with a Part are in use; the span's length of 4 limits the result to the earliest
    // four.
    EXPECT_EQ(manager->GetItemInUse<Part>(std::span<Part*>(parts)), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[static_cast<std::size_t>(i)]->gameObject(), taken[static_cast<std::size_t>(i)]);
    manager->ReturnToPool(taken[0]);
    std::vector<Part*> all(20, nullptr);
    EXPECT_EQ(manager->GetItemInUse<Part>(std::span<Part*>(all)), 9);
    EXPECT_EQ(all[0]->gameObject(), taken[1]);
    // With nine found, entries from index 9 on are left as the caller set them.
    EXPECT_EQ(all[9], nullptr);
}

TEST_F(Pool, ADelayedReturnIsNeverCancelled) {
    GameObject* copy = manager->GetFromPool(car);
    EXPECT_FALSE(manager->ReturnToPoolWithDelay(manager->VacantOf("Car")->front().get(), 1.0f));
    EXPECT_TRUE(manager->ReturnToPoolWithDelay(copy, 1.0f));
    // Half of the one-second delay at 0.02 s a frame, so the copy is still in use.
    Frames(25);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(manager->ReturnToPool(copy));
    EXPECT_EQ(manager->GetFromPool(car), copy);  // its next owner
    // Frame 55 is past the one-second mark. The pending return belongs to the object, not to the
    // take that asked for it, so it takes the copy away from the new owner.
    Frames(30);
    EXPECT_FALSE(copy->activeSelf());             // given back at the end of the first delay
    EXPECT_FALSE(manager->InUse(copy));
}

TEST_F(Pool, TheDebugTickListsTheCopiesInUse) {
    manager->IsDebug = true;
    GameManager::ShowDebugs = true;
    // Ten frames put the take at 0.2 s, the number that starts the logged line. The debug tick on
    // the first step has already passed with nothing in use.
    Frames(10);
    GameObject* copy = manager->GetFromPool(car);
    EXPECT_TRUE(manager->DebugArray.empty());
    Frames(500);  // 10 s: the tick on step 501
    Frame();
    ASSERT_EQ(manager->DebugArray.size(), 1u);
    EXPECT_EQ(manager->DebugArray[0].get(), copy);
    EXPECT_TRUE(log.Contains(LogType::Log, "0.2 Car(Clone)\n"));
    // IsDebug stays on, so this shows that ShowDebugs alone silences the listing.
    GameManager::ShowDebugs = false;
    log.Clear();
    // Another 10 s, long enough for the next tick to fall inside.
    Frames(500);
    EXPECT_EQ(log.Count(LogType::Log), 0);
}

TEST_F(Pool, APhysicalCopyRestsOutOfTheWorldAndComesBackWhereItIsTaken) {
    GameObject* ball = SceneManager::GetActiveScene().CreateTemplate("Ball");
    ball->AddComponent<SphereCollider>()->set_radius(0.5f);
    // Without gravity the ball moves along z only, so its place can be predicted.
    ball->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* copy = manager->GetFromPool(ball, Vector3(0, 0, 10), Quaternion::identity);
    copy->GetComponent<Rigidbody>()->set_velocity({0, 0, 5});
    Frames(10);
    const Vector3 was = copy->transform()->position();
    // Ten frames at speed 5 are 0.2 s, about 1 unit: z goes from 10 to about 11. The check proves
    // the ball really flew before it is parked.
    ASSERT_GT(was.z, 10.5f);
    ASSERT_TRUE(Physics::CheckSphere(was, 0.1f));

    ASSERT_TRUE(manager->ReturnToPool(copy));
    Frames(5);
    // Resting, it is neither where it flew nor where the pool keeps it.
    EXPECT_FALSE(Physics::CheckSphere(was, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3::zero, 0.1f));
    // The speed is cleared on the way through the pool; kept, it would send the next owner's ball
    // flying.
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->velocity(), Vector3::zero);

    ASSERT_EQ(manager->GetFromPool(ball, Vector3(-10, 0, 0), Quaternion::identity), copy);
    // Asked with no frame in between, so the physics world must learn the new place during the
    // take.
    EXPECT_TRUE(Physics::CheckSphere({-10, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(was, 0.1f));
    Frames(10);
    EXPECT_EQ(copy->transform()->position(), Vector3(-10, 0, 0)) << "taken at rest";
}
