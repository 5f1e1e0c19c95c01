/*
 * Checks how an event asset and its listener components work together. A listener is in the
 * event's list while it is enabled, and a raise runs the responses from the last registered to the
 * first. The fixture builds listeners that append their name to a shared list, so tests can
 * compare the order of answers, also when a response changes the list in the middle of a raise.
 */
#include "core/utils/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/game_event_listener.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class GameEventTest : public fixtures::EngineTest {
protected:
    GameEvent* channel = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        EngineTest::SetUp();
        channel = ScriptableObject::CreateInstance<GameEvent>("Channel");
    }

    GameEventListener* AddListener(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // Kept inactive until the event and the response are set, because the listener registers
        // with its event when activation enables it.
        go->SetActive(false);
        auto* listener = go->AddComponent<GameEventListener>();
        listener->Event = channel;
        listener->Response.Subscribe([this, name] { calls.push_back(name); });
        go->SetActive(true);
        return listener;
    }
};

TEST_F(GameEventTest, ListenersRegisterWhileEnabledAndAnswerLastRegisteredFirst) {
    auto* a = AddListener("a");
    AddListener("b");
    AddListener("c");
    // Registering twice must not add a second entry, or "a" would answer twice per raise.
    channel->RegisterListener(a);   // already listed
    EXPECT_EQ(channel->eventListeners.size(), 3u);

    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));

    calls.clear();
    a->set_enabled(false);
    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b"}));
}

TEST_F(GameEventTest, AResponseThatDisablesItsListenerStillLetsTheEarlierOnesAnswer) {
    AddListener("a");
    AddListener("b");
    auto* c = AddListener("c");
    // Removing the last entry while it answers leaves the positions of "a" and "b" unchanged, so
    // the backward walk still reaches both.
    c->Response.Subscribe([c] { c->set_enabled(false); });

    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(channel->eventListeners.size(), 2u);
}

TEST_F(GameEventTest, AResponseThatUnregistersOthersDoesNotBreakTheRaise) {
    auto* a = AddListener("a");
    auto* b = AddListener("b");
    auto* c = AddListener("c");
    // The list shrinks from three to one while the raise is at its last entry, so the positions
    // still to be visited no longer exist.
    c->Response.Subscribe([&] {
        a->set_enabled(false);
        b->set_enabled(false);
    });
    channel->Raise();
    EXPECT_EQ(calls.front(), "c");
    EXPECT_EQ(channel->eventListeners.size(), 1u);
}

TEST_F(GameEventTest, AListenerWithoutAnEventDoesNothing) {
    GameObject* go = GameObject::Create("lonely");
    auto* listener = go->AddComponent<GameEventListener>();
    // Toggled by hand so that both the disabling and the enabling path run with no event set.
    listener->set_enabled(false);
    listener->set_enabled(true);
    EXPECT_TRUE(channel->eventListeners.empty());
}

} // namespace
} // namespace game
