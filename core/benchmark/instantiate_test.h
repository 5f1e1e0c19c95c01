#pragma once
#include <vector>

#include "core/benchmark/performance_test.h"

namespace game {

// Creates copies of templates at random points over its detecting time, keeping at most
// `MaxObjectOnScene` of them. Its score is its editor `Result`, less 10 for every creation
// that failed.
class InstantiateTest : public PerformanceTest {
    COMPONENT(InstantiateTest)
public:
    static constexpr float FailedCreationPenalty = 10.0f;

    // editor values
    std::vector<Ref<GameObject>> InstantiateObjects;   // templates
    std::vector<Ref<Transform>> InstantiatePoints;
    float MaxObjectOnScene = 50.0f;
    float InstantiateObjectsCount = 100.0f;

    void Init() override;
    void EndTesting() override;

    // physics step
    void FixedUpdate() override;

    // state, for tests
    int creationCount() const { return creationCount_; }
    float objectsPerStep() const { return objectsPerStep_; }
    const std::vector<Ref<GameObject>>& createdObjects() const { return created_; }

private:
    void CreateOne();

    float countdown_ = 0.0f;
    std::vector<Ref<GameObject>> created_;
    float objectsPerStep_ = 1.0f;
    int creationCount_ = 0;
    bool running_ = false;
};

} // namespace game
