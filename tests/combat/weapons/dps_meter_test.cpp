// The training target: it keeps its health and reports each window's damage per second.
#include "combat/weapons/dps_meter.h"

#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class DpsTest : public fixtures::EngineTest {};

TEST_F(DpsTest, EachWindowReportsItsDamageAndStartsAgain) {
    auto* meter = GameObject::Create("Dummy")->AddComponent<DPSMeter>();
    meter->time = 1.0f;
    Frames(100);   // no hit yet: no window runs
    EXPECT_FALSE(log.ContainsSubstring("Total damage"));
    meter->Health.Setup(50, 50);
    meter->OnHit(DamageType::Bullet, nullptr, 30, Vector3::zero, Vector3::forward, 0);
    meter->OnHit(DamageType::MeleeHit, nullptr, 20, Vector3::zero, Vector3::forward, 0);
    EXPECT_FLOAT_EQ(meter->Health.Current, 50);
    EXPECT_FALSE(meter->IsDead());
    Frames(52);
    EXPECT_TRUE(log.Contains(LogType::Log, "Total damage: 50 DPS: 50"));
    EXPECT_FLOAT_EQ(meter->curDmg, 0);
    meter->OnHit(DamageType::Bullet, nullptr, 5, Vector3::zero, Vector3::forward, 0);
    Frames(52);
    EXPECT_TRUE(log.Contains(LogType::Log, "Total damage: 5 DPS: 5"));
}

} // namespace
} // namespace game
