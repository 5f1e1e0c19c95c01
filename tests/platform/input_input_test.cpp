/*
 * Feeds keys, mouse movement and touches to the static Input class between frames, then checks
 * what it reports once a frame has run. What is fed between two frames shows up in the next one,
 * and a press and release in the same gap are spread over two frames. The later tests cover
 * touches standing in for the mouse, scripted gestures, and a driver callback that supplies input
 * each frame.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/touch_gestures.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class InputTest : public fixtures::EngineTest {};

// Reads the key state in Update, frame by frame.
class KeyWatcher : public Behaviour {
    COMPONENT(KeyWatcher)
public:
    // One entry per frame: D for the down edge, H for held, U for the up edge, and a dash where
    // the answer was no.
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        s += Input::GetKeyDown(KeyCode::Space) ? "D" : "-";
        s += Input::GetKey(KeyCode::Space) ? "H" : "-";
        s += Input::GetKeyUp(KeyCode::Space) ? "U" : "-";
        seen.push_back(s);
    }
};

TEST_F(InputTest, DownAndUpHoldForExactlyTheFrameOfTheChange) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Frame();                                 // ---
    Input::PressKey(KeyCode::Space);
    Frames(2);                               // DH-, -H-
    Input::ReleaseKey(KeyCode::Space);
    Frames(2);                               // --U, ---
    Input::TapKey(KeyCode::Space);           // pressed and released between two frames
    Frames(3);                               // DH-, --U, ---
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"---", "DH-", "-H-", "--U", "---", "DH-", "--U", "---"}));
    EXPECT_FALSE(Input::anyKey());

    Input::PressKey(KeyCode::Keypad0);
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    // The key has two accepted names, "[0]" and "Keypad0".
    EXPECT_TRUE(Input::GetKeyDown("[0]"));
    EXPECT_TRUE(Input::GetKey("Keypad0"));
    // An unknown name throws instead of reading as not pressed, so a misspelt key cannot go
    // unnoticed.
    EXPECT_THROW(Input::GetKey("no such key"), Failure);
}

TEST_F(InputTest, KeyboardAxesMoveWithSensitivityAndGravity) {
    Input::PressKey(KeyCode::D);
    Frame(0.1f);
    // The axis climbs by 3 per second, so 0.1 s gives 0.3, while the raw value is 1 at once. Three
    // more such frames would reach 1.2, and the value stops at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Frames(3, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Snap: the opposite key jumps through 0.
    Input::ReleaseKey(KeyCode::D);
    Input::PressKey(KeyCode::LeftArrow);
    Frame(0.1f);
    // Without the snap, the axis would only have come down from 1 to 0.7. It restarts from 0
    // instead and moves 0.3 the other way.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Input::ReleaseKey(KeyCode::LeftArrow);
    Frame(0.05f);
    // With no key held the axis falls back at 3 per second: 0.05 s takes -0.3 to -0.15. The next
    // 0.1 s could cover 0.3, but the value stops at 0 and does not cross it.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    EXPECT_TRUE(Input::HasAxis("Mouse ScrollWheel"));
    EXPECT_FALSE(Input::HasAxis("Lean"));
    try {
        Input::GetAxis("Lean");
        FAIL() << "an unknown axis should fail";
    } catch (const Failure& f) {
        // The exact text matters here, which EXPECT_THROW could not check.
        EXPECT_STREQ(f.what(), "Input Axis Lean is not setup.");
    }
    Input::PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputTest, MouseAxesFollowTheMouseMovement) {
    // This first position and frame set the starting point, so the next frame measures a movement
    // of (30, -10).
    Input::SetMousePosition(Vector2(100, 100));
    Frame();
    Input::SetMousePosition(Vector2(130, 90));
    Input::ScrollMouse(Vector2(0, 2));
    Frame();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 90, 0));
    // Movement and scroll are scaled by 0.1: 30 gives 3, -10 gives -1 and a scroll of 2 gives 0.2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    Frame();
    // Unlike the keyboard axes, a mouse axis drops to 0 in the first frame without movement.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    struct Step {
        // Only the leading word selects the call. The coordinates in the text are for failure
        // messages; the values used come from position.
        const char* feed;   // what the driver does before the frame
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The delta is the change since the previous frame: from (100, 200) to (130, 180) is (30,
    // -20). An ended touch is still reported for one frame at its last position, then it is gone.
    const Step steps[] = {
        {"begin 100,200", 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"", 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {"move 130,180", 1, TouchPhase::Moved, {130, 180}, {30, -20}},
        {"end", 1, TouchPhase::Ended, {130, 180}, {0, 0}},
        {"", 0, TouchPhase::Ended, {}, {}},
    };
    for (const Step& s : steps) {
        const std::string feed = s.feed;
        if (feed.rfind("begin", 0) == 0) Input::BeginTouch(3, s.position);
        if (feed.rfind("move", 0) == 0) Input::MoveTouch(3, s.position);
        if (feed == "end") Input::EndTouch(3);
        Frame();
        ASSERT_EQ(Input::touchCount(), s.count) << feed;
        // With no touches there is nothing to read, and GetTouch(0) would throw.
        if (!s.count) continue;
        // The argument is an index into this frame's touches, not a finger id: finger 3 sits at
        // index 0.
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, s.phase) << feed;
        EXPECT_EQ(t.position, s.position) << feed;
        EXPECT_EQ(t.deltaPosition, s.delta) << feed;
    }
    EXPECT_THROW(Input::GetTouch(0), Failure);
}

TEST_F(InputTest, QuickTapsAndTheSimulatedMouse) {
    // Down and up before one frame: Began in it, Ended in the next.
    Input::BeginTouch(0, Vector2(50, 60));
    Input::EndTouch(0);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The first touch also acts as the left mouse button and moves the mouse position.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::mousePresent());   // simulated, not a real mouse

    // A second tap right after at the same place counts as a double tap.
    Frame();
    // The spot is 2 and 1 units away from the first tap, so the match allows some distance.
    Input::BeginTouch(0, Vector2(52, 61));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Input::EndTouch(0);
    // One frame reports Ended and the next drops the touch, which frees finger 0 for the following
    // press.
    Frames(2);

    // Two fingers; with multi-touch off only the first is reported.
    Input::BeginTouch(0, Vector2(1, 1));
    Input::BeginTouch(1, Vector2(2, 2));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    // Fingers 0 and 1 are down, so 2 is the lowest free id.
    EXPECT_EQ(Input::FreeFingerId(), 2);
    Input::multiTouchEnabled = false;
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // Finger 1 is hidden from the count but still tracked as down, so pressing it again is refused
    // with a warning.
    Input::BeginTouch(1, Vector2(3, 3));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Input: finger 1 is already down"));
}

TEST_F(InputTest, ScriptedGesturesPlayOneAfterAnother) {
    TouchGestures::Tap(Vector2(10, 10));
    // At 0.02 s per frame, a drag of 0.04 s takes two moves, to x = 20 and x = 40.
    TouchGestures::Drag(Vector2(0, 0), Vector2(40, 0), 0.04f);
    std::vector<std::string> phases;
    // Seven frames cover two for the tap, four for the drag and one idle.
    for (int i = 0; i < 7; ++i) {
        Frame(0.02f);
        std::string s = std::to_string(Input::touchCount());
        if (Input::touchCount()) {
            const Touch t = Input::GetTouch(0);
            // Each entry reads count:phase@x, with the phase as its enum number.
            s += ":" + std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x));
        }
        phases.push_back(s);
    }
    // Began, Ended (tap); Began, Moved x2, Ended (drag); nothing.
    EXPECT_EQ(phases, (std::vector<std::string>{"1:0@10", "1:3@10", "1:0@0", "1:1@20", "1:1@40", "1:3@40", "0"}));
    EXPECT_FALSE(TouchGestures::Busy());
}

TEST_F(InputTest, TheDriverFeedsEveryFrameAndResetClearsEverything) {
    int calls = 0;
    // The driver runs before the frame's input is evaluated, so a key pressed in its second call
    // is already down in frame 2. It captures calls by reference and must not run after this test
    // returns.
    Input::SetDriver([&] {
        if (++calls == 2) Input::PressKey(KeyCode::W);
    });
    Frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Engine::Instance().Reset();
    // The key is cleared by the reset itself, before another frame runs.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frame();
    EXPECT_EQ(calls, 2);   // the driver went with the reset
}

} // namespace
