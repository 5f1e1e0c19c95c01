/*
 * Tests the queue that carries messages from the host to components by object and method name.
 * Post may be called from another thread and only queues; the engine delivers at the start of the
 * next frame, on the main thread and before Update. Each listener notes the frame, thread and
 * update count at delivery, which is how the tests prove that timing. A message that finds no
 * target is logged and discarded rather than kept for later, and an engine reset empties the
 * queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/host/host_messages.h"
#include "platform/threading/main_thread.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// One delivery as the handler saw it. updatesBefore holds the listener's Update count at that
// moment, which tells delivery before Update from delivery after it in the same frame.
struct Received {
    std::string method;
    std::string text;
    int frame;
    bool onMainThread;
    int updatesBefore;
};

// Takes host messages by name and notes when they came.
class HostListener : public Behaviour {
    COMPONENT(HostListener)
public:
    std::vector<Received> got;
    int updates = 0;
    std::string forward;   // posted again from inside the handler when set

    void Update() override { ++updates; }
    void onVideoComplete() { Note("onVideoComplete", ""); }
    // Posts the forward text to its own object, then clears it. Without the clearing, each
    // delivery would post another message and the queue would never run dry.
    void onRetrurnBtnStr(std::string text) {
        Note("onRetrurnBtnStr", text);
        if (!forward.empty()) HostMessages::Post(gameObject()->name, "onRetrurnBtnStr", forward);
        forward.clear();
    }
    void takesInt(int) { Note("takesInt", ""); }
    void Grant() { Note("Grant", ""); }   // public but not registered by name

private:
    void Note(const std::string& method, const std::string& text) {
        got.push_back({method, text, Time::frameCount, MainThread::IsCurrent(), updates});
    }
};
// Delivery finds handlers through this table. Grant is left out on purpose, so that a test can
// show a public method is not enough.
METHODS(HostListener, {"onVideoComplete", &HostListener::onVideoComplete},
        {"onRetrurnBtnStr", &HostListener::onRetrurnBtnStr}, {"takesInt", &HostListener::takesInt});

// Has no handlers. It sits between two listeners on one object to show that delivery passes over
// it and still reaches the second.
class Bystander : public Behaviour {
    COMPONENT(Bystander)
};

class HostMessagesTest : public fixtures::EngineTest {
protected:
    // Attaches delivery to the engine; the tests then rely on Frame alone to empty the queue.
    void SetUp() override {
        EngineTest::SetUp();
        HostMessages::Attach();
    }
};

TEST_F(HostMessagesTest, MessageFromAnotherThreadReachesEveryMethodOnTheMainThreadAtTheNextFrame) {
    GameObject* go = GameObject::Create("ADManager");
    auto* first = go->AddComponent<HostListener>();
    go->AddComponent<Bystander>();
    auto* second = go->AddComponent<HostListener>();
    second->set_enabled(false);   // disabled components still take messages, as SendMessage does
    Frame();
    ASSERT_EQ(first->updates, 1);

    std::thread host([] { HostMessages::Post("ADManager", "onRetrurnBtnStr", "clickBnText,Go"); });
    // Joining first makes sure the post has happened before the count is read.
    host.join();
    EXPECT_EQ(HostMessages::pendingCount(), 1u);
    EXPECT_TRUE(first->got.empty());   // nothing happens between frames

    Frame();
    for (auto* listener : {first, second}) {
        ASSERT_EQ(listener->got.size(), 1u);
        const Received& r = listener->got[0];
        EXPECT_EQ(r.method, "onRetrurnBtnStr");
        EXPECT_EQ(r.text, "clickBnText,Go");
        EXPECT_EQ(r.frame, 2);
        EXPECT_TRUE(r.onMainThread);
    }
    // Update ran once, in frame 1. A count still at 1 during frame 2 means the message came before
    // that frame's Update.
    EXPECT_EQ(first->got[0].updatesBefore, 1);   // at the start of the frame, before Update
    EXPECT_EQ(HostMessages::pendingCount(), 0u);

    Frames(3);
    EXPECT_EQ(first->got.size(), 1u);   // delivered once
}

TEST_F(HostMessagesTest, MessagesKeepTheirOrderAndThosePostedDuringDeliveryWaitAFrame) {
    GameObject* go = GameObject::Create("UI");
    GameObject* child = GameObject::Create("Native", go->transform());
    auto* listener = child->AddComponent<HostListener>();
    listener->forward = "again";
    // The target is a path, parent then child. Handling "a" posts "again" while "b" and "c" are
    // still waiting, so "again" must not be delivered among them.
    for (const char* text : {"a", "b", "c"}) HostMessages::Post("UI/Native", "onRetrurnBtnStr", text);

    Frame();
    ASSERT_EQ(listener->got.size(), 3u);
    EXPECT_EQ(listener->got[0].text, "a");
    EXPECT_EQ(listener->got[1].text, "b");
    EXPECT_EQ(listener->got[2].text, "c");
    EXPECT_EQ(HostMessages::pendingCount(), 1u);   // posted by the handler of "a"

    Frame();
    ASSERT_EQ(listener->got.size(), 4u);
    EXPECT_EQ(listener->got[3].text, "again");
    EXPECT_EQ(listener->got[3].frame, 2);
}

// One undeliverable message, with the severity and text expected in the log: a warning when the
// object is not found, an error when the object is there but the call cannot be made.
struct DropCase {
    const char* object;
    const char* method;
    LogType type;
    const char* logged;
};

TEST_F(HostMessagesTest, UndeliverableMessagesAreLoggedWithTheirNamesAndDropped) {
    GameObject* go = GameObject::Create("ADManager");
    auto* listener = go->AddComponent<HostListener>();
    // The object exists but is inactive, and the lookup treats it as absent.
    GameObject::Create("Hidden")->AddComponent<HostListener>()->gameObject()->SetActive(false);
    Frame();

    const DropCase cases[] = {
        {"FreeMoneyManager", "AddGemsFreeNum", LogType::Warning,
         "HostMessages: no object 'FreeMoneyManager' for AddGemsFreeNum; message dropped"},
        {"Hidden", "onVideoComplete", LogType::Warning,
         "HostMessages: no object 'Hidden' for onVideoComplete; message dropped"},
        {"ADManager", "onVideoFailed", LogType::Error,
         "HostMessages: object 'ADManager' has no method onVideoFailed; message dropped"},
        // Only methods registered by name can be reached.
        {"ADManager", "Grant", LogType::Error, "HostMessages: object 'ADManager' has no method Grant; message dropped"},
        // The text does not convert to an int parameter.
        {"ADManager", "takesInt", LogType::Error,
         "Failed to call function takesInt of class HostListener: the argument does not match its parameter"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a line left by an earlier one cannot satisfy the check.
        log.Clear();
        HostMessages::Post(c.object, c.method, "25");
        Frame();
        EXPECT_TRUE(log.Contains(c.type, c.logged)) << c.object << "." << c.method;
    }
    // Covers the failed conversion too: takesInt was never entered, although the text was "25".
    EXPECT_TRUE(listener->got.empty());

    // Dropped means dropped: an object appearing later gets nothing.
    auto* late = GameObject::Create("FreeMoneyManager")->AddComponent<HostListener>();
    Frames(2);
    EXPECT_TRUE(late->got.empty());
    EXPECT_EQ(HostMessages::pendingCount(), 0u);
}

TEST_F(HostMessagesTest, ResetDropsWhatIsStillQueued) {
    HostMessages::Post("ADManager", "onVideoComplete");
    ASSERT_EQ(HostMessages::pendingCount(), 1u);
    Engine::Instance().Reset();
    EXPECT_EQ(HostMessages::pendingCount(), 0u);
    EXPECT_TRUE(HostMessages::attached());   // the delivery stays with the engine
    // Created after the reset under the name the message was sent to, so a message that had
    // survived would be delivered here and noticed.
    auto* listener = GameObject::Create("ADManager")->AddComponent<HostListener>();
    Frame();
    EXPECT_TRUE(listener->got.empty());
}

} // namespace
