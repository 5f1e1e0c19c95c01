/*
 * Sends the three trigger hooks by name through SendMessage and checks that they reach a component
 * with the other collider as argument. A watcher on the zone records the hook and the other
 * object's name. No frame is stepped here, so the recorded calls come from SendMessage and not
 * from the physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Counts the trigger hooks it receives and from which collider.
class TriggerWatcher : public Behaviour {
    COMPONENT(TriggerWatcher)
public:
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider& other) override { calls.push_back("Enter " + other.gameObject()->name); }
    void OnTriggerStay(Collider& other) override { calls.push_back("Stay " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { calls.push_back("Exit " + other.gameObject()->name); }
};

using TriggerMessageTest = fixtures::EngineTest;

TEST_F(TriggerMessageTest, TheTriggerHooksAreCalledByTheirMessageNamesWithTheOtherCollider) {
    GameObject* zone = GameObject::Create("Zone");
    auto* watcher = zone->AddComponent<TriggerWatcher>();
    zone->AddComponent<BoxCollider>()->set_isTrigger(true);
    auto* body = GameObject::Create("Body")->AddComponent<SphereCollider>();

    // The cast gives the argument the hook's own collider type instead of SphereCollider*; the
    // next send covers the Ref form.
    zone->SendMessage("OnTriggerEnter", static_cast<Collider*>(body));
    zone->SendMessage("OnTriggerStay", Ref<Collider>(body));
    zone->SendMessage("OnTriggerExit", static_cast<Collider*>(body));
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"Enter Body", "Stay Body", "Exit Body"}));
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Without a collider to pass there is nothing to call: the usual missing-receiver error.
    zone->SendMessage("OnTriggerEnter");
    EXPECT_EQ(watcher->calls.size(), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "SendMessage OnTriggerEnter has no receiver!"));
    // The Ref is taken while the collider lives and sent after its object is destroyed; the count
    // must stay at 3.
    Ref<Collider> gone(body);
    Object::DestroyImmediate(body->gameObject());
    zone->SendMessage("OnTriggerEnter", gone, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(watcher->calls.size(), 3u);
}

} // namespace
