// Weighted template lists, the driver mixes and the density slider.
#include <gtest/gtest.h>

#include <string>

#include "core/quality/quality_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/traffic/prefab_distribution.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/traffic_slider.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"

namespace {

using namespace game;
using platform::GameObject;

class TrafficMixesTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = GameObject::Create("A");
        b = GameObject::Create("B");
        c = GameObject::Create("C");
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;

    static PrefabDistribution Mix(std::initializer_list<std::pair<GameObject*, float>> chances) {
        PrefabDistribution mix;
        for (const auto& [prefab, percent] : chances) mix.Chances.push_back({platform::Ref<GameObject>(prefab), percent});
        return mix;
    }
    static void ExpectMix(const PrefabDistribution& mix, std::initializer_list<std::pair<GameObject*, float>> expected) {
        ASSERT_EQ(mix.Chances.size(), expected.size());
        std::size_t i = 0;
        for (const auto& [prefab, percent] : expected) {
            EXPECT_EQ(mix.Chances[i].Prefab.get(), prefab) << i;
            EXPECT_FLOAT_EQ(mix.Chances[i].Percent, percent) << i;
            ++i;
        }
    }
};

TEST_F(TrafficMixesTest, NormalizeToAHundredInHundredths) {
    ExpectMix(Mix({{a, 1}, {b, 3}}).Normalize(), {{a, 25}, {b, 75}});
    ExpectMix(Mix({{a, 1}, {b, 1}, {c, 1}}).Normalize(), {{a, 33.33f}, {b, 33.33f}, {c, 33.33f}});
    ExpectMix(Mix({{a, 2}, {b, 6}}).Normalize(), {{a, 25}, {b, 75}});
    // Nothing to share out: the mix stays as it is, never a division by zero.
    ExpectMix(Mix({}).Normalize(), {});
    ExpectMix(Mix({{a, 0}, {b, 0}}).Normalize(), {{a, 0}, {b, 0}});
}

TEST_F(TrafficMixesTest, AveragesByTemplateAndByDistance) {
    const PrefabDistribution even = Mix({{a, 50}, {b, 50}});
    const PrefabDistribution onlyB = Mix({{b, 100}});
    ExpectMix(PrefabDistribution::AverageDistribution({&even, &onlyB}), {{a, 25}, {b, 75}});
    ExpectMix(PrefabDistribution::AverageDistribution({}), {});

    const PrefabDistribution onlyA = Mix({{a, 7}});
    ExpectMix(PrefabDistribution::AverageDistanceDistribution({{&onlyA, 2.0f}, {&onlyB, 4.0f}}), {{a, 66.67f}, {b, 33.33f}});
}

// The draw returns the first chance whose running total exceeds the value; the total itself
// gives the last; an empty mix gives none.
TEST_F(TrafficMixesTest, DrawByRunningTotal) {
    const PrefabDistribution mix = Mix({{a, 25}, {b, 0}, {c, 75}});
    struct Case {
        float r;
        GameObject* expected;
    } cases[] = {{0.0f, a}, {24.99f, a}, {25.0f, c}, {99.9f, c}, {100.0f, c}};
    for (const Case& k : cases) EXPECT_EQ(mix.PrefabAt(k.r), k.expected) << k.r;
    EXPECT_EQ(Mix({}).GetRandomPrefab(), nullptr);
    int drawnA = 0;
    for (int i = 0; i < 400; ++i) {
        GameObject* drawn = mix.GetRandomPrefab();
        EXPECT_NE(drawn, b);
        drawnA += drawn == a;
    }
    EXPECT_GT(drawnA, 60);
    EXPECT_LT(drawnA, 140);
    EXPECT_EQ(Mix({{a, 25}, {b, 33.33f}}).GetStatusForLog(), "25% - A\n33.33% - B\n");
}

// The car template's own mix gives the driver; a car without a mix, or a drawn template that is
// no driver, gets the default.
TEST_F(TrafficMixesTest, DriverOfACar) {
    auto* weights = GameObject::Create("Weights")->AddComponent<VehicleDriversWeight>();
    auto* fallback = GameObject::Create("DefaultDriver")->AddComponent<DummyDriver>();
    auto* special = GameObject::Create("SpecialDriver")->AddComponent<DummyDriver>();
    weights->DefaultDriver = fallback;
    weights->VehicleDistributions.push_back({platform::Ref<GameObject>(a), Mix({{special->gameObject(), 1}})});
    weights->VehicleDistributions.push_back({platform::Ref<GameObject>(b), Mix({{c, 1}})});
    EXPECT_EQ(weights->GetVehicleDriver(a), special);
    EXPECT_EQ(weights->GetVehicleDriver(b), fallback);
    EXPECT_EQ(weights->GetVehicleDriver(c), fallback);
    EXPECT_FALSE(log.ContainsSubstring("not find")) << "a debug line only";
}

// The density slider stores its value, truncated, as both counts, and the traffic manager takes
// them as its targets; a value that is no number changes nothing.
TEST_F(TrafficMixesTest, DensitySliderSetsBothCounts) {
    auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    GameObject* sliderObject = GameObject::Create("Density");
    sliderObject->AddComponent<platform::Slider>()->set_maxValue(10);
    auto* density = sliderObject->AddComponent<TrafficSlider>();
    density->ChangeDensity(7.9f);
    EXPECT_EQ(QualityManager::CountPedestrians(), 7);
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
    EXPECT_EQ(traffic->MaxCountVehicles, 7);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
    density->ChangeDensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
}

} // namespace
