/*
 * Drives a waiting panel by stepping the engine frame by frame and comparing frame numbers. The
 * fixture puts an inactive panel under a root object and hands it to the controller there. A
 * helper component then starts the wait from inside an update, and each check follows a Frame()
 * call, so the expected numbers hold only if the frames are run in exactly this order.
 */
#include <gtest/gtest.h>

#include "core/quality/waiting_panel_controller.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

class WaitingPanelControllerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("UI");
        panel = GameObject::Create("PanelWaiting", root->transform());
        // Inactive at the start, so an active panel later can only come from StartWaiting.
        panel->SetActive(false);
        controller = root->AddComponent<WaitingPanelController>();
        controller->PanelWaiting = panel;
    }
    Ref<GameObject> panel;
    Ref<WaitingPanelController> controller;
};

// Runs frames until the engine's frame number is `frame`; the next Frame() is frame + 1.
void RunToFrame(int frame) {
    while (Time::frameCount < frame) Engine::Instance().Frame(0.02f);
}

TEST_F(WaitingPanelControllerTest, CallbackAtTheEndOfTheNextFrameAndThePanelHidesTenFramesLater) {
    RunToFrame(99);
    int calledInFrame = 0;
    // StartWaiting from an update of frame 100.
    struct Starter : Behaviour {
        COMPONENT(Starter)
    public:
        Ref<WaitingPanelController> controller;
        int* calledInFrame = nullptr;
        void Update() override {
            // The component stays alive, so without this test StartWaiting would be called again
            // in frame 101 and after.
            if (Time::frameCount != 100) return;
            int* out = calledInFrame;
            controller->StartWaiting([out] { *out = Time::frameCount; });
        }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->controller = controller;
    starter->calledInFrame = &calledInFrame;
    Frame();   // frame 100
    EXPECT_TRUE(panel->activeSelf());
    // 100 + 10 = 110: the panel is still active after frame 109 and inactive after 110.
    EXPECT_EQ(controller->hideFrame(), 110.0f);
    EXPECT_EQ(calledInFrame, 0);
    Frame();   // frame 101
    EXPECT_EQ(calledInFrame, 101);
    RunToFrame(109);
    EXPECT_TRUE(panel->activeSelf());
    Frame();   // frame 110
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(controller->hideFrame(), 0.0f);
}

TEST_F(WaitingPanelControllerTest, InstanceIsTheWokenControllerAndNoneOnceItIsGone) {
    EXPECT_EQ(WaitingPanelController::Instance(), controller.get());
    Object::Destroy(controller->gameObject());
    // Instance() is asked only after a full frame, so nothing is said about its value between
    // Destroy and that frame.
    Frame();
    EXPECT_EQ(WaitingPanelController::Instance(), nullptr);
    auto* next = GameObject::Create("Next")->AddComponent<WaitingPanelController>();
    EXPECT_EQ(WaitingPanelController::Instance(), next);
}

} // namespace
