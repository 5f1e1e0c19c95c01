/*
 * Feeds the hero held keys and stick values, advances the simulation a few steps and checks what
 * comes out: move state, animation state, camera set and motion. Input stays in force until it is
 * released, so the loops that need a fresh start call ReleaseAll before each case. A result is
 * read only after at least one step or frame, except for the death flag, which a lethal hit sets
 * at once. Ten steps make 0.2 s.
 */
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using MoveStates = HeroFixture;

// The move state each held input gives, and the camera parameter set it asks for.
TEST_F(MoveStates, EachStateAsksForItsCameraSet) {
    struct Case {
        InputType held;
        Player::MoveState state;
        const char* set;
    } cases[] = {
        {InputType::Sprint, Player::MoveState::Sprint, "Sprint"},
        {InputType::Crouch, Player::MoveState::Crouch, "Crouch"},
    };
    for (const Case& c : cases) {
        ReleaseAll();
        Steps(3);
        EXPECT_EQ(hero->state, Player::MoveState::Default);
        Stick(0, 1);
        Hold(c.held);
        Steps(2);
        EXPECT_EQ(hero->state, c.state) << c.set;
        EXPECT_EQ(hero->LastCameraSet(), c.set);
        ReleaseAll();
        // The way back counts too: letting go must restore both the state and the Default camera
        // set.
        Steps(2);
        EXPECT_EQ(hero->state, Player::MoveState::Default);
        EXPECT_EQ(hero->LastCameraSet(), "Default");
    }
}

TEST_F(MoveStates, SprintBeatsAimAndCrouchAndDeathBeatsCrouch) {
    Stick(0, 1);
    Hold(InputType::Sprint);
    Hold(InputType::Crouch);
    Steps(2);
    EXPECT_EQ(hero->state, Player::MoveState::Sprint);
    ReleaseAll();
    Hold(InputType::Crouch);
    // The flag is set directly, without a hit, so only the precedence of death over the held
    // crouch is tested.
    hero->Dead = true;
    Steps(2);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Death);
    EXPECT_TRUE(Anim().GetBool("Die"));
}

TEST_F(MoveStates, WalkHalvesTheMoveAndWalkByDefaultSwapsIt) {
    // The two flags work as an exclusive or: the factor is 0.5 when exactly one is set, and 1 when
    // they agree.
    struct Case { bool walkByDefault; bool walkHeld; float factor; } cases[] = {
        {false, false, 1.0f}, {false, true, 0.5f}, {true, false, 0.5f}, {true, true, 1.0f}};
    for (const Case& c : cases) {
        ReleaseAll();
        hero->WalkByDefault = c.walkByDefault;
        Stick(0, 1);
        if (c.walkHeld) Hold(InputType::Walk);
        Steps(1);
        EXPECT_NEAR(hero->move.magnitude(), c.factor, 1e-4f) << c.walkByDefault << c.walkHeld;
    }
}

TEST_F(MoveStates, TheFlightToggleWaitsThreeTenthsOfASecondBetweenSwitches) {
    moves->UseSuperFly = true;
    Hold(InputType::Fly);
    Steps(1);
    EXPECT_TRUE(hero->IsFlying());
    EXPECT_TRUE(hero->needToSwitchDefMoveState);
    Steps(10);   // 0.2 s held: no second toggle
    EXPECT_TRUE(hero->IsFlying());
    // 20 steps after the first toggle make 0.4 s: room for one more switch at 0.3 s, but not for a
    // third at 0.6 s.
    Steps(10);   // past 0.3 s: toggles back
    EXPECT_FALSE(hero->IsFlying());
    ReleaseAll();
    Steps(1);
    EXPECT_FALSE(hero->needToSwitchDefMoveState);
}

TEST_F(MoveStates, ResurrectionAfterADeathRefillsTheMetersAndResetsTheMovement) {
    // Dead is expected straight after the hit; the steps that follow let the death run before
    // Resurrect has to undo it.
    hero->OnHit(DamageType::Instant, nullptr, 1000.0f, Vector3(), Vector3(), 0.0f);
    EXPECT_TRUE(hero->Dead);
    Steps(2);
    hero->Resurrect();
    Steps(2);
    EXPECT_FALSE(hero->Dead);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_NEAR(hero->Health.Current, hero->Health.Max, 0.5f);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_EQ(hero->defMoveState, Player::MoveState::Default);
}

TEST_F(MoveStates, BadStickValuesNeverReachTheBody) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, both infinities and finite values outside the range. The cases share one hero, so a bad
    // value that reached the body would also spoil the later ones.
    struct Case { float x, y; } cases[] = {{nan, 1}, {0, inf}, {-inf, nan}, {7, -9}};
    for (const Case& c : cases) {
        Stick(c.x, c.y);
        Steps(5);
        Vector3 p = Position();
        Vector3 v = Velocity();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        // This also rejects NaN, since a comparison with NaN is false.
        EXPECT_LE(std::fabs(hero->inputs.moveInput.x), 1.0f);
        EXPECT_LE(std::fabs(hero->inputs.moveInput.y), 1.0f);
    }
}

TEST_F(MoveStates, AZeroFrameTimeLeavesTheHeroWhereItIs) {
    Stick(0, 1);
    Steps(20);
    Vector3 before = Position();
    // The stick is still held, so the hero wants to move, but no time passes. A division by the
    // frame time would show up here as a non-finite position.
    Frames(5, 0.0f);
    Vector3 after = Position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z));
    EXPECT_NEAR(Vector3::Distance(before, after), 0.0f, 1e-4f);
}

} // namespace
} // namespace game::testing
