/*
 * Button calls flip three switches that Update reads: one feeds the message log from a counter of
 * game time, the other two turn their objects on every frame while set.
 */
#include "ui/debug/test_ui.h"

#if CITY_DEV_BUILD
#include "ui/hud/in_game_log_manager.h"

namespace game {

METHODS(TestUI, {"Work", &TestUI::Work}, {"Rotate", &TestUI::Rotate}, {"RotateCanvas", &TestUI::RotateCanvas});

void TestUI::Work() {
    work_ = !work_;
    // Counting restarts with each flip, so the first line comes a full second after switching on.
    sinceLastMessage_ = 0.0f;
}

void TestUI::Rotate() { rotate_ = !rotate_; }

void TestUI::RotateCanvas() { rotateCanvas_ = !rotateCanvas_; }

void TestUI::Update() {
    if (work_) {
        sinceLastMessage_ += Time::deltaTime;
        if (sinceLastMessage_ >= 1.0f) {
            // Takes one second off instead of zeroing: at 1.02 the 0.02 left over counts towards
            // the next line.
            sinceLastMessage_ -= 1.0f;
            // Without a log in the scene the switch has nothing to feed; it says so once.
            if (InGameLogManager::InstanceExist()) {
                InGameLogManager::Instance().RegisterNewMessage(MessageType::Gems, "geeeeems");
            } else {
                Debug::LogWarning("TestUI: no message log in the scene; the work switch goes off");
                work_ = false;
            }
        }
    }
    if (rotate_)
        if (Transform* object = UIObject.get()) object->Rotate(Vector3(0, 0, 15.0f));
    if (rotateCanvas_)
        if (Transform* object = UIObjectOnCanvas.get()) object->Rotate(Vector3(0, 0, 10.0f));
}

} // namespace game

#endif
