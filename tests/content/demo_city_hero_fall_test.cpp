// The hero dropping from 9 m out of flight in the demo city's "Game" scene: the landing knocks
// him down, his ragdoll comes to rest on top of whatever lies under him (the sidewalk, the
// kerb, the road), never wedged in the slabs, and he gets up again a few seconds later, alive,
// where the body lay. A bone that trembles in place does not keep him down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "content/city/city_places.h"
#include "tests/fixtures/game_scene_fixture.h"

using namespace game;
namespace city = content::city;

namespace {

// Jerks its body up and down from one frame to the next, in place, as a bone wedged between
// two colliders does.
class Trembler : public Behaviour {
    COMPONENT(Trembler)
public:
    void Update() override {
        if (Rigidbody* body = GetComponent<Rigidbody>()) body->set_velocity(Vector3(0, up_ ? 1.0f : -1.0f, 0));
        up_ = !up_;
    }

private:
    bool up_ = true;
};

class DemoCityHeroFall : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        hero = PlayerManager::Instance()->Player.get();
        ASSERT_NE(hero, nullptr);
    }

    // Puts the hero `height` above a point of the ground, hovering in flight.
    void HoverAbove(const Vector3& ground, float height) {
        hero->defMoveState = Player::MoveState::Fly;
        const Vector3 at = ground + Vector3::up * height;
        if (auto* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_velocity(Vector3::zero);
        }
        hero->transform()->SetPositionAndRotation(at, Quaternion::identity);
        Physics::SyncTransforms();
        Frames(60, Dt);
    }

    RagdollWakeUper* WakeUper() const {
        GameObject* ragdoll = hero->GetCurrentRagdoll();
        return ragdoll ? ragdoll->GetComponentInChildren<RagdollWakeUper>() : nullptr;
    }

    // Plays until the hero is back on his feet (or `seconds` have passed); true when he is.
    // `lowest` is the lowest bone and `hips` the hips of the body as it lay last.
    bool PlayUntilUp(float seconds) {
        lowest = 100.0f;
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            Frames(1, Dt);
            if (hero->gameObject()->activeSelf()) return true;
            GameObject* ragdoll = hero->GetCurrentRagdoll();
            RagdollWakeUper* wakeUper = WakeUper();
            if (!ragdoll || !wakeUper || wakeUper->CurrentState != RagdollState::Ragdolled) continue;
            lowest = 100.0f;
            for (Rigidbody* body : ragdoll->GetComponentsInChildren<Rigidbody>()) lowest = std::min(lowest, body->position().y);
            hips = ragdoll->transform()->Find("metarig/hips")->position();
        }
        return false;
    }

    static constexpr float Dt = 1.0f / 60.0f;
    Player* hero = nullptr;
    float lowest = 0.0f;
    Vector3 hips;
};

} // namespace

TEST_F(DemoCityHeroFall, DroppedOutOfFlightHeLandsOnTopAndGetsUpWithinSeconds) {
    const float kerbX = 200.0f + city::AvenueWidth * 0.5f - city::SidewalkWidth;   // the avenue x = 200's east kerb
    const struct {
        const char* name;
        Vector3 ground;
    } cases[] = {
        {"on the sidewalk", Vector3(205.5f, city::SidewalkHeight, 225.0f)},
        {"on the kerb", Vector3(kerbX, city::SidewalkHeight, 225.0f)},
        {"just off the kerb", Vector3(kerbX - 0.4f, 0.0f, 225.0f)},
        {"on the road", Vector3(202.0f, 0.0f, 225.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero->Health.Set(hero->Health.Max);
        HoverAbove(c.ground, 9.7f);
        ASSERT_TRUE(hero->gameObject()->activeSelf());
        hero->ResetMoveState();   // he stops flying and drops
        for (int i = 0; i < 120 && !hero->GetCurrentRagdoll(); ++i) Frames(1, Dt);
        ASSERT_NE(hero->GetCurrentRagdoll(), nullptr) << "the landing knocked him down";
        const float downAt = Time::time;

        ASSERT_TRUE(PlayUntilUp(15.0f)) << "he got up";
        EXPECT_LT(Time::time - downAt, 6.5f) << "within a few seconds";
        // The thinnest bones are 4.5 cm thick: none went through the slabs' tops into the seams
        // under them (the sidewalk's top is 15 cm up, the road's at 0).
        EXPECT_GT(lowest, 0.04f);
        EXPECT_FALSE(hero->IsDead());
        EXPECT_LT(Vector2(hero->transform()->position().x - hips.x, hero->transform()->position().z - hips.z).magnitude(),
                  0.6f) << "where the body lay";
        EXPECT_GT(hero->transform()->position().y, -0.05f);
        Frames(30, Dt);
    }
}

TEST_F(DemoCityHeroFall, ABoneTremblingInPlaceDoesNotKeepHimDown) {
    hero->Health.Set(hero->Health.Max);
    HoverAbove(Vector3(205.5f, city::SidewalkHeight, 225.0f), 0.0f);
    hero->defMoveState = Player::MoveState::Default;
    Frames(30, Dt);
    hero->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = hero->GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    const float downAt = Time::time;
    // It settles, then one shin trembles, never getting anywhere.
    Frames(static_cast<int>(0.8f / Dt), Dt);
    auto* trembler = ragdoll->transform()->Find("metarig/hips/thigh.L/shin.L")->gameObject()->AddComponent<Trembler>();
    ASSERT_TRUE(PlayUntilUp(9.0f)) << "he got up before his ragdoll starts hurting him";
    EXPECT_LT(Time::time - downAt, 6.0f);
    Object::DestroyImmediate(trembler);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(hero->Health.Current, hero->Health.Max) << "nothing hurt him while he lay";
}
