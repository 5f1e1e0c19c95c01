#include "core/utils/singleton.h"

#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class TestHub : public Singleton<TestHub> {
    COMPONENT(TestHub)
public:
    int wakes = 0;
    // Off: waking does not register the instance, as with a hub whose wake has not run yet,
    // so only the scene search can find it.
    static inline bool registerOnWake = true;
    void Awake() override {
        ++wakes;
        if (registerOnWake) Singleton<TestHub>::Awake();
    }
};

// Asks for the instance while it wakes, as a component that wires itself up may.
class EagerHub : public Singleton<EagerHub> {
    COMPONENT(EagerHub)
public:
    EagerHub* seen = nullptr;
    void Awake() override {
        Singleton<EagerHub>::Awake();
        seen = Instance();
    }
};

class SingletonTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TestHub::registerOnWake = true;
    }
};

TEST_F(SingletonTest, MakesOneOnAnEmptyObjectNamedAfterTheClass) {
    TestHub* hub = TestHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject()->name, "(singleton) TestHub");
    EXPECT_EQ(TestHub::Instance(), hub);
    EXPECT_TRUE(TestHub::InstanceExists());
    EXPECT_EQ(FindObjectsOfType<TestHub>().size(), 1u);
}

TEST_F(SingletonTest, FindsTheOneAlreadyInTheScene) {
    TestHub::registerOnWake = false;
    auto* existing = GameObject::Create("Hub")->AddComponent<TestHub>();
    TestHub::registerOnWake = true;
    // Not registered by its wake: only the search of the scene finds it, instead of making a
    // second one on a new object.
    EXPECT_EQ(TestHub::Instance(), existing);
    EXPECT_EQ(existing->gameObject()->name, "Hub");
    EXPECT_EQ(FindObjectsOfType<TestHub>().size(), 1u);
    EXPECT_EQ(GameObject::Find("(singleton) TestHub"), nullptr);
    EXPECT_EQ(TestHub::Instance(), existing);
}

TEST_F(SingletonTest, MakesOneFromTheTemplateNamedAfterTheClass) {
    GameObject* source = SceneManager::GetActiveScene().CreateTemplate("TestHub");
    source->AddComponent<TestHub>();
    GameObject::Create("Child", source->transform());

    TestHub* hub = TestHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->gameObject()->IsTemplate());
    EXPECT_EQ(hub->gameObject()->name, "(singleton) TestHub");
    EXPECT_EQ(hub->transform()->childCount(), 1);
    EXPECT_EQ(hub->wakes, 1);
}

TEST_F(SingletonTest, KeptAcrossLoadsAndALaterCopyRemovesItsOwnObject) {
    SceneManager::RegisterScene("Next", 0, [](Scene&) { GameObject::Create("Second")->AddComponent<TestHub>(); });
    TestHub* first = TestHub::Instance();
    Ref<TestHub> firstRef(first);

    SceneManager::LoadScene("Next");
    Frame();
    Frame();

    ASSERT_TRUE(firstRef);
    EXPECT_EQ(GameObject::Find("Second", true), nullptr);
    EXPECT_EQ(TestHub::Instance(), first);
    // The duplicate's removal does not end the singleton.
    EXPECT_FALSE(TestHub::applicationIsQuitting);
}

TEST_F(SingletonTest, AnInstanceMayAskForItselfWhileItWakes) {
    EagerHub* hub = EagerHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->seen, hub);
}

TEST_F(SingletonTest, DestroyingTheInstanceEndsIt) {
    TestHub* hub = TestHub::Instance();
    Object::Destroy(hub->gameObject());
    Frame();
    EXPECT_TRUE(TestHub::applicationIsQuitting);
    EXPECT_EQ(TestHub::Instance(), nullptr);
    EXPECT_FALSE(TestHub::InstanceExists());
}

TEST_F(SingletonTest, AResetEngineIsANewRunThatMakesTheInstanceAgain) {
    Object::Destroy(TestHub::Instance()->gameObject());
    Frame();
    ASSERT_EQ(TestHub::Instance(), nullptr);
    Engine::Instance().Reset();
    EXPECT_FALSE(TestHub::applicationIsQuitting);
    TestHub* hub = TestHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject()->name, "(singleton) TestHub");
}

} // namespace
} // namespace game
