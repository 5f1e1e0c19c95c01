/*
 * Turns the engine's touch list into two steady finger slots. ScanInput updates both, each
 * searching for its own finger id and deriving status, movement and press time from the last scan.
 * It must run once per frame, because End lasts for a single scan.
 */
#include "camera_input/touch/sim_touch.h"

namespace game::mobile {

void SimTouch::Update() {
    const Touch* found = nullptr;
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == FingerId) {
            found = &touch;
            break;
        }
    if (!found) {
        // A finger that vanishes passes through End first, so controls still see a release.
        // Position keeps its last value.
        Status = Status == TouchStatus::Invalid || Status == TouchStatus::End ? TouchStatus::Invalid : TouchStatus::End;
        DeltaPosition = Vector2::zero;
        return;
    }
    const Vector2 position = found->position;
    TapCount = found->tapCount;
    DeltaTime = found->deltaTime;
    switch (found->phase) {
        case TouchPhase::Began:
            Status = TouchStatus::Start;
            StartPosition = position;
            lastPosition = position;
            PressTime = 0.0f;
            DeltaPosition = Vector2::zero;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            DeltaPosition = position - lastPosition;
            // The comparison is strict: with the threshold 0.5, a move of exactly 0.5 pixels is
            // still Stationary.
            Status = DeltaPosition.magnitude() > MoveThreshold ? TouchStatus::Moving : TouchStatus::Stationary;
            PressTime += Time::deltaTime;
            lastPosition = position;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            DeltaPosition = position - lastPosition;
            Status = TouchStatus::End;
            lastPosition = position;
            break;
    }
    Position = position;
}

TouchProcessor::TouchProcessor() {
    touches[0].FingerId = 0;
    touches[1].FingerId = 1;
}

void TouchProcessor::ScanInput() {
    for (SimTouch& touch : touches) touch.Update();
}

int TouchProcessor::GetActiveTouchCount() const {
    int count = 0;
    // A touch in its End frame still counts as active.
    for (const SimTouch& touch : touches)
        if (touch.Status != TouchStatus::Invalid) ++count;
    return count;
}

} // namespace game::mobile
