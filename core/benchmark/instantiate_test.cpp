/*
 * Spreads the creation of copies over physics steps. Init works out how many to make per step,
 * FixedUpdate makes them through CreateOne and takes the penalty off Result for each failure, and
 * EndTesting reports what is left once the wanted number exists.
 */
#include "core/benchmark/instantiate_test.h"

#include "core/utils/invariant_text.h"

#include <exception>
#include <string>

namespace game {

void InstantiateTest::Init() {
    IsEnd = false;
    running_ = true;
    countdown_ = DetectingTime / InstantiateObjectsCount;
    // With the defaults, 1 s for 100 objects gives an interval of 0.01 s; at a fixed step of 0.02
    // s that makes 2 objects per step. An interval of a step or longer gives 1.
    objectsPerStep_ = countdown_ < Time::fixedDeltaTime ? Time::fixedDeltaTime / countdown_ : 1.0f;
    creationCount_ = 0;
}

void InstantiateTest::FixedUpdate() {
    if (!running_ || IsEnd) return;
    if (countdown_ <= 0.0f) {
        // After the first interval the countdown stays spent: objects come on every step.
        const int count = static_cast<int>(objectsPerStep_);
        // The total is checked inside the step too, so the last one can't overshoot: at 99 of 100
        // with 2 per step, only one more is made.
        for (int i = 0; i < count && static_cast<float>(creationCount_) < InstantiateObjectsCount; ++i) {
            try {
                CreateOne();
            } catch (const std::exception& e) {
                Debug::LogException(e);
                Result -= FailedCreationPenalty;
            }
        }
    }
    countdown_ -= Time::fixedDeltaTime;
    // "At least": a step may not land exactly on the count.
    if (static_cast<float>(creationCount_) >= InstantiateObjectsCount) {
        running_ = false;
        EndTesting();
    }
}

// The checks throw before anything is created or counted, so a failed attempt leaves
// creationCount_ and created_ as they were.
void InstantiateTest::CreateOne() {
    if (InstantiatePoints.empty()) throw Failure("InstantiateTest has no points");
    if (InstantiateObjects.empty()) throw Failure("InstantiateTest has no objects");
    Transform* point = InstantiatePoints[Random::Range(0, static_cast<int>(InstantiatePoints.size()))].get();
    GameObject* original = InstantiateObjects[Random::Range(0, static_cast<int>(InstantiateObjects.size()))].get();
    if (!point) throw Failure("InstantiateTest point is missing");
    if (!original) throw Failure("The Object you want to instantiate is null.");
    GameObject* copy = Instantiate(original, point->position(), point->rotation());
    copy->name = std::to_string(creationCount_);
    ++creationCount_;
    created_.push_back(copy);
    // With a limit of 50, the 51st copy destroys the oldest one, which is at the front because
    // copies are added at the back.
    if (static_cast<float>(created_.size()) > MaxObjectOnScene) {
        Object::Destroy(created_.front().get());
        created_.erase(created_.begin());
    }
}

void InstantiateTest::EndTesting() {
    CallEndTestingEvent(Result, this);
    Debug::Log(gameObject()->name + " " + InvariantText(Result));
}

} // namespace game
